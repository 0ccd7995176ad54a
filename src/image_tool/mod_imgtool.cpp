/*
 * Holds the image tool's tables and the conversions between what the user sees and the values the
 * code works with. The save filter and save_entries describe the same ten formats in the same
 * order, and the two lookup functions translate between filter position and type. Typed numbers go
 * through leading_number, on which text_number and zoom_of_text build. The functions keep no state
 * between calls; export_picture_path is the one that touches the disk.
 */
#include "image_tool/mod_imgtool.h"

#include "platform/image_view.h"
#include "platform/numeric.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tarvex {

const char* const image_open_filter =
    "All Images|*.jpg;*.gif;*.bmp;*.png;*.psd;*.tif;*.pcx;*.tga;*.wbmp;*.wmf;*.emf;*.ico;*.tla|"
    "Joint Photographic Experts Group  <JPG>|*.jpg|Graphics Interchange Format  <GIF>|*.gif|"
    "Windows Bitmap  <BMP>|*.bmp|Portable Network Graphics  <PNG>|*.png|Photoshop  <PSD>|*.psd|"
    "Tagged Image File  <TIF>|*.tif|ZSoft PaintBrush  <PCX>|*.pcx|Truevision Targa  <TGA>|*.tga|"
    "Wireless Bitmap  <WBMP>|*.wbmp|Windows Meta File  <WMF>|*.wmf|Windows Enhanced Meta File <EMF>|*.emf|"
    "Windows Icon File <ICO>|*.ico|All Files|*.*";

// Captions and patterns alternate, separated by bars. The order of the pairs must match
// save_entries, or a file would be saved as another type than the one chosen.
const char* const image_save_filter =
    "Joint Photographic Experts Group  <JPG>|*.jpg|Portable Network Graphics  <PNG>|*.png|Photoshop  <PSD>|*.psd|"
    "Tagged Image File  <TIF>|*.tif|ZSoft PaintBrush  <PCX>|*.pcx|Truevision Targa  <TGA>|*.tga|"
    "Wireless Bitmap  <WBMP>|*.wbmp|Windows Bitmap  <BMP>|*.bmp|Windows Metafile  <WMF>|*.wmf|"
    "Windows Enhanced Metafile  <EMF>|*.emf";

namespace {

using platform::ImageType;

struct SaveEntry {
    const char* extension;
    ImageType type;
};

constexpr SaveEntry save_entries[] = {
    {"jpg", ImageType::jpeg}, {"png", ImageType::png}, {"psd", ImageType::psd}, {"tif", ImageType::tiff},
    {"pcx", ImageType::pcx},  {"tga", ImageType::tga}, {"wbmp", ImageType::wbmp}, {"bmp", ImageType::bmp},
    {"wmf", ImageType::wmf},  {"emf", ImageType::emf},
};

}  // namespace

FilterType ext_for_filter_index(int index) {
    // Filter positions count from 1 and the table from 0: index 3 gives entry 2, "psd". The 10
    // here and in the loop below is the table's length and has to grow with it.
    if (index < 1 || index > 10) return {};
    const SaveEntry& e = save_entries[index - 1];
    return {QLatin1String(e.extension), e.type};
}

int filter_index_for_type(ImageType type) {
    // ImageType::other is what ext_for_filter_index gives for a bad index, so it is kept from
    // matching an entry.
    for (int i = 0; i < 10; ++i)
        if (save_entries[i].type == type && type != ImageType::other) return i + 1;
    return 0;
}

QString pad_right(int width, const QString& text) {
    return text.size() >= width ? text : text + QString(width - text.size(), QLatin1Char(' '));
}

QString status_line(const PixelInfo& p) {
    const auto n = [](int v) { return QString::number(v); };
    return QStringLiteral("X:") + pad_right(4, n(p.x)) + QStringLiteral(" Y:") + pad_right(4, n(p.y)) +
           QStringLiteral(" Pal:") + pad_right(3, n(p.palette)) + QStringLiteral(" R:") + pad_right(3, n(p.red)) +
           QStringLiteral(" G:") + pad_right(3, n(p.green)) + QStringLiteral(" B:") + pad_right(3, n(p.blue)) +
           QStringLiteral(" A:") + pad_right(3, n(p.alpha)) + QStringLiteral(" ColorDepth: ") + n(p.depth) +
           QStringLiteral("bpp");
}

std::optional<int> download_percent(qint64 read, qint64 total) {
    if (total <= 0) return std::nullopt;
    // Dividing as doubles keeps the fraction until the rounding: 1 of 8 bytes is 12.5 and gives
    // 12. The result is not limited to 100, so a caller that needs a ceiling sets it.
    return int(std::nearbyint(double(read) / double(total) * 100.0));
}

// Finds where the number ends first and converts only that part. A second point ends it, so
// "1.2.3" gives 1.2, and so does a comma, so "1,5" gives 1.
std::optional<double> leading_number(const QString& text) {
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
    bool point = false;
    while (end < t.size() && (t[end].isDigit() || (t[end] == QLatin1Char('.') && !point))) {
        point = point || t[end] == QLatin1Char('.');
        ++end;
    }
    // An exponent counts only with digits after it ("1e99", not "1em").
    if (end < t.size() && (t[end] == QLatin1Char('e') || t[end] == QLatin1Char('E'))) {
        // Looks ahead with a separate position, so that "1e" or "1e-" leaves `end` before the
        // letter and still gives 1.
        qsizetype e = end + 1;
        if (e < t.size() && (t[e] == QLatin1Char('-') || t[e] == QLatin1Char('+'))) ++e;
        if (e < t.size() && t[e].isDigit()) {
            while (e < t.size() && t[e].isDigit()) ++e;
            end = e;
        }
    }
    bool ok = false;
    // The C locale keeps the point as the decimal sign whatever the user's settings are. A lone
    // sign or an empty part fails to convert and gives nothing.
    const double v = QLocale::c().toDouble(t.left(end), &ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

double text_number(const QString& text) { return leading_number(text).value_or(0.0); }

std::optional<int> to_byte(double value) {
    const auto v = platform::round_half_even(value);
    // The range is tested after rounding: 255.4 becomes 255 and passes, 255.5 becomes 256 and does
    // not.
    if (!v || *v < 0 || *v > 255) return std::nullopt;
    return *v;
}

const char* const zoom_entries[8] = {"25%", "50%", "75%", "100%", "200%", "400%", "800%", "1600%"};

std::optional<double> zoom_of_text(const QString& text) {
    const auto v = leading_number(text);
    if (!v) return std::nullopt;
    // The percent sign is optional, as "200" and "200%" both give 2.0.
    return std::clamp(*v / 100.0, platform::ImageView::min_zoom, platform::ImageView::max_zoom);
}

QString zoom_text(double factor) { return QLocale::c().toString(factor * 100, 'f', 0) + QStringLiteral("%"); }

QString zoom_step_text(double factor) {
    // The three fixed decimals guarantee a point, which stops the removal of zeros: "200.000"
    // shrinks to "200." and not to "2".
    QString digits = QLocale::c().toString(factor * 100, 'f', 3);
    while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
    if (digits.endsWith(QLatin1Char('.'))) digits.chop(1);
    return digits + QStringLiteral("%");
}

const char* const mouse_tool_entries[13] = {"None",  "Pan",       "Select",  "Zoom",     "Zoom Area",
                                            "Zoom In", "Zoom Out", "Line",    "Lines",    "Rectangle",
                                            "Ellipse", "Freehand", "Magnifier"};

// The swapped positions are listed one by one; the others are their own code. The 12 is the last
// position in mouse_tool_entries.
int mouse_tool_code(int index) {
    switch (index) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 4;
    case 4: return 3;
    default: return index >= 0 && index <= 12 ? index : -1;
    }
}

int thickness_of_item(int item) {
    static const int widths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20};
    // An item outside the list takes the nearest end: -1 gives width 1 and 12 gives width 20.
    return widths[std::clamp(item, 0, 11)];
}

QString swatch_style(const QColor& colour) {
    return QStringLiteral("background-color: %1; border: 1px solid palette(dark);").arg(colour.name());
}

// The place is worked out again on each call, and the file name is fixed, so a new export goes to
// the same file as the last one while the folder stays the same.
QString export_picture_path() {
    const QString program = platform::paths::program_dir();
    const QFileInfo folder(program);
    if (folder.isDir() && folder.isWritable()) return program + QStringLiteral("/temp.jpg");
    const QString data = platform::paths::data_dir() + QStringLiteral("/Tarvex");
    // Creates the folder if it is not there yet. The path is returned either way, so a folder that
    // could not be made shows up when the file is written.
    QDir().mkpath(data);
    return data + QStringLiteral("/temp.jpg");
}

}  // namespace tarvex
