#include "platform/magick/magick_host.h"

#include <Magick++.h>

#include <QElapsedTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/resource.h>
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

// Every picture ImageMagick reads comes from outside, and its coders may take
// seconds and hundreds of MB for a file of a few bytes (a Targa header that
// claims a large picture with nothing behind it), or keep memory of each
// damaged file for the life of the process (the WMF coder). So each file is
// decoded in a child process that ends after it: its memory is bounded, it is
// stopped when it takes longer than child_patience_ms, and whatever a coder
// keeps goes with it. Qt's readers (JPEG, PNG, ...) stay in the program.
constexpr int child_patience_ms = 10000;

// Room for the child beyond what the program had mapped when it forked:
// ImageMagick's pixel memory and its memory-mapped cache under their own
// limits (see set_limits), the picture sent back, and 256 MiB for the rest.
rlim_t child_memory_room(const ImageLimits& limits) {
    return rlim_t(limits.max_pixels) * (8 + 8 + 4) + (rlim_t(256) << 20);
}

// The child's address space: what it had at the fork plus its room.
void bound_child_memory(const ImageLimits& limits) {
    unsigned long long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    const rlim_t mapped = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE));
    const rlimit bound{mapped + child_memory_room(limits), mapped + child_memory_room(limits)};
    ::setrlimit(RLIMIT_AS, &bound);
}

// In the child: decode, send the result, end without the program's exit handlers.
[[noreturn]] void run_child(int out, const QByteArray& bytes, const QString& coder, const ImageLimits& limits) {
    bound_child_memory(limits);
    // Only this thread exists here: no worker threads for ImageMagick.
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
    bool sent = write_all(out, reinterpret_cast<const char*>(&reply), sizeof reply);
    for (int y = 0; sent && y < reply.image_height; ++y)
        sent = write_all(out, reinterpret_cast<const char*>(r.image.constScanLine(y)), size_t(reply.image_width) * 4);
    ::_exit(sent ? 0 : 1);
}

// Reads exactly `size` bytes before `deadline` (ms of `clock`); false on an
// early end, an error or the time running out (`timed_out` then set).
bool read_exactly(int fd, char* into, size_t size, const QElapsedTimer& clock, bool& timed_out) {
    while (size > 0) {
        const qint64 left = child_patience_ms - clock.elapsed();
        if (left <= 0) {
            timed_out = true;
            return false;
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left));
        if (ready < 0 && errno != EINTR) return false;
        if (ready <= 0) continue;
        const ssize_t n = ::read(fd, into, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        into += n;
        size -= size_t(n);
    }
    return true;
}

// The child's reply: its header, then the pixels straight into the picture,
// which is made only when the size the child names is within the limits.
MagickResult read_child_reply(int fd, const ImageLimits& limits, const QElapsedTimer& clock, bool& timed_out) {
    MagickResult result;
    ChildReply reply;
    if (!read_exactly(fd, reinterpret_cast<char*>(&reply), sizeof reply, clock, timed_out)) return result;
    result.width = reply.width;
    result.height = reply.height;
    result.too_large = reply.too_large != 0;
    if (reply.image_format == 0 || !fits(reply.image_width, reply.image_height, limits)) return result;
    QImage image(reply.image_width, reply.image_height, QImage::Format(reply.image_format));
    const size_t row_bytes = size_t(reply.image_width) * 4;
    if (image.isNull() || size_t(image.bytesPerLine()) < row_bytes) return result;
    for (int y = 0; y < reply.image_height; ++y)
        if (!read_exactly(fd, reinterpret_cast<char*>(image.scanLine(y)), row_bytes, clock, timed_out)) return result;
    char extra = 0;
    if (read_exactly(fd, &extra, 1, clock, timed_out)) return result;  // more than the picture: not trusted
    result.image = std::move(image);
    return result;
}

MagickResult decode_in_child(const QByteArray& bytes, const QString& coder, const ImageLimits& limits) {
    int pipe_fds[2];
    const pid_t pid = ::pipe2(pipe_fds, O_CLOEXEC) == 0 ? ::fork() : -2;
    if (pid < 0) {
        const int why = errno;
        if (pid == -1) {
            ::close(pipe_fds[0]);
            ::close(pipe_fds[1]);
        }
        log_line(Severity::warning, QStringLiteral("ImageMagick (%1): no process to read the picture in (%2); the file "
                                                   "was refused").arg(coder, QString::fromLocal8Bit(std::strerror(why))));
        return {};
    }
    if (pid == 0) {
        ::close(pipe_fds[0]);
        run_child(pipe_fds[1], bytes, coder, limits);
    }
    ::close(pipe_fds[1]);
    QElapsedTimer clock;
    clock.start();
    bool timed_out = false;
    MagickResult result = read_child_reply(pipe_fds[0], limits, clock, timed_out);
    ::close(pipe_fds[0]);
    ::kill(pid, SIGKILL);  // done with it, whatever it is doing
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timed_out) {
        log_line(Severity::warning, QStringLiteral("ImageMagick (%1) took longer than %2 s; the file was refused")
                                        .arg(coder).arg(child_patience_ms / 1000));
        return {};
    }
    if (result.image.isNull() && !result.too_large)
        log_line(Severity::debug, QStringLiteral("ImageMagick (%1) ended without a picture").arg(coder));
    return result;
}

}  // namespace

MagickResult decode(const QByteArray& bytes, const QString& coder, const ImageLimits& limits) {
    if (!allowed(coder)) return {};
    return decode_in_child(bytes, coder, limits);
}

}  // namespace tarvex_magick
