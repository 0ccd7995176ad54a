#include "platform/magick/magick_host.h"

#include <Magick++.h>

#include <QElapsedTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvex_magick {

using platform::ImageLimits;
using platform::MagickResult;
using platform::Severity;

namespace {

bool fits(qint64 width, qint64 height, const ImageLimits& limits) {
    return width > 0 && height > 0 && width <= limits.max_side && height <= limits.max_side &&
           width * height <= limits.max_pixels;
}

// One frame only: a file with a thousand pages is not read a thousand times.
void first_frame_only(Magick::Image& image) {
    image.quiet(true);  // warnings about odd but readable files do not abort
    image.subImage(0);
    image.subRange(1);
}

QImage to_qimage(Magick::Image& image) {
    const auto width = image.columns();
    const auto height = image.rows();
    QImage out(int(width), int(height), QImage::Format_ARGB32);
    if (out.isNull()) return {};
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    const char* map = "BGRA";
#else
    const char* map = "ARGB";
#endif
    image.write(0, 0, width, height, map, Magick::CharPixel, out.bits());
    if (!image.matte()) out = out.convertToFormat(QImage::Format_RGB32);
    return out;
}

}  // namespace

bool can_read(const QString& coder) {
    if (!allowed(coder)) return false;
    try {
        return Magick::CoderInfo(coder.toStdString()).isReadable();
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

// Decodes in this process.
MagickResult decode_here(const QByteArray& bytes, const QString& coder, const ImageLimits& limits) {
    MagickResult result;
    const std::string magick = coder.toStdString();
    try {
        const Magick::Blob blob(bytes.constData(), size_t(bytes.size()));
        // The header's claim first, before any pixel memory is taken.
        try {
            Magick::Image probe;
            first_frame_only(probe);
            probe.magick(magick);
            probe.ping(blob);
            result.width = qint64(probe.columns());
            result.height = qint64(probe.rows());
            if (!fits(result.width, result.height, limits)) {
                result.too_large = true;
                return result;
            }
        } catch (const Magick::Exception& e) {
            log_line(Severity::debug, QStringLiteral("ImageMagick (%1) header: %2").arg(coder, QString::fromLocal8Bit(e.what())));
        }
        Magick::Image image;
        first_frame_only(image);
        image.read(blob, Magick::Geometry(), magick);
        result.width = qint64(image.columns());
        result.height = qint64(image.rows());
        if (!fits(result.width, result.height, limits)) {
            result.too_large = true;
            return result;
        }
        result.image = to_qimage(image);
    } catch (const std::exception& e) {
        const QString what = QString::fromLocal8Bit(e.what());
        log_line(Severity::debug, QStringLiteral("ImageMagick (%1): %2").arg(coder, what));
        if (what.contains(QLatin1String("exceeds limit")) || what.contains(QLatin1String("ResourceLimit")))
            result.too_large = true;
        result.image = QImage();
    }
    return result;
}

bool write_all(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// What the child sends back: this header, then the pixels row by row.
struct ChildReply {
    qint64 width = 0;
    qint64 height = 0;
    qint32 too_large = 0;
    qint32 image_width = 0;
    qint32 image_height = 0;
    qint32 image_format = 0;  // QImage::Format of the pixels; 0: no picture
};

// The longest a child may take before it is stopped and the file refused.
constexpr int child_patience_ms = 30000;

// ImageMagick's WMF coder keeps about 23 KB of every damaged file it fails
// on, for the life of the process. A WMF is therefore decoded in a child
// process that ends after the one file: whatever the coder keeps goes with
// it, so no number of damaged files can add up in the program.
MagickResult decode_in_child(const QByteArray& bytes, const QString& coder, const ImageLimits& limits) {
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return decode_here(bytes, coder, limits);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        return decode_here(bytes, coder, limits);
    }
    if (pid == 0) {
        // Only this thread exists here: no worker threads for ImageMagick, and
        // no exit handlers of the program on the way out.
        ::close(pipe_fds[0]);
        MagickCore::SetMagickResourceLimit(MagickCore::ThreadResource, 1);
        const MagickResult r = decode_here(bytes, coder, limits);
        ChildReply reply;
        reply.width = r.width;
        reply.height = r.height;
        reply.too_large = r.too_large;
        if (!r.image.isNull()) {
            reply.image_width = r.image.width();
            reply.image_height = r.image.height();
            reply.image_format = int(r.image.format());
        }
        bool sent = write_all(pipe_fds[1], reinterpret_cast<const char*>(&reply), sizeof reply);
        for (int y = 0; sent && y < reply.image_height; ++y)
            sent = write_all(pipe_fds[1], reinterpret_cast<const char*>(r.image.constScanLine(y)),
                             size_t(reply.image_width) * 4);
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipe_fds[1]);
    QByteArray received;
    QElapsedTimer waited;
    waited.start();
    bool timed_out = false;
    for (;;) {
        const qint64 left = child_patience_ms - waited.elapsed();
        if (left <= 0) {
            timed_out = true;
            break;
        }
        pollfd p{pipe_fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        char chunk[65536];
        const ssize_t n = ::read(pipe_fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        received.append(chunk, qsizetype(n));
    }
    ::close(pipe_fds[0]);
    if (timed_out) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    MagickResult result;
    ChildReply reply;
    if (timed_out) {
        log_line(Severity::warning, QStringLiteral("ImageMagick (%1) took too long; the file was refused").arg(coder));
        return result;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || received.size() < qsizetype(sizeof reply)) {
        log_line(Severity::debug, QStringLiteral("ImageMagick (%1) ended without a picture").arg(coder));
        return result;
    }
    std::memcpy(&reply, received.constData(), sizeof reply);
    result.width = reply.width;
    result.height = reply.height;
    result.too_large = reply.too_large != 0;
    const qint64 row_bytes = qint64(reply.image_width) * 4;
    if (reply.image_format == 0 || reply.image_width <= 0 || reply.image_height <= 0 ||
        received.size() - qsizetype(sizeof reply) != row_bytes * reply.image_height)
        return result;
    QImage image(reply.image_width, reply.image_height, QImage::Format(reply.image_format));
    if (image.isNull() || image.bytesPerLine() < row_bytes) return result;
    const char* pixels = received.constData() + sizeof reply;
    for (int y = 0; y < reply.image_height; ++y)
        std::memcpy(image.scanLine(y), pixels + qint64(y) * row_bytes, size_t(row_bytes));
    result.image = std::move(image);
    return result;
}

}  // namespace

MagickResult decode(const QByteArray& bytes, const QString& coder, const ImageLimits& limits) {
    if (!allowed(coder)) return {};
    if (coder == QLatin1String("WMF")) return decode_in_child(bytes, coder, limits);
    return decode_here(bytes, coder, limits);
}

}  // namespace tarvex_magick
