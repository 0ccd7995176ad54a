#pragma once
#include <QString>
#include <array>
#include <cstdint>

// The table of loaded or queued covers that the print, list, download and
// upload functions share. Row i of the table and item i of the main window's
// multi list describe the same cover; rows 1 to `count` are in use, row 0 never.
namespace tarvex {

inline constexpr int cover_queue_rows = 2000;

enum CoverQueueColumn : int {
    column_title = 0,  // the title the multi list shows
    column_path = 1,   // the picture file's full path, or the title to request
    column_extra = 2,  // a third text (the size text of a cover-list row)
};

// The run a row was collected for. The upload run sends picture files, the
// print run prints them, the download run fetches titles from the vendor: a
// row of one is never handed to another.
enum class QueueUse : std::uint8_t { none, upload_files, print_files, print_downloads };

using CoverQueueTable = std::array<std::array<QString, 3>, cover_queue_rows + 1>;

struct CoverQueueState {
    CoverQueueTable cover_queue;
    qint16 count = 0;  // rows in use, 0 to cover_queue_rows
    qint16 index = 0;  // the row the download manager is working on
    // Scratch table of the same shape for reordering the queue; empty between uses.
    CoverQueueTable cover_queue_spare;
    QueueUse use = QueueUse::none;        // the run the rows were collected for
    QueueUse shown_for = QueueUse::none;  // the run the multi list now serves; none while hidden
};

// The queue of the cover being edited (mod_cover.h).
CoverQueueState& cover_queue_state();
// Every cell empty, count and index 0.
void reset_cover_queue();

// Rows 1 to 2000 lose title and path, in the queue and its scratch table;
// the third column and row 0 are left as they are. The count becomes 0.
void empty_cover_queue_rows();

// The multi list now serves `use` (none while it is hidden). Rows collected
// for another run are emptied away; true when that happened. Rows added while
// the list was hidden are taken as this run's.
bool serve_cover_queue(QueueUse use);

// Adds a row after the last one in use; false (and nothing changed) when the
// table is full. The first row takes the run the multi list serves.
bool cover_queue_append(const QString& title, const QString& path, const QString& extra = {});

}  // namespace tarvex
