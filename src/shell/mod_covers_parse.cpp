// Reading one section of cover_list.dat: the tags, the lines, the titles and
// the sizes. Everything works on the file's bytes; a title becomes text only
// once it is kept.
#include "platform/cp1252.h"
#include "shell/mod_covers.h"

#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <cstring>

namespace tarvex {
namespace {

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool same_ignoring_case(const char* a, QByteArrayView b) {
    for (qsizetype i = 0; i < b.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}

// First position of `tag` (which starts with "[") at or after `from`, without
// regard to ASCII case; -1 when there is none.
qsizetype find_tag(QByteArrayView text, QByteArrayView tag, qsizetype from) {
    const char* data = text.data();
    const qsizetype last = text.size() - tag.size();
    while (from <= last) {
        const void* hit = std::memchr(data + from, '[', static_cast<size_t>(last - from + 1));
        if (!hit) return -1;
        const qsizetype at = static_cast<const char*>(hit) - data;
        if (same_ignoring_case(data + at, tag)) return at;
        from = at + 1;
    }
    return -1;
}

QByteArray tag_bytes(const char* open, const QString& key) {
    return QByteArray(open) + platform::encode_cp1252(key) + ']';
}

// Every tag of the section and of its new covers taken out, without regard
// to case (a section written in lower case gets no row of its own tag), with
// the line end that follows it; one pass, the forms tried in a fixed order.
void remove_section_tags(QByteArray& block, const QString& key) {
    std::vector<QByteArray> forms;
    for (const char* open : {"[", "[NEW"}) {
        const QByteArray opening = tag_bytes(open, key);
        const QByteArray closing = tag_bytes(open[1] ? "[/NEW" : "[/", key);
        for (const QByteArray& tag : {opening + '\n', closing + '\n', opening + "\r\n", closing + "\r\n", opening,
                                      closing})
            forms.push_back(tag);
    }
    QByteArray kept;
    kept.reserve(block.size());
    const char* data = block.constData();
    const qsizetype length = block.size();
    qsizetype copied = 0;
    qsizetype at = 0;
    while (at < length) {
        const void* hit = std::memchr(data + at, '[', static_cast<size_t>(length - at));
        if (!hit) break;
        at = static_cast<const char*>(hit) - data;
        qsizetype taken = 0;
        for (const QByteArray& form : forms)
            if (form.size() <= length - at && same_ignoring_case(data + at, form)) {
                taken = form.size();
                break;
            }
        if (taken == 0) {
            ++at;
            continue;
        }
        kept.append(data + copied, at - copied);
        at += taken;
        copied = at;
    }
    kept.append(data + copied, length - copied);
    block = std::move(kept);
}

// Where `part` next occurs in `text` from `from`; npos when it does not.
std::size_t find_part(const std::string& text, std::string_view part, std::size_t from) {
    const std::size_t size = text.size();
    const char first = part.front();
    for (std::size_t i = from; i + part.size() <= size; ++i)
        if (text[i] == first && std::memcmp(text.data() + i + 1, part.data() + 1, part.size() - 1) == 0) return i;
    return std::string::npos;
}

// Every non-overlapping `part` taken out, left to right, in one pass.
void remove_all(std::string& text, std::string_view part) {
    std::size_t at = find_part(text, part, 0);
    if (at == std::string::npos) return;
    std::size_t write = at;
    std::size_t read = at + part.size();
    for (;;) {
        const std::size_t next = find_part(text, part, read);
        const std::size_t end = next == std::string::npos ? text.size() : next;
        std::memmove(text.data() + write, text.data() + read, end - read);
        write += end - read;
        if (next == std::string::npos) break;
        read = next + part.size();
    }
    text.resize(write);
}

// The field without its CR and LF bytes, into `out`.
void without_line_ends(QByteArrayView field, std::string& out) {
    out.assign(field.data(), static_cast<std::size_t>(field.size()));
    if (std::none_of(out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; })) return;
    out.erase(std::remove_if(out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }), out.end());
}

void make_title(std::string& path) {
    for (std::string_view part : {"./", "-back.jpg", "-front.jpg", "-cd.jpg", "_full.jpg"}) remove_all(path, part);
    std::replace(path.begin(), path.end(), '_', ' ');
}

void make_size(std::string& field) {
    if (field.empty()) return;
    const char last = ascii_lower(field.back());
    if (last != 'k' && last != 'm') return;
    std::string digits;
    digits.reserve(field.size());
    for (char c : field)
        if (ascii_lower(c) != last) digits.push_back(ascii_lower(c));
    if (last == 'k') {
        field.swap(digits);
        return;
    }
    // A size that is not a number stays as written; the rows after it still count.
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) return;
    QByteArray text = QByteArray::number(value * 1024, 'f', 3);
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
    field.assign(text.constData(), static_cast<std::size_t>(text.size()));
}

// Bytes as text, one character each; plain ASCII takes the fast road.
QString text_of(const std::string& bytes) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return ascii ? QString::fromLatin1(view) : platform::decode_cp1252(view.toByteArray());
}

// Appends rows while the scan walks the block. Its buffers are reused from
// line to line, and repeated lines of one title cost no decoding.
class RowCollector {
public:
    RowCollector(QList<CoverRow>& rows, const std::function<bool(const QString&)>& keep) : rows_(rows), keep_(keep) {}

    // False once the table is full.
    bool line(QByteArrayView name_field) {
        without_line_ends(name_field, title_);
        make_title(title_);
        if (title_ == previous_ || title_ == "." || title_.empty()) return true;
        previous_ = title_;
        QString text = text_of(title_);
        if (keep_ && !keep_(text)) return true;
        if (rows_.size() >= cover_table_rows) return false;
        if (size_changed_) {
            size_text_ = text_of(size_);
            size_changed_ = false;
        }
        rows_.append({std::move(text), size_text_});
        return true;
    }
    void size(QByteArrayView field) {
        without_line_ends(field, size_);
        make_size(size_);
        size_changed_ = true;
    }

private:
    QList<CoverRow>& rows_;
    const std::function<bool(const QString&)>& keep_;
    std::string title_;
    std::string previous_;
    std::string size_;
    QString size_text_;
    bool size_changed_ = true;
};

}  // namespace

QByteArray cover_title_bytes(QByteArrayView path) {
    std::string title(path.data(), static_cast<std::size_t>(path.size()));
    make_title(title);
    return QByteArray(title.data(), static_cast<qsizetype>(title.size()));
}

QByteArray cover_size_bytes(QByteArrayView field) {
    std::string size(field.data(), static_cast<std::size_t>(field.size()));
    make_size(size);
    return QByteArray(size.data(), static_cast<qsizetype>(size.size()));
}

std::optional<QByteArrayView> cut_cover_section(QByteArrayView text, const QString& key, bool fresh) {
    const qsizetype start = find_tag(text, tag_bytes(fresh ? "[NEW" : "[", key), 0);
    if (start < 0) return std::nullopt;
    const qsizetype end = find_tag(text, tag_bytes(fresh ? "[/NEW" : "[/", key), start);
    if (end < 0) return std::nullopt;
    return text.sliced(start, end - start);
}

bool holds_section_tag(QByteArrayView text, const QStringList& keys) {
    for (const QString& key : keys)
        if (find_tag(text, tag_bytes("[", key), 0) >= 0) return true;
    return false;
}

QList<CoverRow> parse_cover_rows(const QString& key, QByteArrayView section,
                                       const std::function<bool(const QString&)>& keep) {
    QList<CoverRow> rows;
    QByteArray block = section.toByteArray();
    remove_section_tags(block, key);
    RowCollector collect(rows, keep);
    const char* data = block.constData();
    const qsizetype length = block.size();
    qsizetype field = 0;  // where the field being read starts
    qsizetype i = 0;
    while (i < length) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            if (!collect.line(QByteArrayView(data + field, i - field))) break;
        } else if (c == '\t') {
            collect.size(QByteArrayView(data + field, i - field));
        } else {
            ++i;
            continue;
        }
        // The character after a delimiter opens the next field and is never a
        // delimiter itself: the LF of a CR LF pair goes with the next line.
        field = i + 1;
        i += 2;
    }
    // A last line without a line end is not taken.
    return rows;
}

}  // namespace tarvex
