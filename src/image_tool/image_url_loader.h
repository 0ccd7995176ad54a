#pragma once
#include "platform/image_progress.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <memory>

namespace common {
class HttpTransfer;
}

// A picture from a web address: http and https only, with the shared HTTP
// transfer's time-outs and size cap, progress in the image tool's progress
// window, and Cancel.
namespace tarvex {

struct ImageUrlResult {
    QImage image;
    bool cancelled = false;
    QString error;
    bool ok() const { return !image.isNull(); }
};

class ImageUrlLoader : public QObject {
    Q_OBJECT
public:
    explicit ImageUrlLoader(QObject* parent = nullptr);
    ~ImageUrlLoader() override;

    static bool available() { return true; }
    // Smaller caps than the program's own (tests).
    void set_max_bytes(qint64 bytes);
    // Starts the download; `finished` follows exactly once, also for an
    // address that is refused at once.
    void start(const QString& address, platform::ProgressSink* progress);

signals:
    void finished(const ImageUrlResult& result);

private:
    // The user cancelled: the transfer stops at once and nothing more is said.
    void cancelled_by_user();
    void done(ImageUrlResult result);

    common::HttpTransfer* transfer_ = nullptr;
    std::unique_ptr<platform::ProgressGuard> guard_;
    QString address_;
    bool done_ = false;
    bool cancelled_ = false;
};

}  // namespace tarvex
