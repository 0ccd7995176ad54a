/*
 * Downloads a picture into memory, decodes it and reports the outcome through one signal. start
 * connects to the transfer's progress and state signals before it starts the transfer, and the
 * handlers lead to done on success, failure or cancel. done_ and cancelled_ are not reset and the
 * connections stay, so each download needs its own loader.
 */
#include "image_tool/image_url_loader.h"

#include "common/http_transfer.h"
#include "image_tool/mod_imgtool.h"
#include "platform/image_codec.h"

#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace tarvex {

ImageUrlLoader::ImageUrlLoader(QObject* parent) : QObject(parent), transfer_(new common::HttpTransfer(this)) {
    common::TransferLimits limits;
    // The smaller cap wins, so a body larger than the codec's file limit is not downloaded in full
    // only to be refused.
    limits.max_body_bytes = std::min<qint64>(limits.max_body_bytes, platform::ImageCodec::limits().max_file_bytes);
    transfer_->set_limits(limits);
}

// Cancels while the members still exist; the transfer is a child object and is deleted later, by
// the QObject destructor.
ImageUrlLoader::~ImageUrlLoader() {
    transfer_->cancel();
}

void ImageUrlLoader::set_max_bytes(qint64 bytes) {
    common::TransferLimits limits = transfer_->limits();
    limits.max_body_bytes = bytes;
    transfer_->set_limits(limits);
}

void ImageUrlLoader::start(const QString& address, platform::ProgressSink* progress) {
    address_ = address;
    const QUrl url = QUrl::fromUserInput(address);
    guard_ = std::make_unique<platform::ProgressGuard>(progress, QStringLiteral("Downloading Image"));
    connect(transfer_, &common::HttpTransfer::progress, this, [this](qint64 read) {
        if (!guard_ || done_ || cancelled_) return;
        // Without a length announced by the server the bar shows activity only.
        const std::optional<int> percent = download_percent(read, transfer_->expected_bytes());
        // Capped at 99 because the body still has to be decoded after the last byte. A true return
        // from either report means the user cancelled.
        if (percent ? guard_->report(std::min(*percent, 99)) : guard_->report_unknown()) cancelled_by_user();
    });
    // A server that sends nothing brings no report: Cancel cannot wait for one.
    guard_->stop_on_cancel([this] { cancelled_by_user(); });
    connect(transfer_, &common::HttpTransfer::state_changed, this, [this](int state) {
        if (done_ || cancelled_) return;
        if (state == common::transfer_state::error) {
            ImageUrlResult r;
            r.error = QStringLiteral("The picture could not be downloaded from %1: %2").arg(address_, transfer_->error_text());
            done(r);
        } else if (state == common::transfer_state::response_received) {
            // Keeps its own handle on the bytes, as the transfer's copy is dropped next.
            const QByteArray body = transfer_->body();
            transfer_->discard();
            // The content decides before the name does: PNG data under a .jpg name is decoded as
            // PNG.
            QString format = platform::ImageCodec::sniff_format(body);
            if (format.isEmpty()) format = platform::ImageCodec::format_for_file_name(QUrl(address_).path());
            ImageUrlResult r;
            if (format.isEmpty()) {
                r.error = QStringLiteral("The address %1 did not give a picture of a known type.").arg(address_);
            } else {
                const auto decoded = platform::ImageCodec::decode(body, format);
                if (decoded.ok()) r.image = decoded.image;
                else r.error = decoded.error;
            }
            done(r);
        }
    });
    if (!transfer_->start_to_memory(url)) {
        ImageUrlResult r;
        r.error = QStringLiteral("Another download is still running.");
        // Delayed so that `finished` comes after start has returned, as a caller may expect.
        QTimer::singleShot(0, this, [this, r] { done(r); });
    }
}

void ImageUrlLoader::cancelled_by_user() {
    cancelled_ = true;  // whatever the transfer still reports is not shown
    // Stopped from the event loop, not from inside the transfer's or the button's own signal.
    QTimer::singleShot(0, this, [this] {
        // Two cancel reports can each queue this step; the second one finds the work done.
        if (done_) return;
        transfer_->cancel();
        ImageUrlResult r;
        r.cancelled = true;
        done(r);
    });
}

void ImageUrlLoader::done(ImageUrlResult result) {
    if (done_) return;
    // Set before the guard closes and the signal goes out, so a call arriving meanwhile does
    // nothing.
    done_ = true;
    guard_.reset();  // closes the progress window before the result is shown
    emit finished(result);
}

}  // namespace tarvex
