#pragma once
#include "platform/service.h"

#include <QString>

// The covers-needed list and its window are built above the shell; that part
// installs this service at start-up. The Tools menu opens the window, File >
// Open hands it .qcn files, and the end of a download run that the list
// queued hands back to it.
namespace tarvex {

class frm_main;

class CoversNeeded {
public:
    virtual ~CoversNeeded() = default;
    // Shows the covers-needed window without blocking `main`.
    virtual void show_needed_window(frm_main& main) = 0;
    // Opens a list file in that window.
    virtual void open_needed_file(frm_main& main, const QString& path) = 0;
    // A download run that the list queued has ended: mark what arrived and
    // save the list.
    virtual void after_download_run(frm_main& main) = 0;
    // The user ends the program: changes of the list not saved yet are
    // asked about. False when the user chose to stay.
    virtual bool may_end() = 0;
};

using CoversNeededScope = platform::ServiceScope<CoversNeeded>;

// Connects Tools > Covers Needed when the service is installed; left
// unconnected it is disabled with the other commands nothing carries out.
void connect_covers_needed_commands(frm_main& main);

// True for a path that names a covers-needed list (".qcn" in any case).
bool is_needed_list_path(const QString& path);

}  // namespace tarvex
