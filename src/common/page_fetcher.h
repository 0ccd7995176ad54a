#pragma once
#include "common/http_transfer.h"

#include <QObject>
#include <QString>
#include <QUrl>

// A page read in the background, as a hidden web browser would: the owner
// starts it, polls busy() from a timer and then reads the page's document
// text. Each purpose (the statistics report, the update list, a covers-needed
// request) has a fetcher of its own, so one never replaces another's page.
namespace common {

// The document text a browser shows for an empty page.
inline constexpr const char* empty_page_document = "<HEAD></HEAD>\r\n<BODY></BODY>";
// The start of the browser's page for a server it could not reach.
inline constexpr const char* cannot_find_server_start = "<HEAD><TITLE>Cannot find server</TITLE>";

// Largest page taken; a longer one counts as a failure.
inline constexpr qint64 page_limit_bytes = 1 * mebibyte;

class PageFetcher : public QObject {
    Q_OBJECT
public:
    explicit PageFetcher(QObject* parent = nullptr);

    // Time-outs and the body cap; the cap defaults to page_limit_bytes.
    void set_limits(const TransferLimits& limits) { transfer_.set_limits(limits); }

    // Starts reading `url`, replacing any page still loading. The page text
    // is emptied until the new page is there.
    void navigate(const QUrl& url);
    bool busy() const { return transfer_.busy(); }

    // The page as a document: an empty 2xx body gives empty_page_document, a
    // server that could not be reached a page starting with
    // cannot_find_server_start, any other failure (an HTTP error, a cut or
    // too long body) a short error page; otherwise the body as sent (UTF-8,
    // or Windows-1252 when it is not UTF-8). Empty before the first page and
    // while one loads.
    QString document_text() const { return document_; }
    // True when the last page arrived whole with a 2xx status.
    bool ok() const { return ok_; }
    // True when the last page failed for being longer than the cap.
    bool too_large() const {
        const qint64 cap = transfer_.limits().max_body_bytes;
        return !ok_ && (transfer_.expected_bytes() > cap || transfer_.bytes_received() > cap);
    }
    // True when the last page failed before the server answered at all.
    bool no_answer() const { return !ok_ && transfer_.failed_before_answer(); }
    int http_status() const { return transfer_.http_status(); }
    QString error_text() const { return transfer_.error_text(); }

signals:
    // The page is there (or failed); busy() is false from now on.
    void loaded();

private:
    void on_state(int state);

    HttpTransfer transfer_;
    QString document_;
    bool ok_ = false;
};

}  // namespace common
