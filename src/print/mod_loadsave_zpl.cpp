// Print lists (.zpl): lines ended by CR LF, either full paths of picture files
// (a picture list) or "Download on the Fly" followed by cover titles (a
// download list).
#include "print/mod_loadsave.h"

#include "common/mod_fileio.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text_lines.h"
#include "print/mod_cover_queue.h"
#include "print/print_services.h"

#include <QDir>
#include <QFile>

namespace tarvex {
namespace {

// At most print_list_max_bytes of the file, cut after its last whole line
// when the file goes on; nothing when it cannot be opened.
std::optional<QByteArray> read_list_bytes(const QString& path, bool* cut) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.read(print_list_max_bytes);
    *cut = !file.atEnd();
    if (*cut) bytes.truncate(std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r')) + 1);
    return bytes;
}

// A saved entry must stay one line.
QString one_line(QString value) {
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

// Lists name pictures by their full path; a relative line cannot be placed
// and counts as missing.
bool names_existing_file(const QString& line) { return QDir::isAbsolutePath(line) && common::file_exists(line); }

}  // namespace

QString queue_title(const QString& line, bool download_form) {
    // A title is not a path: only the old folder separator "\" cuts it.
    QString title = download_form ? line.mid(line.lastIndexOf(QLatin1Char('\\')) + 1) : file_part(line);
    title.remove(QStringLiteral("_full.jpg"));
    title.replace(QLatin1Char('_'), QLatin1Char(' '));
    return title;
}

namespace {

// A list line is a path or a title: control characters (other than a tab)
// show a file that is no list, such as a picture opened by its ending.
bool is_text_line(const QString& line) {
    for (QChar c : line)
        if (c.category() == QChar::Other_Control && c != u'\t') return false;
    return true;
}

}  // namespace

PrintList parse_print_list(const QByteArray& bytes, const std::function<bool(const QString&)>& exists) {
    PrintList list;
    bool first = true;
    const QString header = QLatin1String(download_list_header);
    for (const QString& line : platform::split_lines(platform::decode_text_file(bytes))) {
        if (line.isEmpty()) continue;
        if (line.size() > print_list_max_line || !is_text_line(line)) {
            ++list.skipped_lines;
            continue;
        }
        if (first) {
            first = false;
            list.form_decided = true;
            list.download_form = line == header || !exists(line);
            if (list.download_form) continue;  // the header, or a first line naming nothing
        } else if (list.download_form && line == header) {
            continue;
        }
        if (list.entries.size() >= print_list_max_entries) {
            ++list.skipped_lines;
            continue;
        }
        list.entries << line;
    }
    return list;
}

void load_print_list_zpl() {
    LoadSaveState& s = loadsave_state();
    if (!s.open_file_path.isEmpty()) s.file_name = s.open_file_path;
    bool cut = false;
    const auto bytes = read_list_bytes(s.file_name, &cut);
    if (!bytes) {
        add_log(QStringLiteral("Print list could not be read: ") + quoted(s.file_name), 1);
        return;
    }
    const PrintList list = parse_print_list(*bytes, names_existing_file);
    if (list.entries.isEmpty() && list.skipped_lines > 0) {
        add_log(QStringLiteral("Print list %1 holds no line that is a path or a title").arg(quoted(s.file_name)), 1);
        tell_print_list_unreadable(s.file_name);
        return;
    }
    MainWindowService& host = main_window();
    if (list.form_decided) {
        // Titles are fetched and printed: Multi-Print with the Download
        // Module. The upload module, whose rows are picture files, goes off
        // for them; a list of pictures opens into it while it is on.
        const bool titles = list.download_form;
        host.apply_module_flags(opening_print_list(module_flags(), titles));
        empty_cover_queue_rows();  // of the module the list opened into
    }
    for (const QString& entry : list.entries) {
        const QString title = queue_title(entry, list.download_form);
        if (!cover_queue_append(title, entry)) break;
        host.add_multi_item(title);
    }
    if (list.skipped_lines > 0 || cut)
        add_log(QStringLiteral("Print list %1: %2 lines left out (too long, not text, or past %3 entries)")
                    .arg(quoted(s.file_name))
                    .arg(list.skipped_lines + (cut ? 1 : 0))
                    .arg(print_list_max_entries),
                1);
    online_services().sync_queue_with_list();
}

QString print_list_text(bool download_module_on) {
    const CoverQueueState& q = cover_queue_state();
    int column = column_path;
    QString text;
    if (download_module_on && !common::file_exists(q.cover_queue[1][column_path])) {
        text = QLatin1String(download_list_header) + QStringLiteral("\r\n");
        column = column_title;
    }
    for (int row = 1; row <= q.count; ++row) text += one_line(q.cover_queue[row][column]) + QStringLiteral("\r\n");
    return text;
}

void save_print_list_zpl() {
    if (!main_window().multi_print_checked()) return;
    platform::FileRequest request;
    request.filter = get_text(QStringLiteral("1090")) + QStringLiteral(" (*.zpl)|*.zpl");
    request.initial_folder = platform::paths::program_dir();
    request.default_extension = QStringLiteral("zpl");  // File > Open knows a list by its ending
    const platform::FileAnswer answer = platform::dialogs().save_file(request);
    if (!answer.accepted || answer.files.isEmpty() || answer.files.first().isEmpty()) {
        add_log(get_text(QStringLiteral("1091")), 2);
        return;
    }
    LoadSaveState& s = loadsave_state();
    s.file_name = answer.files.first();
    if (common::write_text_file(s.file_name, print_list_text(program_settings().download_module_on))) {
        add_log(QStringLiteral("Saved ZPL to ") + quoted(s.file_name), 1);
    } else {
        platform::dialogs().message_box(QStringLiteral("Failed to Save to Destination Path"), platform::Buttons::ok);
        add_log(QStringLiteral("Failed to Save ZPL to ") + quoted(s.file_name), 1);
    }
}

}  // namespace tarvex
