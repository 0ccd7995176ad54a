#pragma once
#include "platform/dialogs.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

// Bringing covers in by opening files: a single picture becomes the cover
// being edited, a print list (.zpl) fills the multi list with many covers.
// Also the print-list writer behind the Save list command.
namespace tarvex {

struct LoadSaveState {
    QString open_file_path;  // the file to open next; emptied once it is opened
    QString file_name;       // the file the open and save dialogs last named
    // The title a converted picture keeps instead of "temp.jpg"; used once.
    QString converted_title;
};

LoadSaveState& loadsave_state();
void reset_loadsave();

// Limits of the print-list reader.
inline constexpr int print_list_max_entries = 2000;
inline constexpr int print_list_max_line = 32 * 1024;           // characters
inline constexpr qint64 print_list_max_bytes = 16 * 1024 * 1024;  // read at most this much

inline constexpr const char* download_list_header = "Download on the Fly";
// Interface texts of the refusals that name the cover type ("%1").
inline constexpr int takes_no_picture_text = 30721;  // a picture opened into a cover type without pictures
inline constexpr int no_multi_print_text = 30722;    // a print list opened in a cover type without Multi-Print
inline constexpr const char* temp_picture_name = "temp.jpg";

// A print list as read: the form it has and its entries in order.
struct PrintList {
    bool form_decided = false;  // false: the file held no line to decide by
    bool download_form = false;
    QStringList entries;
    int skipped_lines = 0;  // over-long lines, lines with NUL, entries past the limit
};

// Reads print-list bytes; `exists` tells whether a first line names an
// existing file (a picture list) or not (a download list).
PrintList parse_print_list(const QByteArray& bytes, const std::function<bool(const QString&)>& exists);
// The text save_print_list_zpl writes for the current queue.
QString print_list_text(bool download_module_on);
// The title of a queued cover: the name without its folder, every "_full.jpg"
// removed, every "_" a blank.
QString queue_title(const QString& line, bool download_form);
// A path's last component (after the last "/" or "\").
QString file_part(const QString& path);
// The lower-case last four characters (all of a shorter path).
QString path_ending(const QString& path);

// The path of temp.jpg in the program folder.
QString temp_picture_path();

// The main window's Open menu: shows the open dialog the caller prepared
// (filter, first filter entry) and hands the chosen file to `open`, by
// default open_chosen_file.
void open_files_dialog(const platform::FileRequest& request = {},
                       const std::function<void(const QString&)>& open = {});
// What the Open menu does with the file chosen: the queue and the modules
// start anew and the file opens by its type.
void open_chosen_file(const QString& path);
// Opens open_file_path by its ending: print list, picture, or picture to convert.
void open_file_by_type();
// open_file_path := path, then open_file_by_type: for a file named on the
// command line, dropped on the main window or handed over by the image tool.
// A picture the image tool exported takes the `title` of the picture the user
// worked on, not its export file's name.
void open_path_by_type(const QString& path, const QString& title = {});
// True when opening `path` loads it into the cover as a picture (read as it
// is or converted to JPEG first), not as a list.
bool opens_as_picture(const QString& path);
void open_dropped_files(const QStringList& paths);

// The command line's file: "/p " and a file prints it after opening; any
// other argument is a file to open. Double quotes are removed.
struct CommandLineFile {
    QString path;
    bool print = false;
};
CommandLineFile command_line_file(const QString& argument);

bool is_image_extension(const QString& ending);
// Converts open_file_path to temp.jpg and opens that. False (and nothing
// opened or changed, the user told why) when the picture cannot be read or
// temp.jpg cannot be written.
bool convert_to_jpg();
void load_picture_file();
// Puts one picture into the slot of the cover that it belongs to.
void add_file_to_list(const QString& path);
void load_print_list_zpl();
// Tells the user that the print list at `path` could not be read.
void tell_print_list_unreadable(const QString& path);
// The main window's Save list menu.
void save_print_list_zpl();

}  // namespace tarvex
