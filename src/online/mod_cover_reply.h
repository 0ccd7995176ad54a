#pragma once
#include <QByteArray>
#include <QString>

// Telling the cover service's text answers from pictures.
namespace tarvex {

// A reply shorter than this is one of the service's text answers, unless it
// is a picture.
inline constexpr qint64 reply_text_limit = 8196;

enum class ReplyKind { picture, file_gone, bad_password, other_text };

// A reply of the limit or longer, or one that decodes as a picture however
// small, is a picture; the known answers are compared exactly.
ReplyKind judge_reply(const QByteArray& reply);

// The status line for a text answer.
QString reply_status_text(ReplyKind kind);

// "Covers printed: 3 of 5 covers" in the current language.
QString summary_message(int summary_text, int done, int rows);

}  // namespace tarvex
