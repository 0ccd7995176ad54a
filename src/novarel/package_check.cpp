#include "novarel/package_check.h"

#include "common/elf_check.h"
#include "common/name_list_file.h"
#include "common/shown_value.h"
#include "common/templates_dat_file.h"
#include "common/update_list_names.h"
#include "novarel/mod_products.h"
#include "platform/names.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace novarel {
namespace {

// The interface and cover languages have this many places in Tarvex.
constexpr int language_slots = 31;
constexpr qint64 sniff_bytes = 1024;

const char* const text_endings[] = {".dat", ".txt", ".ini", ".skn", ".qcn", ".zpl", ".csv", ".xml", ".css"};
const char* const binary_endings[] = {".jpg", ".jpeg", ".png", ".bmp", ".gif", ".tif", ".tiff", ".ico", ".pdf"};
// Names whose file is a web page, or a gzip stream, by its very form.
const char* const web_page_endings[] = {".html", ".htm"};
const char* const gzip_endings[] = {".gz", ".tgz"};

bool ends_with_any(const QString& name, const auto& endings) {
    for (const char* e : endings)
        if (name.endsWith(QLatin1String(e), Qt::CaseInsensitive)) return true;
    return false;
}

QByteArray head_of(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.read(sniff_bytes) : QByteArray();
}

bool starts_as_program(const QByteArray& head) { return head.startsWith("\x7f" "ELF"); }

// A web page from its start, as a server in trouble sends one in place of the
// file asked for: after blanks and a byte-order mark (and an XML declaration)
// its document type or its first tag is HTML's. A file that only mentions a
// tag further on is no page.
bool is_web_page(const QByteArray& head) {
    QByteArray h = head.trimmed();
    if (h.startsWith("\xef\xbb\xbf")) h = h.mid(3).trimmed();
    h = h.toLower();
    if (h.startsWith("<?xml")) {
        const qsizetype end = h.indexOf("?>");
        if (end < 0) return false;
        h = h.mid(end + 2).trimmed();
    }
    if (h.startsWith("<!doctype html")) return true;
    for (const QByteArray tag : {"<html", "<head", "<body", "<title"}) {
        if (!h.startsWith(tag)) continue;
        const char after = h.size() > tag.size() ? h[tag.size()] : '>';
        if (after == '>' || after == '/' || after == ' ' || after == '\t' || after == '\r' || after == '\n') return true;
    }
    return false;
}

// A unit of text: no NUL and no control code but tab, LF, FF and CR.
bool text_unit(char16_t c) { return (c >= 0x20 && c != 0x7f) || c == 0x09 || c == 0x0a || c == 0x0c || c == 0x0d; }

// Only text: no byte a binary file of any kind would lack at its start.
bool only_text(const QByteArray& head) {
    return std::all_of(head.begin(), head.end(), [](char c) { return text_unit(static_cast<unsigned char>(c)); });
}

// Text from its first byte to its last: only text units, and a Ctrl-Z (an old
// DOS end of file) only as the very last. UTF-16 with its mark is read in
// two-byte units.
bool whole_file_is_text(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray mark = f.peek(2);
    const bool little = mark == "\xff\xfe", big = mark == "\xfe\xff";
    const qsizetype unit = little || big ? 2 : 1;
    if (unit == 2 && (f.size() % 2 != 0 || !f.seek(2))) return false;
    constexpr qint64 chunk = 64 * 1024;  // even: a read ends between two units
    bool ended = false;                  // a Ctrl-Z was read
    for (;;) {
        const QByteArray bytes = f.read(chunk);
        if (bytes.isEmpty()) return f.error() == QFileDevice::NoError;
        const auto byte = [&bytes](qsizetype i) { return char16_t(static_cast<unsigned char>(bytes[i])); };
        for (qsizetype i = 0; i + unit <= bytes.size(); i += unit) {
            const char16_t c = unit == 1 ? byte(i)
                               : little  ? char16_t(byte(i) | byte(i + 1) << 8)
                                         : char16_t(byte(i) << 8 | byte(i + 1));
            if (ended) return false;
            if (c == 0x1a) ended = true;
            else if (!text_unit(c)) return false;
        }
    }
}

// UTF-16 without the mark that tells Tarvex how to read it: Latin text in
// two-byte units has a NUL in every other byte.
bool utf16_without_mark(const QByteArray& head) {
    if (head.size() < 4 || head.startsWith("\xff\xfe") || head.startsWith("\xfe\xff")) return false;
    const qsizetype units = head.size() / 2;
    for (const qsizetype high : {1, 0}) {  // little-endian, then big-endian
        qsizetype nul_high = 0, nul_low = 0;
        for (qsizetype i = 0; i + 1 < head.size(); i += 2) {
            nul_high += head[i + high] == 0;
            nul_low += head[i + 1 - high] == 0;
        }
        if (nul_low == 0 && nul_high * 4 >= units * 3) return true;
    }
    return false;
}

// The vendor's data files end with a line end; one that stops inside a line
// was cut off, though what came before may read well enough. Tarvex also
// reads them in UTF-16 with its mark: there a line ends with LF as one whole
// two-byte unit ("0A 00" little-endian), and an odd length is a cut.
bool ends_inside_line(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return true;
    const QByteArray mark = f.read(2);
    const bool little = mark == "\xFF\xFE", big = mark == "\xFE\xFF";
    const qint64 unit = little || big ? 2 : 1;
    const qint64 text_bytes = f.size() - (unit == 2 ? 2 : 0);
    if (text_bytes < unit || text_bytes % unit != 0 || !f.seek(f.size() - unit)) return true;
    const QByteArray end = f.read(unit);
    return end != (little ? QByteArray("\n\0", 2) : big ? QByteArray("\0\n", 2) : QByteArray("\n"));
}

// True when `head` starts as a file of the picture or document format
// `name`'s ending names; a name of no such format passes.
bool starts_as_named(const QString& name, const QByteArray& head) {
    const auto ends = [&name](const char* e) { return name.endsWith(QLatin1String(e), Qt::CaseInsensitive); };
    const auto starts = [&head](const char* s, qsizetype n) { return head.startsWith(QByteArrayView(s, n)); };
    if (ends(".jpg") || ends(".jpeg")) return starts("\xff\xd8\xff", 3);
    if (ends(".png")) return starts("\x89PNG\r\n\x1a\n", 8);
    if (ends(".gif")) return starts("GIF87a", 6) || starts("GIF89a", 6);
    if (ends(".bmp")) return starts("BM", 2);
    if (ends(".tif") || ends(".tiff")) return starts("II*\0", 4) || starts("MM\0*", 4);
    if (ends(".ico")) return starts("\0\0\1\0", 4);
    if (ends(".pdf")) return starts("%PDF-", 5);
    return true;
}

// Why the file is not in the form its name says (compressed, another
// picture format); "" when it is.
QString form_problem(const QString& name, const QByteArray& head) {
    if (head.startsWith("\x1f\x8b") && !ends_with_any(name, gzip_endings))
        return QStringLiteral("the file is compressed (gzip), not the file itself");
    if (!starts_as_named(name, head))
        return QStringLiteral("the file is no %1 file, though its name says so").arg(name.section(u'.', -1).toUpper());
    return {};
}

QString in_words(const QString& what, const QString& why) { return what + QStringLiteral(": ") + why; }

// A file whose name says what data it holds, so that no program may be it.
bool named_data(PackageKind kind) { return kind != PackageKind::program && kind != PackageKind::any_file; }

// The row says its package is a program: the product's own (Main), Novarel
// itself, or a control the system registers.
bool row_says_program(const ProductRow& row) {
    return row.OBJECT == QLatin1String("Main") || row.TITLE == QLatin1String("Novarel") || registers_control(row);
}

// A reply the server itself calls an HTML page is never a package, unless the
// package is a web page by its name.
QString web_page_reply(const QString& content_type, const QString& PKG) {
    if (content_type.section(u';', 0, 0).trimmed().compare(QLatin1String("text/html"), Qt::CaseInsensitive) == 0 &&
        !ends_with_any(PKG, web_page_endings))
        return QStringLiteral("the server sent a web page, not the package");
    return {};
}

QString program_problem(const QString& file) {
    if (const QString why = common::elf_file_problem(file); !why.isEmpty())
        return in_words(QStringLiteral("not a whole program for this computer"), why);
    return {};
}

QString data_problem(PackageKind kind, const QString& file) {
    const QString name = QFileInfo(file).fileName();
    const QByteArray head = head_of(file);
    if (head.isEmpty()) return QStringLiteral("the file is empty");
    if (!ends_with_any(name, web_page_endings) && is_web_page(head))
        return QStringLiteral("the file is a web page, not the data file");
    if (starts_as_program(head)) return QStringLiteral("the file is a program, not the data file");
    if (const QString why = form_problem(name, head); !why.isEmpty()) return why;
    const bool known = kind == PackageKind::language_file || kind == PackageKind::filtercovers_file ||
                       kind == PackageKind::templates_file;
    // A .dat file may be anything (Tarvex's own settings are ciphered); the other text endings say text.
    const bool says_text = kind == PackageKind::text_data && !name.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive);
    if ((known || says_text) && utf16_without_mark(head))
        return QStringLiteral("the file is UTF-16 text without a byte-order mark, and UTF-16 is read only with its "
                              "mark");
    if (says_text && !whole_file_is_text(file))
        return QStringLiteral("the file holds bytes no text has, though its name says it is text");
    if (known && ends_inside_line(file)) return QStringLiteral("the file ends inside a line (cut off?)");
    if (kind == PackageKind::binary_data && only_text(head) && !head.startsWith("%PDF-"))
        return QStringLiteral("the file is a text message, not the data file");
    return {};
}

// The languages of the installed language file that `file` does not name.
// Tarvex finds a language's texts by its name without regard to case.
QStringList languages_left_out(const QString& installed, const QString& file) {
    const auto names_of = [](const QString& path) {
        QStringList names;
        for (const QString& name : common::read_name_list(path, QStringLiteral("Language_Count"), language_slots).names)
            names << name;
        return names;
    };
    const QStringList kept = names_of(file);
    QStringList left_out;
    for (const QString& name : names_of(installed))
        if (!kept.contains(name, Qt::CaseInsensitive) && !left_out.contains(name, Qt::CaseInsensitive))
            left_out << name;
    return left_out;
}

}  // namespace

PackageKind package_kind(const QString& PKG) {
    const auto is = [&PKG](const char* name) { return PKG.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is(platform::names::language_file)) return PackageKind::language_file;
    if (is(platform::names::filtercovers_file)) return PackageKind::filtercovers_file;
    if (is(platform::names::templates_file)) return PackageKind::templates_file;
    if (ends_with_any(PKG, text_endings)) return PackageKind::text_data;
    if (ends_with_any(PKG, binary_endings)) return PackageKind::binary_data;
    return PackageKind::any_file;
}

PackageKind package_kind(const ProductRow& row) {
    const PackageKind kind = package_kind(row.PKG);
    return kind == PackageKind::any_file && row_says_program(row) ? PackageKind::program : kind;
}

bool registers_control(const ProductRow& row) {
    const QString suffix = row.PKG.right(4).toLower();
    return row.OBJECT == QLatin1String("SYSTEM") &&
           (suffix == QLatin1String(".dll") || suffix == QLatin1String(".ocx"));
}

bool installs_as_program(const ProductRow& row, const QString& file) {
    const PackageKind kind = package_kind(row);
    return kind == PackageKind::program || (kind == PackageKind::any_file && starts_as_program(head_of(file)));
}

QString row_kind_problem(const ProductRow& row) {
    if (!named_data(package_kind(row))) return {};
    if (row.TITLE == QLatin1String("Novarel"))
        return QStringLiteral("the list gives Novarel itself the name %1, which names a data file, not a program")
            .arg(row.PKG);
    if (row.OBJECT == QLatin1String("Main"))
        return QStringLiteral("the list calls %1 the product's program (Main), but the name is that of a data file")
            .arg(row.PKG);
    return {};
}

QString package_name_problem(const QString& PKG) {
    const QString why = common::name_refusal(PKG, common::NameUse::vendor_server);
    return why.isEmpty() ? why : QStringLiteral("the file name \"%1\" ").arg(common::shown_value(PKG)) + why;
}

QString row_problem(const ProductRow& row) {
    if (const QString why = package_name_problem(row.PKG); !why.isEmpty()) return why;
    // The package lies in a folder of this name on the vendor's server.
    if (const QString why = common::name_refusal(row.APP, common::NameUse::vendor_server); !why.isEmpty())
        return QStringLiteral("the product name \"%1\" ").arg(common::shown_value(row.APP)) + why;
    return row_kind_problem(row);
}

QString reply_problem(int status, const QString& content_type, const QString& PKG) {
    if (status != 200)
        return QStringLiteral("the server answered with status %1, not with the whole file (status 200)").arg(status);
    return web_page_reply(content_type, PKG);
}

QString package_problem(const ProductRow& row, const QString& file, const QString& content_type) {
    if (const QString why = web_page_reply(content_type, row.PKG); !why.isEmpty()) return why;
    if (const QString why = row_problem(row); !why.isEmpty()) return why;
    const PackageKind kind = package_kind(row);
    switch (kind) {
    case PackageKind::program: return program_problem(file);
    case PackageKind::any_file:
        return installs_as_program(row, file) ? program_problem(file) : data_problem(kind, file);
    case PackageKind::language_file:
    case PackageKind::filtercovers_file: {
        if (const QString why = data_problem(kind, file); !why.isEmpty()) return why;
        const QString section = kind == PackageKind::language_file ? QStringLiteral("Language_Count")
                                                                   : QStringLiteral("Filter_Count");
        const common::NameList list = common::read_name_list(file, section, language_slots);
        QString why = common::name_list_fault(list, language_slots);
        if (why.isEmpty()) why = common::name_list_count_fault(file, list);
        if (why.isEmpty() && kind == PackageKind::language_file) why = common::language_texts_fault(file, list);
        return why.isEmpty() ? why : in_words(QStringLiteral("the file does not read whole"), why);
    }
    case PackageKind::templates_file: {
        if (const QString why = data_problem(kind, file); !why.isEmpty()) return why;
        const common::TemplatesDat dat = common::read_templates_dat(file);
        QString why = common::templates_dat_fault(dat);
        if (why.isEmpty()) why = common::templates_dat_keys_fault(file, dat);
        return why.isEmpty() ? why : in_words(QStringLiteral("the file does not read whole"), why);
    }
    case PackageKind::text_data:
    case PackageKind::binary_data:
        return data_problem(kind, file);
    }
    return {};
}

QString replacement_problem(const ProductRow& row, const QString& installed, const QString& file) {
    const QFileInfo old(installed);
    if (!old.isFile()) return {};
    // A link is no file of ours, and is replaced whatever it leads to.
    if (!old.isSymLink() && starts_as_program(head_of(installed)) && !installs_as_program(row, file))
        return QStringLiteral("the installed %1 is a program, and the new file is none").arg(old.fileName());
    if (package_kind(row) != PackageKind::language_file) return {};
    const QStringList left_out = languages_left_out(installed, file);
    if (left_out.isEmpty()) return {};
    return QStringLiteral("the new language file leaves out %1, which the installed one has: Tarvex would no longer "
                          "speak %2")
        .arg(left_out.join(QStringLiteral(", ")), left_out.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

}  // namespace novarel
