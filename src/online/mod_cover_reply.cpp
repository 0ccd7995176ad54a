/*
 * Sorts a service reply into picture, known text answer, web page or other text, and words the
 * status line for it. The tests run from strongest to weakest: the format at the start, a full
 * decode for short replies, the exact answers, then HTML.
 */
#include "online/mod_cover_reply.h"
#include "foundation/mod_languages.h"
#include "platform/image_codec.h"

#include <QBuffer>
#include <QImageReader>

namespace tarvex {

namespace {

bool decodes_as_picture(const QByteArray& reply) {
    QBuffer buffer;
    buffer.setData(reply);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A header alone is not enough: a text answer must never pass for a picture.
    return reader.canRead() && !reader.read().isNull();
}

// An HTML document, as a server in maintenance or an error handler sends.
bool is_web_page(const QByteArray& start) {
    QByteArray head = start.left(1024).trimmed().toLower();
    if (head.startsWith("\xef\xbb\xbf")) head = head.mid(3).trimmed();  // a UTF-8 mark
    // Text that merely mentions a tag further on is not a page; it has to open with a bracket.
    if (!head.startsWith('<')) return false;
    for (const char* tag : {"<!doctype html", "<html", "<head", "<body"})
        if (head.contains(tag)) return true;
    return false;
}

}  // namespace

ReplyKind judge_reply(const QByteArray& start, qint64 size) {
    if (!platform::ImageCodec::sniff_format(start).isEmpty()) return ReplyKind::picture;
    if (size < reply_text_limit) {
        // Decoding needs the whole reply, which `start` holds only below the limit. "FILE NO
        // LONGER EXISTS", 21 bytes, fails here and matches the next line.
        if (decodes_as_picture(start)) return ReplyKind::picture;
        if (start == "FILE NO LONGER EXISTS") return ReplyKind::file_gone;
        if (start == "BAD PASSWORD") return ReplyKind::bad_password;
    }
    return is_web_page(start) ? ReplyKind::web_page : ReplyKind::other_text;
}

QString reply_status_text(ReplyKind kind) {
    switch (kind) {
    case ReplyKind::file_gone: return get_text(4009);
    case ReplyKind::bad_password: return get_text(4010);
    case ReplyKind::web_page: return get_text(web_page_reply_text);
    case ReplyKind::picture:
    // These two have no answer of their own and share the general text below.
    case ReplyKind::other_text: break;
    }
    return QStringLiteral("Download Failed to Start");
}

QString summary_message(int summary_text, int done, int rows) {
    return get_text(summary_text) + QStringLiteral(": ") + QString::number(done) + QLatin1Char(' ') +
           get_text(1059) + QLatin1Char(' ') + QString::number(rows) + QLatin1Char(' ') + get_text(1060);
}

}  // namespace tarvex
