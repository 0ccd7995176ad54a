/*
 * Finds scanners, reads their mode and resolution choices and acquires one picture through the
 * SANE C API. The three public operations first go through sane_ready, which starts SANE once; the
 * two that work on a single scanner then hold it in a Device for the length of the call. A scan
 * sets the options, collects one to three raw frames in memory and has assemble turn them into a
 * QImage. Failures come back as text for the user, while a cancelled scan sets a flag and leaves
 * the text empty.
 */
#include "image_tool/sane_scanner.h"

#include "platform/image_codec.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QByteArray>
#include <QLocale>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tarvex {
namespace {

// Becomes true after sane_init has succeeded, so sane_exit is registered once. A failed start
// leaves it false and the next call tries again.
bool started = false;

// sane_strstatus also answers when libsane could not be loaded, so this works for a failed
// sane_init as well.
QString status_text(SANE_Status status) {
    return QStringLiteral("The scanner reported: %1.").arg(QString::fromLocal8Bit(sane_strstatus(status)));
}

// An open device, closed however the caller leaves.
class Device {
public:
    // The temporary byte array lives until the end of the full expression, so the name stays valid
    // during sane_open. A failure is kept in status_ for the caller to report.
    explicit Device(const QString& name) { status_ = sane_open(name.toLocal8Bit().constData(), &handle_); }
    ~Device() {
        // SANE wants sane_cancel at the end of a scan, even one that was read to its end, and
        // before sane_close. The early returns in scan rely on this as much as its normal end
        // does.
        if (handle_) {
            sane_cancel(handle_);
            sane_close(handle_);
        }
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    bool open() const { return status_ == SANE_STATUS_GOOD && handle_; }
    SANE_Status status() const { return status_; }
    SANE_Handle handle() const { return handle_; }

    // The option's number and descriptor, or 0 when the device has no such active option.
    std::pair<SANE_Int, const SANE_Option_Descriptor*> find(const char* name) const {
        // Option 0 holds the number of options, itself included: a count of 5 means that options 1
        // to 4 can be looked at.
        SANE_Int count = 0;
        if (sane_control_option(handle_, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) return {0, nullptr};
        for (SANE_Int i = 1; i < count; ++i) {
            const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle_, i);
            if (d && d->name && std::strcmp(d->name, name) == 0) {
                // A number of 0 tells callers to leave the option alone. The descriptor is still
                // passed back, so they must test the number and not the pointer.
                if (!SANE_OPTION_IS_ACTIVE(d->cap) || !SANE_OPTION_IS_SETTABLE(d->cap)) return {0, d};
                return {i, d};
            }
        }
        return {0, nullptr};
    }

    // Sets an option from text; false with `error` when it cannot be set.
    bool set(const QString& name, const QString& value, QString* error) {
        const QByteArray key = name.toLatin1();
        const auto [n, d] = find(key.constData());
        if (n == 0) {
            if (error) *error = QStringLiteral("The scanner has no setting \"%1\" to change now.").arg(name);
            return false;
        }
        SANE_Status status = SANE_STATUS_INVAL;
        SANE_Int info = 0;
        bool ok = true;
        switch (d->type) {
        case SANE_TYPE_BOOL: {
            // Any text other than "true" in any case or "1" switches the option off; it is not
            // reported as an error.
            SANE_Word w = value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || value == QLatin1String("1");
            status = sane_control_option(handle_, n, SANE_ACTION_SET_VALUE, &w, &info);
            break;
        }
        case SANE_TYPE_INT: {
            // The C locale keeps the parsing independent of the user's language settings.
            SANE_Word w = QLocale::c().toInt(value, &ok);
            if (ok) status = sane_control_option(handle_, n, SANE_ACTION_SET_VALUE, &w, &info);
            break;
        }
        case SANE_TYPE_FIXED: {
            // SANE_FIX makes a 16.16 fixed-point word: a resolution of "300" becomes 300 * 65536 =
            // 19660800.
            SANE_Word w = SANE_FIX(QLocale::c().toDouble(value, &ok));
            if (ok) status = sane_control_option(handle_, n, SANE_ACTION_SET_VALUE, &w, &info);
            break;
        }
        case SANE_TYPE_STRING: {
            QByteArray text = value.toLocal8Bit();
            // d->size counts bytes including the terminating zero, so an option of size 16 takes
            // at most 15 bytes of local 8-bit text.
            if (text.size() >= d->size) {
                ok = false;
                break;
            }
            // The buffer is padded to the full size because the backend may access d->size bytes,
            // not just the text.
            text.resize(d->size, '\0');
            status = sane_control_option(handle_, n, SANE_ACTION_SET_VALUE, text.data(), &info);
            break;
        }
        default: ok = false; break;
        }
        // ok is false when the text did not fit the type, and the message then names value and
        // setting. Otherwise the device itself refused, and its status is reported.
        if (!ok || status != SANE_STATUS_GOOD) {
            if (error)
                *error = ok ? status_text(status)
                            : QStringLiteral("The value \"%1\" does not suit the scanner setting \"%2\".").arg(value, name);
            return false;
        }
        return true;
    }

    QString get_string(const char* name) const {
        const auto [n, d] = find(name);
        if (n == 0 || d->type != SANE_TYPE_STRING) return {};
        // The extra byte keeps the text terminated even if the backend fills all d->size bytes.
        QByteArray text(d->size + 1, '\0');
        if (sane_control_option(handle_, n, SANE_ACTION_GET_VALUE, text.data(), nullptr) != SANE_STATUS_GOOD) return {};
        return QString::fromLocal8Bit(text.constData());
    }

    int get_number(const char* name) const {
        const auto [n, d] = find(name);
        // The size check turns away options that hold an array of numbers: the backend would write
        // more than the single word w has room for. As with the other failures here, the answer is
        // 0.
        if (n == 0 || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) || d->size != sizeof(SANE_Word)) return 0;
        SANE_Word w = 0;
        if (sane_control_option(handle_, n, SANE_ACTION_GET_VALUE, &w, nullptr) != SANE_STATUS_GOOD) return 0;
        // Adding 0.5 before the cut rounds fixed-point values: 149.9 gives 150, where a plain cast
        // would give 149.
        return d->type == SANE_TYPE_FIXED ? int(SANE_UNFIX(w) + 0.5) : int(w);
    }

private:
    SANE_Handle handle_ = nullptr;
    SANE_Status status_ = SANE_STATUS_INVAL;
};

// One pass of the scanner: its parameters and the raw rows, bytes_per_line apart.
struct Frame {
    SANE_Parameters p{};
    QByteArray bytes;
};

// One sample of row `row`, pixel `x`, channel `c` of `channels`, as 0-255.
int sample(const Frame& f, int row, int x, int c, int channels) {
    // Rows are found through bytes_per_line and not through the width, since a row may end in
    // padding. The product is taken in qsizetype so that a large picture does not overflow int.
    const char* line = f.bytes.constData() + qsizetype(row) * f.p.bytes_per_line;
    const int index = x * channels + c;
    switch (f.p.depth) {
    case 1: {
        // The leftmost pixel is the highest bit. For x = 10 in a gray frame, index is 10, so this
        // reads byte 1 and shifts by 7 - 2 = 5.
        const bool bit = (uchar(line[index / 8]) >> (7 - index % 8)) & 1;
        // A set bit is black in a gray frame and full colour in a colour one.
        if (f.p.format == SANE_FRAME_GRAY) return bit ? 0 : 255;
        return bit ? 255 : 0;
    }
    case 16: {
        quint16 v = 0;
        // memcpy because the row need not be aligned for a 16-bit read.
        std::memcpy(&v, line + 2 * index, 2);  // host byte order
        // Keeps the high byte: 0xABCD becomes 0xAB.
        return v >> 8;
    }
    default: return uchar(line[index]);
    }
}

// Turns the collected frames into an 8-bit gray or RGB image. error must not be null here, unlike
// in the public functions; when a frame is refused the image is null and error says why.
QImage assemble(const std::vector<Frame>& frames, QString* error) {
    if (frames.empty()) return {};
    const Frame& first = frames.front();
    const int width = first.p.pixels_per_line;
    const int bpl = first.p.bytes_per_line;
    if (width <= 0 || bpl <= 0 || (first.p.depth != 1 && first.p.depth != 8 && first.p.depth != 16)) {
        *error = QStringLiteral("The scanner sent a picture of a kind this program cannot read.");
        return {};
    }
    // The height comes from the bytes received, not from p.lines, which is -1 when the length is
    // unknown. An incomplete last row is dropped by the division.
    int lines = int(first.bytes.size() / bpl);
    // The shortest pass decides: passes of 1000, 1000 and 998 rows give 998, so no colour is read
    // past the end of its data. The max keeps a zero bytes_per_line from dividing by zero.
    for (const Frame& f : frames) lines = std::min(lines, int(f.bytes.size() / std::max(1, f.p.bytes_per_line)));
    if (lines <= 0) {
        *error = QStringLiteral("The scanner sent no picture.");
        return {};
    }
    const auto& limits = platform::ImageCodec::limits();
    // Checked before an image is allocated, with the product in 64 bits.
    if (width > limits.max_side || lines > limits.max_side || qint64(width) * lines > limits.max_pixels) {
        *error = QStringLiteral("The scanned picture is too large (%1 x %2 pixels).").arg(width).arg(lines);
        return {};
    }
    if (first.p.format == SANE_FRAME_GRAY) {
        QImage out(width, lines, QImage::Format_Grayscale8);
        for (int y = 0; y < lines; ++y) {
            // QImage pads its rows to a multiple of four bytes, so each row is fetched with
            // scanLine instead of running one pointer through the picture.
            uchar* dst = out.scanLine(y);
            for (int x = 0; x < width; ++x) dst[x] = uchar(sample(first, y, x, 0, 1));
        }
        return out;
    }
    QImage out(width, lines, QImage::Format_RGB888);
    if (first.p.format == SANE_FRAME_RGB) {
        for (int y = 0; y < lines; ++y) {
            uchar* dst = out.scanLine(y);
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c) dst[3 * x + c] = uchar(sample(first, y, x, c, 3));
        }
        return out;
    }
    // Three passes, one colour each.
    out.fill(Qt::black);
    // Each pass fills one byte of the three in a pixel, so the passes may come in any order. A
    // colour that never came stays at the 0 from the fill.
    for (const Frame& f : frames) {
        const int c = f.p.format == SANE_FRAME_RED ? 0 : f.p.format == SANE_FRAME_GREEN ? 1 : f.p.format == SANE_FRAME_BLUE ? 2 : -1;
        // The loop below runs to the width of the first pass, so a pass of another width is
        // refused.
        if (c < 0 || f.p.pixels_per_line != width) {
            *error = QStringLiteral("The scanner sent a picture of a kind this program cannot read.");
            return {};
        }
        for (int y = 0; y < lines; ++y) {
            uchar* dst = out.scanLine(y);
            for (int x = 0; x < width; ++x) dst[3 * x + c] = uchar(sample(f, y, x, 0, 1));
        }
    }
    return out;
}

}  // namespace

bool sane_ready(QString* error) {
    if (started) return true;
    SANE_Int version = 0;
    const SANE_Status status = sane_init(&version, nullptr);
    if (status != SANE_STATUS_GOOD) {
        if (error) *error = status_text(status);
        return false;
    }
    started = true;
    // Registered after sane_init has constructed the static library object in sane_api, so at exit
    // this handler runs before that object is destroyed.
    std::atexit([] { sane_exit(); });
    return true;
}

// An empty result with an empty error means that the search worked and found nothing; callers tell
// the two cases apart by the text.
std::vector<ScannerDevice> scanner_devices(QString* error) {
    std::vector<ScannerDevice> out;
    if (!sane_ready(error)) return out;
    const SANE_Device** list = nullptr;
    // SANE_FALSE asks for network scanners as well as local ones.
    const SANE_Status status = sane_get_devices(&list, SANE_FALSE);
    if (status != SANE_STATUS_GOOD) {
        if (error) *error = status_text(status);
        return out;
    }
    // The list ends with a null pointer. It belongs to SANE and lasts until the next
    // sane_get_devices or sane_exit, so the texts are copied.
    for (int i = 0; list && list[i]; ++i)
        out.push_back({QString::fromLocal8Bit(list[i]->name), QString::fromLocal8Bit(list[i]->vendor),
                       QString::fromLocal8Bit(list[i]->model), QString::fromLocal8Bit(list[i]->type)});
    return out;
}

bool scanner_choices(const QString& name, ScannerChoices& choices, QString* error) {
    if (!sane_ready(error)) return false;
    Device device(name);
    if (!device.open()) {
        if (error) *error = status_text(device.status());
        return false;
    }
    // Cleared after the device has opened, so a failed open leaves the caller's choices as they
    // were.
    choices = {};
    if (const auto [n, d] = device.find(SANE_NAME_SCAN_MODE); n && d->constraint_type == SANE_CONSTRAINT_STRING_LIST)
        for (const SANE_String_Const* s = d->constraint.string_list; s && *s; ++s) choices.modes << QString::fromLocal8Bit(*s);
    choices.mode = device.get_string(SANE_NAME_SCAN_MODE);
    if (const auto [n, d] = device.find(SANE_NAME_SCAN_RESOLUTION); n) {
        const bool fixed = d->type == SANE_TYPE_FIXED;
        auto value = [fixed](SANE_Word w) { return fixed ? int(SANE_UNFIX(w) + 0.5) : int(w); };
        if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
            // The first word of a SANE word list is its length: {3, 75, 150, 300} yields 75, 150
            // and 300.
            for (SANE_Int i = 1; i <= d->constraint.word_list[0]; ++i) choices.resolutions.push_back(value(d->constraint.word_list[i]));
        } else if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
            const int lo = value(d->constraint.range->min);
            const int hi = value(d->constraint.range->max);
            // A range can hold hundreds of values, so common ones within it are offered: 100 to
            // 400 gives 100, 150, 200 and 300.
            for (int r : {50, 75, 100, 150, 200, 300, 600, 1200})
                if (r >= lo && r <= hi) choices.resolutions.push_back(r);
        }
        choices.resolution = device.get_number(SANE_NAME_SCAN_RESOLUTION);
    }
    return true;
}

ScanResult scan(const QString& name, const ScanRequest& request, platform::ProgressSink* progress) {
    ScanResult result;
    if (!sane_ready(&result.error)) return result;
    platform::ProgressGuard guard(progress, QStringLiteral("Scanning"));
    Device device(name);
    if (!device.open()) {
        result.error = status_text(device.status());
        return result;
    }
    // The mode goes first because it can change which other settings are active. The first setting
    // that fails ends the scan before the scanner has started.
    if (!request.mode.isEmpty() && !device.set(QStringLiteral(SANE_NAME_SCAN_MODE), request.mode, &result.error)) return result;
    if (request.resolution > 0 &&
        !device.set(QStringLiteral(SANE_NAME_SCAN_RESOLUTION), QString::number(request.resolution), &result.error))
        return result;
    for (const auto& [option, value] : request.options)
        if (!device.set(option, value, &result.error)) return result;

    const auto cap = platform::ImageCodec::limits().max_pixels * 6;  // bytes of 16-bit RGB at the pixel limit
    std::vector<Frame> frames;
    qint64 expected = 0;
    qint64 read = 0;
    QByteArray chunk(64 * 1024, '\0');
    for (;;) {
        // Each sane_start begins one frame. A three-pass scan comes back here for each colour,
        // with no sane_cancel in between, as that would end the whole scan.
        SANE_Status status = sane_start(device.handle());
        if (status != SANE_STATUS_GOOD) {
            if (status == SANE_STATUS_CANCELLED) result.cancelled = true;
            else result.error = status_text(status);
            return result;
        }
        Frame frame;
        status = sane_get_parameters(device.handle(), &frame.p);
        if (status != SANE_STATUS_GOOD) {
            result.error = status_text(status);
            return result;
        }
        // Estimated from the first frame and for all passes together, so the percentage runs
        // through once. With an unknown length, lines is -1 and expected stays 0.
        if (frames.empty() && frame.p.lines > 0) {
            const int passes = frame.p.format == SANE_FRAME_GRAY || frame.p.format == SANE_FRAME_RGB ? 1 : 3;
            expected = qint64(frame.p.bytes_per_line) * frame.p.lines * passes;
        }
        for (;;) {
            SANE_Int length = 0;
            status = sane_read(device.handle(), reinterpret_cast<SANE_Byte*>(chunk.data()), SANE_Int(chunk.size()), &length);
            if (status == SANE_STATUS_EOF) break;
            if (status != SANE_STATUS_GOOD) {
                if (status == SANE_STATUS_CANCELLED) result.cancelled = true;
                else result.error = status_text(status);
                return result;
            }
            frame.bytes.append(chunk.constData(), length);
            read += length;
            // read counts across all frames. As the check follows each chunk, memory goes past the
            // cap by at most 64 KiB, even when a scanner never signals the end.
            if (read > cap) {
                result.error = QStringLiteral("The scanned picture is too large.");
                return result;
            }
            // A hand scanner's length is unknown: no percentage, only the chance to stop.
            const int percent = expected > 0 ? int(std::min<qint64>(99, read * 100 / expected)) : 50;
            if (guard.report(percent)) {
                sane_cancel(device.handle());
                result.cancelled = true;
                return result;
            }
        }
        // Taken before the move, after which frame should no longer be read.
        const bool last = frame.p.last_frame;
        frames.push_back(std::move(frame));
        // No scan needs more than three frames, so a device that never marks its last one cannot
        // keep the loop going.
        if (last || frames.size() >= 3) break;
    }
    result.image = assemble(frames, &result.error);
    return result;
}

}  // namespace tarvex
