#pragma once
#include <QByteArray>
#include <QString>

// Telling the cover service's text answers from pictures.
namespace tarvex {

// A reply shorter than this is one of the service's text answers, unless it
// is a picture.
inline constexpr qint64 reply_text_limit = 8196;

enum class ReplyKind { picture, file_gone, bad_password, web_page, other_text };

// The start of a reply that judge_reply needs to see: a short reply whole.
inline constexpr qint64 reply_start_bytes = 4096;

// A reply is a picture when it starts as one, also when it does not decode
// (a picture cut short, or longer than the server said, is a broken picture,
// never a text answer): whether it is whole is for the decoder to tell. A reply
// shorter than the limit that decodes as a picture is one, however it starts.
// The known answers are compared exactly; an HTML page is a web page. `start`
// holds the reply's first bytes, the whole of a reply shorter than the limit;
// `size` is its length.
ReplyKind judge_reply(const QByteArray& start, qint64 size);

inline constexpr int web_page_reply_text = 4015;

// The status line for a text answer.
QString reply_status_text(ReplyKind kind);

// "Covers printed: 3 of 5 covers" in the current language.
QString summary_message(int summary_text, int done, int rows);

}  // namespace tarvex
