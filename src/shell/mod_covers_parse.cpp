// Reading one section of cover_list.dat: the tags and the lines. Everything
// works on the file's bytes; a title becomes text only once it is kept.
#include "platform/cp1252.h"
#include "shell/cover_list_fields.h"
#include "shell/mod_covers.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {
namespace {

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

// The tags of the section and of its new covers, each also with the line end
// that follows it, in the order they are tried.
std::vector<QByteArray> section_tag_forms(const QString& key) {
    std::vector<QByteArray> forms;
    for (const char* open : {"[", "[NEW"}) {
        const QByteArray opening = tag_bytes(open, key);
        const QByteArray closing = tag_bytes(open[1] ? "[/NEW" : "[/", key);
        for (const QByteArray& tag : {opening + '\n', closing + '\n', opening + "\r\n", closing + "\r\n", opening,
                                      closing})
            forms.push_back(tag);
    }
    return forms;
}

struct TagHit {
    qsizetype at = -1;  // -1: none
    qsizetype size = 0;
};

// The first of `forms` at or after `from`, without regard to ASCII case.
TagHit next_section_tag(QByteArrayView block, const std::vector<QByteArray>& forms, qsizetype from) {
    const char* data = block.data();
    const qsizetype length = block.size();
    while (from < length) {
        const void* hit = std::memchr(data + from, '[', static_cast<size_t>(length - from));
        if (!hit) break;
        from = static_cast<const char*>(hit) - data;
        for (const QByteArray& form : forms)
            if (form.size() <= length - from && same_ignoring_case(data + from, form)) return {from, form.size()};
        ++from;
    }
    return {};
}

// The block with every tag of the section and of its new covers taken out,
// without regard to case (a section written in lower case gets no row of its
// own tag); one pass, left to right. A block that holds only its opening tag,
// the usual case, is returned as a view; otherwise the text is built in `kept`.
QByteArrayView without_section_tags(QByteArrayView block, const QString& key, QByteArray& kept) {
    const std::vector<QByteArray> forms = section_tag_forms(key);
    TagHit hit = next_section_tag(block, forms, 0);
    if (hit.at < 0) return block;
    const TagHit second = next_section_tag(block, forms, hit.at + hit.size);
    if (hit.at == 0 && second.at < 0) return block.sliced(hit.size);
    kept.reserve(block.size());
    qsizetype copied = 0;
    for (; hit.at >= 0; hit = next_section_tag(block, forms, copied)) {
        kept.append(block.data() + copied, hit.at - copied);
        copied = hit.at + hit.size;
    }
    kept.append(block.data() + copied, block.size() - copied);
    return kept;
}

// A field as text, one character per byte of Windows-1252, the code page the
// service writes its list in. Never UTF-8, even where the bytes would pass for
// it: "Ma\xD1\x95ha" is the service's "MaÑ•ha", and only that name finds its
// picture there again. Plain ASCII takes the fast road.
QString text_of(std::string_view bytes) {
    const auto size = static_cast<qsizetype>(bytes.size());
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }))
        return QString::fromLatin1(bytes.data(), size);
    return platform::decode_cp1252(QByteArray::fromRawData(bytes.data(), size));
}

// A field of the scan without its line end: the scan lets a CR or an LF into
// a field only as its first byte.
std::string_view field_between(const char* begin, const char* end) {
    if (begin < end && (*begin == '\r' || *begin == '\n')) ++begin;
    return {begin, static_cast<std::size_t>(end - begin)};
}

bool is_delimiter(char c) { return c == '\r' || c == '\n' || c == '\t'; }

const char* next_delimiter(const char* at, const char* end) {
    while (at < end && !is_delimiter(*at)) ++at;
    return at;
}

// Rows to make room for at once: a line holds at least a size, a TAB, a
// picture name and a line end, some 16 bytes.
qsizetype likely_rows(QByteArrayView block) { return std::min<qsizetype>(block.size() / 16 + 1, cover_table_rows); }

// The texts of the sizes met so far in one parse, by the field as written:
// the same few hundred sizes recur all over a list, so rows share their text.
class SizeTexts {
public:
    const QString& text(std::string_view field) {
        Slot& slot = slots_[slot_of(field)];
        if (!slot.used || slot.field != field) {
            slot.field.assign(field);
            size_.assign(field);
            make_size(size_);
            slot.text = text_of(size_);
            slot.used = true;
        }
        return slot.text;
    }

private:
    // A size field is a few bytes; a plain hash of them spreads well enough.
    std::size_t slot_of(std::string_view field) const {
        std::size_t hash = 0;
        for (char c : field) hash = hash * 31 + uchar(c);
        return hash % slots_.size();
    }

    struct Slot {
        std::string field;
        QString text;
        bool used = false;
    };
    std::array<Slot, 512> slots_;
    std::string size_;
};

// Appends rows while the scan walks the block. Its buffers are reused from
// line to line; a title repeated on the next line costs no text.
class RowCollector {
public:
    RowCollector(QList<CoverRow>& rows, const std::function<bool(const QString&)>& keep) : rows_(rows), keep_(keep) {}

    // False once the table is full.
    bool line(std::string_view name_field) {
        title_of_path(name_field, title_);
        if (title_ == previous_ || title_ == "." || title_.empty()) return true;
        previous_.swap(title_);
        QString text = text_of(previous_);
        if (keep_ && !keep_(text)) return true;
        if (rows_.size() >= cover_table_rows) return false;
        rows_.append({std::move(text), sizes_.text(size_field_)});
        return true;
    }
    // The field stays in the block for the whole scan.
    void size(std::string_view field) { size_field_ = field; }

private:
    QList<CoverRow>& rows_;
    const std::function<bool(const QString&)>& keep_;
    std::string title_;
    std::string previous_;
    std::string_view size_field_;
    SizeTexts sizes_;
};

}  // namespace

std::optional<QByteArrayView> cut_cover_section(QByteArrayView text, const QString& key, bool fresh) {
    const qsizetype start = find_tag(text, tag_bytes(fresh ? "[NEW" : "[", key), 0);
    if (start < 0) return std::nullopt;
    const qsizetype end = find_tag(text, tag_bytes(fresh ? "[/NEW" : "[/", key), start);
    if (end < 0) return std::nullopt;
    return text.sliced(start, end - start);
}

ListSections list_sections(QByteArrayView text, const QStringList& keys) {
    bool any = false;
    for (const QString& key : keys)
        for (const auto& [open, close] : {std::pair{"[", "[/"}, std::pair{"[NEW", "[/NEW"}}) {
            const qsizetype start = find_tag(text, tag_bytes(open, key), 0);
            if (start < 0) continue;
            if (find_tag(text, tag_bytes(close, key), start) < 0) return ListSections::cut_off;
            any = true;
        }
    return any ? ListSections::whole : ListSections::none;
}

bool holds_whole_sections(QByteArrayView text, const QStringList& keys) {
    return list_sections(text, keys) == ListSections::whole;
}

QList<CoverRow> parse_cover_rows(const QString& key, QByteArrayView section,
                                 const std::function<bool(const QString&)>& keep) {
    QList<CoverRow> rows;
    QByteArray kept;
    const QByteArrayView block = without_section_tags(section, key, kept);
    rows.reserve(likely_rows(block));
    RowCollector collect(rows, keep);
    const char* field = block.data();  // where the field being read starts
    const char* const end = block.data() + block.size();
    for (const char* at = next_delimiter(field, end); at < end; at = next_delimiter(at, end)) {
        if (*at == '\t') {
            collect.size(field_between(field, at));
        } else if (!collect.line(field_between(field, at))) {
            break;
        }
        // The character after a delimiter opens the next field and is never a
        // delimiter itself: the LF of a CR LF pair goes with the next line.
        field = at + 1;
        at = end - at > 2 ? at + 2 : end;
    }
    // A last line without a line end is not taken.
    return rows;
}

}  // namespace tarvex
