#include "print/picture_sources.h"
#include "platform/atomic_file.h"
#include "platform/image_codec.h"
#include "print/jpeg_header.h"

#include <QDateTime>
#include <QFileInfo>
#include <deque>

namespace tarvex {

namespace {

struct PictureSource {
    qint64 cache_key = 0;
    QString path;
    qint64 size = 0;
    QDateTime modified;
};

// A cover holds at most three pictures; a few more cover a queue being printed.
constexpr size_t remembered_sources = 8;

std::deque<PictureSource>& sources() {
    static std::deque<PictureSource> list;
    return list;
}

}  // namespace

void remember_picture_source(const QImage& picture, const QString& path) {
    if (picture.isNull()) return;
    const QFileInfo info(path);
    auto& list = sources();
    std::erase_if(list, [&](const PictureSource& s) { return s.cache_key == picture.cacheKey(); });
    list.push_front({picture.cacheKey(), path, info.size(), info.lastModified()});
    if (list.size() > remembered_sources) list.pop_back();
}

void forget_picture_sources() { sources().clear(); }

std::optional<QByteArray> embeddable_jpeg(const QImage& picture) {
    for (const PictureSource& s : sources()) {
        if (s.cache_key != picture.cacheKey()) continue;
        const QFileInfo info(s.path);
        if (info.size() != s.size || info.lastModified() != s.modified) return std::nullopt;
        auto bytes = platform::read_file_capped(s.path, platform::ImageCodec::limits().max_file_bytes);
        if (!bytes || bytes->size() != s.size || !jpeg_embeds_as_is(*bytes, picture.size())) return std::nullopt;
        return bytes;
    }
    return std::nullopt;
}

}  // namespace tarvex
