#include "print/picture_sources.h"
#include "foundation/mod_log.h"
#include "platform/atomic_file.h"
#include "platform/jpeg_header.h"
#include "print/jpeg_reduced_read.h"
#include "print/sized_picture.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <deque>
#include <memory>

namespace tarvex {

namespace {

struct PictureSource {
    qint64 cache_key = 0;
    qint64 full_key = 0;  // the last whole read printing made of a reduced picture
    QString path;
    qint64 size = 0;
    QDateTime modified;
    QByteArray bytes;  // only for a picture read reduced
    QString format;
    bool full_unread = false;  // the picture of full_key is only sized (print_pictures)
    // A picture checked and only sized (load_cover_picture): its pixels for
    // showing are read on first need, at the size it was to be shown.
    bool shown_unread = false;
    QSize shown_at;
    QImage shown;
    bool shown_failed = false;
};

// A cover holds at most three pictures; a few more cover a queue being printed.
constexpr size_t remembered_sources = 8;

std::deque<PictureSource>& sources() {
    // Never destroyed: a picture only sized may outlive it at the program's end.
    static auto* list = new std::deque<PictureSource>;
    return *list;
}

QSize& shown_size() {
    static QSize size;
    return size;
}

void remember(PictureSource source) {
    auto& list = sources();
    std::erase_if(list, [&](const PictureSource& s) { return s.cache_key == source.cache_key; });
    list.push_front(std::move(source));
    if (list.size() <= remembered_sources) return;
    // A picture only sized has nothing else to show or print from: its source
    // stays while the picture does.
    const auto oldest = std::find_if(list.rbegin(), list.rend(), [](const PictureSource& s) { return !s.shown_unread; });
    if (oldest != list.rend()) list.erase(std::next(oldest).base());
}

void forget_unread(qint64 cache_key) {
    std::erase_if(sources(), [&](const PictureSource& s) { return s.shown_unread && s.cache_key == cache_key; });
}

// A picture of `size` whose pixels are not read; its source goes with it.
QImage unread_picture(QSize size) {
    auto key = std::make_shared<qint64>(0);
    QImage picture = sized_picture(size, [key] { forget_unread(*key); });
    *key = picture.cacheKey();
    return picture;
}

PictureSource* source_of(const QImage& picture) {
    for (PictureSource& s : sources())
        if (s.cache_key == picture.cacheKey() || (s.full_key != 0 && s.full_key == picture.cacheKey())) return &s;
    return nullptr;
}

std::optional<QByteArray> file_bytes(const PictureSource& s) {
    if (!s.bytes.isEmpty()) return s.bytes;
    const QFileInfo info(s.path);
    if (info.size() != s.size || info.lastModified() != s.modified) return std::nullopt;
    auto bytes = platform::read_file_capped(s.path, platform::ImageCodec::limits().max_file_bytes);
    if (!bytes || bytes->size() != s.size) return std::nullopt;
    return bytes;
}

int& whole_reads() {
    static int count = 0;
    return count;
}

int& shown_reads() {
    static int count = 0;
    return count;
}

// The picture of a source read reduced, read whole; `otherwise` when that fails.
QImage read_whole(const PictureSource& s, const QImage& otherwise) {
    ++whole_reads();
    const platform::DecodedImage whole = platform::ImageCodec::decode(s.bytes, s.format);
    if (whole.ok()) return whole.image;
    // Read once already: only memory can fail here.
    add_log(QStringLiteral("\"%1\" prints as shown: %2").arg(s.path, whole.error), 1);
    return otherwise;
}

// The source's whole picture is now `picture`, read (or only sized when `unread`).
QImage set_full(PictureSource& s, QImage picture, bool unread) {
    s.full_key = picture.cacheKey();
    s.full_unread = unread;
    return picture;
}

}  // namespace

void remember_picture_source(const QImage& picture, const QString& path) {
    if (picture.isNull()) return;
    const QFileInfo info(path);
    PictureSource source;
    source.cache_key = picture.cacheKey();
    source.path = path;
    source.size = info.size();
    source.modified = info.lastModified();
    remember(std::move(source));
}

void remember_picture_source(const platform::DecodedImage& decoded, const QString& path) {
    if (!decoded.reduced()) return remember_picture_source(decoded.image, path);
    PictureSource source;
    source.cache_key = decoded.image.cacheKey();
    source.path = path;
    source.size = decoded.bytes.size();
    source.bytes = decoded.bytes;
    source.format = decoded.format;
    source.shown_unread = decoded.unread_size.isValid();
    source.shown_at = shown_size();
    remember(std::move(source));
}

platform::DecodedImage load_cover_picture(const QString& path) {
    using platform::ImageCodec;
    platform::DecodedImage picture = ImageCodec::load_file(path, shown_size(), platform::PixelRead::later);
    if (picture.unread_size.isValid()) {
        picture.image = unread_picture(picture.unread_size);
        // No address space even for that: read it now.
        if (picture.image.isNull()) picture = ImageCodec::load_file(path, shown_size());
    }
    remember_picture_source(picture, path);
    return picture;
}

QImage shown_pixels(const QImage& picture) {
    PictureSource* s = picture.isNull() ? nullptr : source_of(picture);
    if (!s || !s->shown_unread || s->cache_key != picture.cacheKey()) return picture;
    if (s->shown.isNull() && !s->shown_failed) {
        ++shown_reads();
        platform::DecodedImage read = platform::ImageCodec::decode(s->bytes, s->format, s->shown_at);
        s->shown_failed = !read.ok();
        if (s->shown_failed)
            add_log(QStringLiteral("\"%1\" cannot be shown: %2").arg(s->path, read.error), 1);
        else
            s->shown = std::move(read.image);
    }
    return s->shown;
}

void forget_picture_sources() {
    sources().clear();
    shown_size() = QSize();
}

void set_shown_picture_size(QSize pixels) { shown_size() = pixels; }

QSize shown_picture_size() { return shown_size(); }

QImage full_picture(const QImage& picture) {
    PictureSource* s = picture.isNull() ? nullptr : source_of(picture);
    if (!s || s->bytes.isEmpty() || s->cache_key != picture.cacheKey()) return picture;
    return set_full(*s, read_whole(*s, picture), false);
}

namespace {

QImage print_picture(const QImage& shown) {
    PictureSource* s = shown.isNull() ? nullptr : source_of(shown);
    if (!s || s->bytes.isEmpty() || s->cache_key != shown.cacheKey()) return shown;
    const auto frame = platform::read_jpeg_frame(s->bytes);
    QImage sized = frame && platform::jpeg_embeds_as_is(s->bytes, frame->size) ? sized_picture(frame->size) : QImage();
    if (sized.isNull()) return full_picture(shown);
    return set_full(*s, std::move(sized), true);
}

}  // namespace

CoverPictures print_pictures(const CoverPictures& shown) {
    return {print_picture(shown.img_full), print_picture(shown.img_left), print_picture(shown.img_right),
            shown.picX};
}

QImage picture_pixels(const QImage& picture, QSize reduced_to) {
    PictureSource* s = picture.isNull() ? nullptr : source_of(picture);
    if (!s || !s->full_unread || s->full_key != picture.cacheKey()) return picture;
    // The sized picture stays the source's: a page drawn again reads it again.
    const QSize full = picture.size();
    if (reduced_to.isValid() && reduced_to != full && reduced_to.width() <= full.width() &&
        reduced_to.height() <= full.height()) {
        QImage reduced = read_jpeg_reduced(s->bytes, reduced_to);
        if (!reduced.isNull()) {
            ++whole_reads();
            return reduced;
        }
    }
    return read_whole(*s, picture);
}

int whole_picture_reads() { return whole_reads(); }

int shown_picture_reads() { return shown_reads(); }

CoverPictures full_pictures(const CoverPictures& shown) {
    return {full_picture(shown.img_full), full_picture(shown.img_left), full_picture(shown.img_right), shown.picX};
}

std::optional<QByteArray> embeddable_jpeg(const QImage& picture) {
    const PictureSource* s = source_of(picture);
    if (!s) return std::nullopt;
    auto bytes = file_bytes(*s);
    if (!bytes || !platform::jpeg_embeds_as_is(*bytes, picture.size())) return std::nullopt;
    return bytes;
}

}  // namespace tarvex
