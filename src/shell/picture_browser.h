#pragma once
#include <QString>
#include <QStringList>

// The main window's picture browser: Drive1 lists the mounted volumes,
// Dir1 the folders of the chosen one, File1 the files of the chosen folder.
// A choice made in code moves the lists along as the user's does.
namespace tarvex {

class frm_main;

// Fills the drive list and chains the lists: a drive sets the folder, a
// folder sets the file list. The folder and file lists get their models when
// they are first shown; until then the folder asked for is kept.
void set_up_picture_browser(frm_main& window);

// The mount points a user can browse: folders holding a file system with
// room in it (no process or kernel views, no single mounted files).
QStringList browsable_drives();

// Drive1 := the volume that holds `path`.
void set_browser_drive(frm_main& window, const QString& path);
// Dir1 := `folder`; false, with Dir1 left where it was, when it is no folder.
bool set_browser_folder(frm_main& window, const QString& folder);
// The folder Dir1 shows, and the one File1 lists.
QString browser_folder(const frm_main& window);
QString browser_file_folder(const frm_main& window);

}  // namespace tarvex
