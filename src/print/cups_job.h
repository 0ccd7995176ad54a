#pragma once
#include <QByteArray>
#include <QString>

// Handing a finished PDF page to a CUPS queue as one job, with the options the
// printer set-up chose, and hearing whether CUPS took it.
namespace tarvex {

struct CupsJobRequest {
    QString printer;   // queue name
    QString job_name;
    int copies = 1;
    int dpi = 0;       // 0: the printer's default
    QString media;     // PPD paper name ("Letter", "A4"); empty: the printer's default
};

// Empty when CUPS accepted the whole job; otherwise why it did not.
QString send_pdf_to_cups(const QByteArray& pdf, const CupsJobRequest& request);

}  // namespace tarvex
