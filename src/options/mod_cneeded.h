#pragma once
#include "options/needed_list_file.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

// The covers-needed list: the user's wanted titles, saving them, comparing
// them with the current section of the cover list (the matches go to the
// main window's cover list or into the download queue) and, after a download
// run, marking the titles whose covers arrived. The list lives here; the
// covers-needed window shows it and reaches it through these functions.
namespace tarvex {

// What the compare button does next. The caption follows it; it is never
// read back, so the marking works in every language.
enum class NeededButton { compare, update_list };

struct NeededListState {
    std::vector<NeededRow> rows;
    QString file_name;     // the list's file; empty while it has none
    bool modified = false;  // changes not saved yet
    NeededButton button = NeededButton::compare;
};

NeededListState& needed_list_state();
void reset_needed_list();

// Announces changes of the list so the window can show them.
class NeededListEvents : public QObject {
    Q_OBJECT
signals:
    void rows_changed();
    void button_changed();
};
NeededListEvents& needed_list_events();

// The list and the flags changed: tell the window.
void needed_rows_changed();
void set_needed_button(NeededButton button);

// What the save and the compare reach beyond the list: the window's own
// save, its progress bar and visibility, and the main window after a compare.
class NeededSurroundings {
public:
    virtual ~NeededSurroundings() = default;
    // The window's own Save command (asks for a file name).
    virtual void do_save() = 0;
    virtual void show_progress(int value, int maximum) = 0;
    // The main window shows its cover list as after a search.
    virtual void show_search_view() = 0;
    // The main window shows the multi list of the covers to fetch and print
    // (Multi-Print with the Download Module on the cover list's section).
    virtual void show_download_list() = 0;
    // A compare ended: the list's window hides, the main window shows.
    virtual void compare_done() = 0;
    // A compare filled the download queue: the end of the next download run
    // hands back to this list.
    virtual void queue_filled() = 0;
    // The multi list's titles whose covers were fetched and printed.
    virtual QStringList arrived_titles() = 0;
};

// Saves the list to its file; after a download run (after_update) the
// arrived titles are marked first. Without a file the window's own save asks
// for one. An ordinary save compares afterwards.
void save_needed_list(bool after_update, NeededSurroundings& around);
// Compares or marks, as the compare button says.
void compare_needed_list(NeededSurroundings& around);
void mark_needed_found(NeededSurroundings& around);

// The compare variants: true when at least one cover matched.
bool compare_with_cover_list(bool exact, NeededSurroundings& around);
bool compare_into_queue(bool exact, NeededSurroundings& around);

// Replaces the list with a file's rows; false (the user told why, the list
// left as it was) when it cannot be read or is no covers-needed list.
bool open_needed_list(const QString& path);
// Writes the list to `path` without comparing; false (the user told) on failure.
bool write_needed_list_to(const QString& path);

// The file dialogs' filter for lists.
QString needed_file_filter();
// Asks for a file name (the list's own offered) and saves there; false when
// the user cancelled or the write failed (told).
bool save_needed_list_as();
// Saves to the list's file, or asks for one when it has none; false as above.
bool save_needed_list_to_its_file();

// Interface text of the question about changes not saved yet.
inline constexpr int unsaved_needed_list_text = 30741;
// Before the list is replaced (another list opened) or the program ends:
// while the list has changes not saved yet, the user saves them (Yes),
// drops them (No) or cancels. False when all must stay as it is: cancelled,
// or the save cancelled or failed.
bool settle_needed_list_changes();

}  // namespace tarvex
