#include "image_tool/mod_imgtool.h"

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
    if (index < 1 || index > 10) return {};
    const SaveEntry& e = save_entries[index - 1];
    return {QLatin1String(e.extension), e.type};
}

int filter_index_for_type(ImageType type) {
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
    return int(std::nearbyint(double(read) / double(total) * 100.0));
}

double stored_place(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) && value > 0 ? value : 0.0;
}

QPoint keep_window_on_screen(QPoint wanted, QSize size, const QList<QRect>& screens) {
    if (screens.isEmpty()) return wanted;
    const QRect frame(wanted, size);
    for (const QRect& screen : screens)
        if (screen.contains(frame.topLeft()) && (frame & screen).width() >= std::min(size.width(), screen.width()) / 2)
            return wanted;
    const QRect& home = screens.first();
    return {std::clamp(wanted.x(), home.left(), std::max(home.left(), home.right() + 1 - size.width())),
            std::clamp(wanted.y(), home.top(), std::max(home.top(), home.bottom() + 1 - size.height()))};
}

QString export_picture_path() {
    const QString program = platform::paths::program_dir();
    const QFileInfo folder(program);
    if (folder.isDir() && folder.isWritable()) return program + QStringLiteral("/temp.jpg");
    const QString data = platform::paths::data_dir() + QStringLiteral("/Tarvex");
    QDir().mkpath(data);
    return data + QStringLiteral("/temp.jpg");
}

}  // namespace tarvex
