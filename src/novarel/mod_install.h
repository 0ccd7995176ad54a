#pragma once
#include <QString>

// Installing the packages that were chosen and arrived: each goes by its
// install class into the product's folder, the vendor's shared folder or the
// system folder, and only once it is in place is its version recorded.
namespace novarel {

struct InstallResult {
    bool relaunch = false;  // Novarel's own package waits for the updater
    bool failed = false;    // at least one package is not installed
    QString status;         // the status text to show when not relaunching
};

// The package's place in Novarel's updates folder.
QString package_path(const QString& PKG);

// Installs every selected row whose package arrived, in table order.
InstallResult install_updates();

// The closing step: with Novarel's own package waiting, says so, starts the
// updater without arguments and ends the program at once. False otherwise.
bool relaunch_through_updater(const InstallResult& result);

// Texts of the installation.
inline constexpr const char* install_failed_text = "At Least one Update Failed to download";
inline constexpr const char* install_done_text = "Successfully Update Products";

}  // namespace novarel
