#pragma once
#include <QByteArray>
#include <QString>

// Telling the cover service's text answers from pictures.
namespace tarvex {

// A reply shorter than this is one of the service's text answers, unless it
// is a picture.
inline constexpr qint64 reply_text_limit = 8196;

enum class ReplyKind { picture, file_gone, bad_password, other_text };

// The start of a reply that judge_reply needs to see: a short reply whole.
inline constexpr qint64 reply_start_bytes = 4096;

// A reply of the limit or longer is a picture when it starts as one (an error
// page is not); a shorter one when it decodes as a picture however small. The
// known answers are compared exactly. `start` holds the reply's first bytes,
// the whole of a reply shorter than the limit; `size` is its length.
ReplyKind judge_reply(const QByteArray& start, qint64 size);

// The status line for a text answer.
QString reply_status_text(ReplyKind kind);

// "Covers printed: 3 of 5 covers" in the current language.
QString summary_message(int summary_text, int done, int rows);

}  // namespace tarvex
