#pragma once
#include <QString>
#include <array>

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

using CoverQueueTable = std::array<std::array<QString, 3>, cover_queue_rows + 1>;

struct CoverQueueState {
    CoverQueueTable cover_queue;
    qint16 count = 0;  // rows in use, 0 to cover_queue_rows
    qint16 index = 0;  // the row the download manager is working on
    // Scratch table of the same shape for reordering the queue; empty between uses.
    CoverQueueTable cover_queue_spare;
};

// The queue of the cover being edited (mod_cover.h).
CoverQueueState& cover_queue_state();
// Every cell empty, count and index 0.
void reset_cover_queue();

// Adds a row after the last one in use; false (and nothing changed) when the
// table is full.
bool cover_queue_append(const QString& title, const QString& path, const QString& extra = {});

}  // namespace tarvex
