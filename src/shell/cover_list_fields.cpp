#include "shell/cover_list_fields.h"

#include "shell/mod_covers.h"

#include <QByteArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace tarvex {
namespace {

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

constexpr std::string_view title_suffixes[] = {"-back.jpg", "-front.jpg", "-cd.jpg", "_full.jpg"};

// True when `part` occurs in `text` at `at`; a plain loop, for the few bytes
// of a picture name.
bool holds_at(std::string_view text, std::size_t at, std::string_view part) {
    if (at > text.size() || text.size() - at < part.size()) return false;
    for (std::size_t i = 0; i < part.size(); ++i)
        if (text[at + i] != part[i]) return false;
    return true;
}

// Each part taken out of the whole path in turn, then blanks for "_".
void make_title(std::string& path) {
    remove_all(path, "./");
    for (std::string_view suffix : title_suffixes) remove_all(path, suffix);
    std::replace(path.begin(), path.end(), '_', ' ');
}

// What is left of `path` once the parts are taken out, when they cannot meet:
// each part holds "./" or ".jpg", so with "./" at most at the start and ".jpg"
// at most at the end, removing that prefix and one suffix is all there is to
// do. Nothing when the path needs the passes of make_title.
std::optional<std::string_view> plain_title_part(std::string_view path) {
    const std::size_t size = path.size();
    for (std::size_t at = 0; at < size; ++at) {
        if (path[at] != '.') continue;
        if (at != 0 && holds_at(path, at, "./")) return std::nullopt;
        if (at + 4 != size && holds_at(path, at, ".jpg")) return std::nullopt;
    }
    if (holds_at(path, 0, "./")) path.remove_prefix(2);
    for (std::string_view suffix : title_suffixes)
        if (suffix.size() <= path.size() && holds_at(path, path.size() - suffix.size(), suffix)) {
            path.remove_suffix(suffix.size());
            break;
        }
    return path;
}

}  // namespace

// In one pass over the bytes when it can.
void title_of_path(std::string_view path, std::string& out) {
    if (const std::optional<std::string_view> part = plain_title_part(path)) {
        out.resize(part->size());
        std::replace_copy(part->begin(), part->end(), out.begin(), '_', ' ');
        return;
    }
    out.assign(path);
    make_title(out);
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

QByteArray cover_title_bytes(QByteArrayView path) {
    std::string title;
    title_of_path(std::string_view(path.data(), static_cast<std::size_t>(path.size())), title);
    return QByteArray(title.data(), static_cast<qsizetype>(title.size()));
}

QByteArray cover_size_bytes(QByteArrayView field) {
    std::string size(field.data(), static_cast<std::size_t>(field.size()));
    make_size(size);
    return QByteArray(size.data(), static_cast<qsizetype>(size.size()));
}

}  // namespace tarvex
