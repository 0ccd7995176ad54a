#pragma once
#include <QString>
#include <array>
#include <cstdint>

// The tables of loaded or queued covers that the print, list, download and
// upload functions share. Each module that shows the multi list keeps its own
// table: the upload module its picture files, the multi-print module its
// picture files and, with the download module, the titles it fetches. The
// list shows the table of the module on screen; row i of that table and item i
// of the list describe the same cover; rows 1 to `count` are in use, row 0
// never.
namespace tarvex {

inline constexpr int cover_queue_rows = 2000;

enum CoverQueueColumn : int {
    column_title = 0,  // the title the multi list shows
    column_path = 1,   // the picture file's full path, or the title to request
    column_extra = 2,  // a third text (the size text of a cover-list row)
};

// The module, and so the run, a table serves. The upload run sends picture
// files, the print run prints them, the download run fetches titles from the
// vendor: each run takes the rows of its own table only. `none` is the table
// shown while no module shows the list.
enum class QueueUse : std::uint8_t { none, upload_files, print_files, print_downloads };

// What became of a row, shown beside its title.
enum class RowState : std::uint8_t { queued, opening, printed, not_printed, uploaded, not_uploaded };

// The row's text in the current language; empty for a row still queued.
QString row_state_text(RowState state);

using CoverQueueTable = std::array<std::array<QString, 3>, cover_queue_rows + 1>;

struct CoverQueueState {
    CoverQueueTable cover_queue;
    qint16 count = 0;  // rows in use, 0 to cover_queue_rows
    qint16 index = 0;  // the row the run is working on
    // Scratch table of the same shape for reordering the queue; empty between uses.
    CoverQueueTable cover_queue_spare;
    std::array<RowState, cover_queue_rows + 1> row_state{};  // per row, with the row when it moves
};

// The table the multi list shows (the module on screen).
CoverQueueState& cover_queue_state();
// A module's own table, shown or not.
CoverQueueState& cover_queue_of(QueueUse use);
QueueUse shown_cover_queue();
// The multi list now shows the table of `use`; the window draws the list anew
// when that is another table. Nothing is emptied.
void show_cover_queue(QueueUse use);

// Every table: every cell empty, count and index 0; none shown.
void reset_cover_queue();

// Rows 1 to 2000 of the table shown lose title, path and result, in the
// table and its scratch table; the third column and row 0 are left as they
// are. The count becomes 0 and the window empties the list.
void empty_cover_queue_rows();
// The same for the table of `use`, shown or not.
void empty_cover_queue_rows(QueueUse use);

// Adds a row to the table shown after the last one in use; false (and
// nothing changed) when the table is full.
bool cover_queue_append(const QString& title, const QString& path, const QString& extra = {});
// The same for the table of `use`, shown or not.
bool cover_queue_append(QueueUse use, const QString& title, const QString& path, const QString& extra = {});

}  // namespace tarvex
