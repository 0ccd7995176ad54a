/*
 * Runs one transfer into memory and turns its outcome into document text. navigate clears the last
 * page and starts the transfer; on_state later fills in the document and the ok flag before it
 * emits loaded, on success and failure alike.
 */
#include "common/page_fetcher.h"

#include "platform/cp1252.h"

namespace common {
namespace {

// The choice holds for the whole body: one invalid UTF-8 sequence makes all of it Windows-1252.
QString page_text(const QByteArray& body) {
    return platform::is_valid_utf8(body) ? QString::fromUtf8(body) : platform::decode_cp1252(body);
}

// Text from a server goes into markup of our own; it must not become markup.
QString escaped(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

PageFetcher::PageFetcher(QObject* parent) : QObject(parent) {
    TransferLimits limits;
    limits.max_body_bytes = page_limit_bytes;
    transfer_.set_limits(limits);
    connect(&transfer_, &HttpTransfer::state_changed, this, &PageFetcher::on_state);
}

void PageFetcher::navigate(const QUrl& url) {
    transfer_.cancel();
    document_.clear();
    ok_ = false;
    transfer_.start_to_memory(url);
}

void PageFetcher::on_state(int state) {
    if (state == transfer_state::response_received) {
        const QByteArray body = transfer_.body();
        transfer_.commit();
        ok_ = true;
        document_ = body.isEmpty() ? QString::fromLatin1(empty_page_document) : page_text(body);
        emit loaded();
    } else if (state == transfer_state::error) {
        ok_ = false;
        const QString reason = escaped(transfer_.error_text());
        // The shared start text leaves its HEAD open, so it is closed here; the other page brings
        // a complete HEAD.
        if (transfer_.failed_before_answer())
            document_ = QString::fromLatin1(cannot_find_server_start) + "</HEAD>\r\n<BODY>" + reason + "</BODY>";
        else
            document_ = "<HEAD><TITLE>Cannot display the page</TITLE></HEAD>\r\n<BODY>" + reason + "</BODY>";
        emit loaded();
    }
}

}  // namespace common
