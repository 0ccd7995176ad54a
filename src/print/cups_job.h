#pragma once
#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>

// Handing a finished PDF page to a CUPS queue as one job, with the options the
// printer set-up chose, and hearing whether CUPS took it.
namespace tarvex {

struct CupsJobRequest {
    QString printer;   // queue name
    QString job_name;
    int copies = 1;
    int dpi = 0;       // 0: the printer's default
    QString media;     // PPD paper name ("Letter", "A4"); empty: the printer's default
    // Set when the window gave up waiting: a job not yet finished is cancelled
    // then, so a cover told as not printed does not print later.
    std::shared_ptr<const std::atomic<bool>> given_up;
    // Set once CUPS has created the job: the server is there.
    std::shared_ptr<std::atomic<bool>> created;
};

// Empty when CUPS accepted the whole job; otherwise why it did not.
QString send_pdf_to_cups(const QByteArray& pdf, const CupsJobRequest& request);

}  // namespace tarvex
