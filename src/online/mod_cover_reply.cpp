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

}  // namespace

ReplyKind judge_reply(const QByteArray& start, qint64 size) {
    if (size >= reply_text_limit)
        return platform::ImageCodec::sniff_format(start).isEmpty() ? ReplyKind::other_text : ReplyKind::picture;
    const QByteArray& reply = start;
    if (decodes_as_picture(reply)) return ReplyKind::picture;
    if (reply == "FILE NO LONGER EXISTS") return ReplyKind::file_gone;
    if (reply == "BAD PASSWORD") return ReplyKind::bad_password;
    return ReplyKind::other_text;
}

QString reply_status_text(ReplyKind kind) {
    switch (kind) {
    case ReplyKind::file_gone: return get_text(4009);
    case ReplyKind::bad_password: return get_text(4010);
    case ReplyKind::picture:
    case ReplyKind::other_text: break;
    }
    return QStringLiteral("Download Failed to Start");
}

QString summary_message(int summary_text, int done, int rows) {
    return get_text(summary_text) + QStringLiteral(": ") + QString::number(done) + QLatin1Char(' ') +
           get_text(1059) + QLatin1Char(' ') + QString::number(rows) + QLatin1Char(' ') + get_text(1060);
}

}  // namespace tarvex
