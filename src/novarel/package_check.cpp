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

namespace novarel {
namespace {

// The interface and cover languages have this many places in Tarvex.
constexpr int language_slots = 31;
constexpr qint64 sniff_bytes = 1024;

const char* const text_endings[] = {".dat", ".txt", ".ini", ".skn", ".qcn", ".zpl", ".csv", ".xml", ".css"};
const char* const binary_endings[] = {".jpg", ".jpeg", ".png", ".bmp", ".gif", ".tif", ".tiff", ".ico", ".pdf"};

bool ends_with_any(const QString& name, const auto& endings) {
    for (const char* e : endings)
        if (name.endsWith(QLatin1String(e), Qt::CaseInsensitive)) return true;
    return false;
}

QByteArray head_of(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.read(sniff_bytes) : QByteArray();
}

// An HTML page: what a server in trouble sends in place of the file asked for.
bool looks_like_html(const QByteArray& head) {
    QByteArray h = head.trimmed().toLower();
    if (h.startsWith("\xef\xbb\xbf")) h = h.mid(3).trimmed();
    for (const char* start : {"<!doctype html", "<html", "<head", "<body", "<title", "<?xml"})
        if (h.startsWith(start)) return true;
    return h.contains("<html") || h.contains("<body") || h.contains("</title>");
}

// Only text: no byte a binary file of any kind would lack at its start.
bool only_text(const QByteArray& head) {
    for (char c : head) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x09 || (b > 0x0d && b < 0x20) || b == 0x7f) return false;
    }
    return true;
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
// picture format, binary bytes under a text's name); "" when it is.
QString form_problem(const QString& name, const QByteArray& head) {
    if (head.startsWith("\x1f\x8b")) return QStringLiteral("the file is compressed (gzip), not the file itself");
    if (!starts_as_named(name, head))
        return QStringLiteral("the file is no %1 file, though its name says so").arg(name.section(u'.', -1).toUpper());
    // A .dat file may be anything (Tarvex's own settings are ciphered); the other text endings say text.
    const bool says_text =
        ends_with_any(name, text_endings) && !name.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive);
    const bool utf16 = head.startsWith("\xff\xfe") || head.startsWith("\xfe\xff");
    if (says_text && !utf16 && !only_text(head))
        return QStringLiteral("the file holds bytes no text has, though its name says it is text");
    return {};
}

QString in_words(const QString& what, const QString& why) { return what + QStringLiteral(": ") + why; }

bool is_data(PackageKind kind) { return kind != PackageKind::program; }

// A reply the server itself calls an HTML page is never a package.
QString web_page_reply(const QString& content_type) {
    if (content_type.section(u';', 0, 0).trimmed().compare(QLatin1String("text/html"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("the server sent a web page, not the package");
    return {};
}

QString data_problem(PackageKind kind, const QString& file) {
    const QByteArray head = head_of(file);
    if (head.isEmpty()) return QStringLiteral("the file is empty");
    if (looks_like_html(head)) return QStringLiteral("the file is a web page, not the data file");
    if (head.startsWith("\x7f" "ELF")) return QStringLiteral("the file is a program, not the data file");
    if (const QString why = form_problem(QFileInfo(file).fileName(), head); !why.isEmpty()) return why;
    const bool known = kind == PackageKind::language_file || kind == PackageKind::filtercovers_file ||
                       kind == PackageKind::templates_file;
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
    return PackageKind::program;
}

PackageKind package_kind(const ProductRow& row) { return package_kind(row.PKG); }

QString row_kind_problem(const ProductRow& row) {
    if (!is_data(package_kind(row))) return {};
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

QString reply_problem(int status, const QString& content_type) {
    if (status != 200)
        return QStringLiteral("the server answered with status %1, not with the whole file (status 200)").arg(status);
    return web_page_reply(content_type);
}

QString package_problem(const ProductRow& row, const QString& file, const QString& content_type) {
    if (const QString why = web_page_reply(content_type); !why.isEmpty()) return why;
    if (const QString why = row_problem(row); !why.isEmpty()) return why;
    const PackageKind kind = package_kind(row);
    switch (kind) {
    case PackageKind::program:
        if (const QString why = common::elf_file_problem(file); !why.isEmpty())
            return in_words(QStringLiteral("not a whole program for this computer"), why);
        return {};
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
    if (package_kind(row) != PackageKind::language_file || !QFileInfo(installed).isFile()) return {};
    const QStringList left_out = languages_left_out(installed, file);
    if (left_out.isEmpty()) return {};
    return QStringLiteral("the new language file leaves out %1, which the installed one has: Tarvex would no longer "
                          "speak %2")
        .arg(left_out.join(QStringLiteral(", ")), left_out.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

}  // namespace novarel
