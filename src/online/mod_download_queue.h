#pragma once
#include "print/mod_cover_queue.h"

#include <QString>
#include <QStringList>
#include <vector>

// The cover queue as the download and print runs keep it: the rows taken
// from the lists, their order and their removal. Nothing here touches a window.
namespace tarvex {

// The file endings a cover of `mode` is fetched as, in the order they are
// requested; empty for a mode that cannot be downloaded.
QStringList cover_file_suffixes(const QString& mode);

// The title a picture file stands for: its name less "_full.jpg", less
// ".jpg", every "_" a blank.
QString queue_title_from_file(const QString& file_name);

// Puts the queue into the order of `list_titles` (the multi list, top to
// bottom, as many as the queue's count): each item takes the first row of its
// title not taken yet, so rows sharing a title keep their own files.
void sync_queue_with_list(CoverQueueState& queue, const QStringList& list_titles);

// Drops the rows `rows` (1-based, any order, duplicates ignored): the last
// row moves into each hole, highest hole first.
void remove_queue_rows(CoverQueueState& queue, std::vector<int> rows);

// The titles of rows 1 to count, the multi list's items in queue order.
QStringList queue_titles(const CoverQueueState& queue);

}  // namespace tarvex
