/*
 * Opens, saves, compares and marks one shared list of wanted titles. The functions work on the
 * single state behind needed_list_state() and announce changes through needed_list_events(), while
 * windows and progress are reached through NeededSurroundings. A compare searches the current
 * cover table and sends the matches either to the cover list or to the download queue, as the
 * settings say. While the button stands at update_list, the same call marks arrived titles
 * instead. Both ways of saving end in write_list(), which clears the modified flag once the file
 * is written.
 */
#include "options/mod_cneeded.h"

#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "options/needed_compare.h"
#include "platform/atomic_file.h"
#include "platform/dialogs.h"
#include "print/mod_cover.h"
#include "print/mod_cover_queue.h"
#include "print/print_services.h"
#include "shell/mod_search.h"

namespace tarvex {
namespace {

const QString no_data = QStringLiteral("No Data to Save");

void tell(const QString& text) { platform::dialogs().message_box(text, platform::Buttons::ok); }

// Writes the list; a failure is told and logged, never reported as saved.
bool write_list(const QString& path) {
    // The modified flag falls only after a successful write, so after a failed save the user is
    // still asked about the changes. The file name is not touched here; write_needed_list_to()
    // sets it.
    NeededListState& s = needed_list_state();
    if (!write_needed_list(path, s.rows)) {
        tell(QStringLiteral("Failed to Save to Destination Path"));
        add_log(QStringLiteral("Failed to save the covers-needed list to ") + quoted(path), 1);
        return false;
    }
    add_log(get_text(1023) + QLatin1Char(' ') + quoted(path), 1);
    s.modified = false;
    needed_rows_changed();
    return true;
}

// A save or compare writes the list back whole from its rows: what they did
// not take in would be gone. The file as it was is kept beside it first.
void keep_unread_list_aside(const QString& path) {
    add_log(platform::keep_unread_file_aside(path, QStringLiteral("The list ") + quoted(path)), 1);
}

// Searches the current cover table for the list's rows and reports progress against the row count.
// At most `limit` covers are wanted; the callers read `cut` as a sign that more matched. Blank
// titles are logged here, so both compare variants report them alike.
NeededMatches find_matches(bool exact, int limit, NeededSurroundings& around) {
    const std::vector<NeededRow>& rows = needed_list_state().rows;
    const int total = int(rows.size());
    around.show_progress(0, total);
    const NeededMatches found =
        find_needed_covers(rows, cover_table(CoverTableKind::current), exact ? NeededMatch::exact : NeededMatch::partial,
                           limit, [&](int done) { around.show_progress(done, total); });
    if (found.skipped_empty > 0)
        add_log(QStringLiteral("Needed titles left blank take no part in the compare: %1").arg(found.skipped_empty), 1);
    return found;
}

void log_found(int count, bool exact) {
    // The sentence is put together from text 1024, the quoted count and an ending that differs for
    // exact and partial matching.
    add_log(get_text(1024) + QLatin1Char(' ') + quoted(QString::number(count)) + QLatin1Char(' ') +
                get_text(exact ? 1026 : 1025),
            1);
}

}  // namespace

NeededListState& needed_list_state() {
    // Created on first use and never replaced, so references to it stay valid for the rest of the
    // run.
    static NeededListState state;
    return state;
}

// Empties the state in place, so references held elsewhere see the empty list. No event is sent
// from here.
void reset_needed_list() { needed_list_state() = {}; }

NeededListEvents& needed_list_events() {
    static NeededListEvents events;
    return events;
}

void needed_rows_changed() { emit needed_list_events().rows_changed(); }

void set_needed_button(NeededButton button) {
    // The state is set before the signal, so a slot that reads it finds the new button.
    needed_list_state().button = button;
    emit needed_list_events().button_changed();
}

void save_needed_list(bool after_update, NeededSurroundings& around) {
    NeededListState& s = needed_list_state();
    // A list without a file goes to the window's own save when it has changes; otherwise the user
    // just gets a message. Neither case goes on to the compare below.
    if (s.file_name.isEmpty()) {
        if (s.modified) around.do_save();
        else tell(get_text(1022));
        return;
    }
    if (s.rows.empty()) return tell(no_data);
    if (!after_update) {
        // A failed write starts no compare.
        if (write_list(s.file_name)) compare_needed_list(around);
        return;
    }
    // Marking comes before writing so that the file receives the new found flags.
    // compare_needed_list() marks only while the button stands at update_list; in the other state
    // it runs a normal compare here.
    compare_needed_list(around);
    write_list(s.file_name);
}

void compare_needed_list(NeededSurroundings& around) {
    NeededListState& s = needed_list_state();
    if (s.rows.empty()) return tell(no_data);
    const bool exact = program_settings().CN_Exact_Match;
    // Marking returns early, so the list's window is not hidden and the progress bar is not reset.
    if (s.button == NeededButton::update_list) {
        // Marked once; the next press compares again.
        mark_needed_found(around);
        set_needed_button(NeededButton::compare);
        return;
    }
    if (program_settings().CN_Load) compare_into_queue(exact, around);
    else compare_with_cover_list(exact, around);
    // Runs whether or not anything matched, since the results of both variants are ignored here.
    around.compare_done();
    around.show_progress(0, int(s.rows.size()));
}

bool compare_with_cover_list(bool exact, NeededSurroundings& around) {
    // The cover list is the destination: the modules' rows stay as they are.
    clear_cover_pictures();
    around.show_search_view();
    const NeededMatches found = find_matches(exact, cover_table_rows, around);
    if (found.cut) add_log(QStringLiteral("More covers matched than the cover list shows; the first are listed."), 1);
    // Only the view is replaced; `current` is just read for its total. The view is published
    // before the check for no matches, so a compare without a match leaves an empty list on show
    // instead of the previous one.
    CoverListState& list = cover_list_state();
    list.view.items = found.covers;
    list.view.count_text = search_count_text(list.current.count(), int(found.covers.size()));
    emit cover_list_events().view_changed();
    if (found.covers.isEmpty()) return false;
    log_found(int(found.covers.size()), exact);
    return true;
}

bool compare_into_queue(bool exact, NeededSurroundings& around) {
    // The matches are covers to fetch and print: the window shows that
    // module's list, and only its rows give way to them. The rows of the
    // other modules (files to print, files to upload) stay theirs.
    constexpr QueueUse destination = QueueUse::print_downloads;
    around.show_download_list();
    clear_cover_pictures();
    empty_cover_queue_rows(destination);
    // Asked after show_download_list(), which may change the queue on show. When another queue is
    // shown, the rows still go into the destination, but the window's list is left alone.
    const bool shown = shown_cover_queue() == destination;
    const NeededMatches found = find_matches(exact, cover_queue_rows, around);
    for (const CoverRow& cover : found.covers) {
        // The first refused row ends the filling, and a row enters the window's list only after
        // the queue has taken it, which keeps the two in step.
        if (!cover_queue_append(destination, cover.title, cover.title, cover.size)) break;
        if (shown) main_window().add_multi_item(cover.title);
    }
    if (found.cut)
        add_log(QStringLiteral("More covers matched than the download queue holds; the first %1 are queued.")
                    .arg(cover_queue_rows),
                1);
    // Counted from the queue instead of the matches, because the loop above may stop early.
    const int count = cover_queue_of(destination).count;
    if (count == 0) return false;
    // Reached only with at least one queued row, so an empty compare does not arrange for the next
    // download run to hand back to this list.
    if (shown) online_services().sync_queue_with_list();
    around.queue_filled();
    log_found(count, exact);
    return true;
}

void mark_needed_found(NeededSurroundings& around) {
    NeededListState& s = needed_list_state();
    // The result holds indexes into s.rows. The loop changes fields but adds or removes no row, so
    // the indexes stay good.
    const std::vector<int> rows = rows_for_arrived_titles(s.rows, around.arrived_titles());
    for (int row : rows) {
        NeededRow& wanted = s.rows[size_t(row)];
        add_log(get_text(1032) + QLatin1Char(' ') + quoted(wanted.title) + QLatin1Char(' ') + get_text(1033), 1);
        // The flag is kept as the text "True", not as a bool. The modified flag is raised per
        // marked row, so a run in which nothing arrived leaves it as it was.
        wanted.found = QStringLiteral("True");
        s.modified = true;
    }
    needed_rows_changed();
}

bool open_needed_list(const QString& path) {
    QString error;
    // The file is read into its own object first; the shared state is replaced further down, once
    // reading has succeeded.
    const std::optional<NeededFile> file = read_needed_list(path, &error);
    if (!file) {
        // The list in the window stays as it was: nothing of the file is taken.
        add_log(QStringLiteral("Could not open the covers-needed list: ") + error, 1);
        platform::dialogs().message_box(
            QStringLiteral("The covers-needed list could not be opened.\n\n%1\n\nThe list shown was left as it was.")
                .arg(error),
            platform::Buttons::ok, platform::Icon::exclamation);
        return false;
    }
    if (file->skipped_lines > 0)
        add_log(QStringLiteral("Lines of %1 that are no list entries were left out: %2")
                    .arg(quoted(path))
                    .arg(file->skipped_lines),
                1);
    if (file->cut)
        add_log(QStringLiteral("Only the first %1 titles of %2 were read.").arg(needed_rows_limit).arg(quoted(path)), 1);
    if (file->skipped_lines > 0 || file->cut) keep_unread_list_aside(path);
    NeededListState& s = needed_list_state();
    s.rows = file->rows;
    s.file_name = path;
    s.modified = false;
    // A marking still pending for the previous list is dropped here, so the next press compares
    // the new list.
    set_needed_button(NeededButton::compare);
    needed_rows_changed();
    add_log(QStringLiteral("Opened the covers-needed list ") + quoted(path), 2);
    return true;
}

QString needed_file_filter() { return QStringLiteral("Tarvex Covers Needed(*.qcn)|*.qcn|All Files (*.*)|*.*"); }

bool save_needed_list_as() {
    platform::FileRequest request;
    request.filter = needed_file_filter();
    request.default_extension = QStringLiteral("qcn");
    request.file_name = needed_list_state().file_name;
    const platform::FileAnswer answer = platform::dialogs().save_file(request);
    // An accepted dialog with no name counts as cancelled.
    if (!answer.accepted || answer.files.isEmpty() || answer.files.first().isEmpty()) return false;
    return write_needed_list_to(answer.files.first());
}

bool save_needed_list_to_its_file() {
    const QString file = needed_list_state().file_name;
    return file.isEmpty() ? save_needed_list_as() : write_needed_list_to(file);
}

bool settle_needed_list_changes() {
    const NeededListState& s = needed_list_state();
    // Entries added and removed again in a list that has no file leave nothing to keep.
    if (!s.modified || (s.rows.empty() && s.file_name.isEmpty())) return true;
    QString question = get_text(unsaved_needed_list_text);
    if (!s.file_name.isEmpty()) question += QStringLiteral("\n\n") + s.file_name;
    // No leaves the modified flag set and simply lets the caller go on. Any answer other than Yes
    // or No counts as Cancel.
    switch (platform::dialogs().message_box(question, platform::Buttons::yes_no_cancel, platform::Icon::question)) {
    case platform::Answer::yes: return save_needed_list_to_its_file();
    case platform::Answer::no:
        add_log(QStringLiteral("The changes to the covers-needed list were dropped."), 2);
        return true;
    default: return false;
    }
}

// The path becomes the list's file only after the write succeeded, so a failed save under a new
// name keeps the old one. An empty list is refused before the file is touched.
bool write_needed_list_to(const QString& path) {
    if (needed_list_state().rows.empty()) {
        tell(no_data);
        return false;
    }
    if (!write_list(path)) return false;
    needed_list_state().file_name = path;
    return true;
}

}  // namespace tarvex
