#pragma once
#include <QString>
#include <vector>

// Installing the packages that were chosen and arrived: each goes by its
// install class into the product's folder, the vendor's shared folder or the
// system folder, and only once it is in place is its version recorded.
namespace novarel {

// What became of one chosen row.
struct RowOutcome {
    QString label;  // the row's list label
    QString why;    // "" when installed; else why not, in words
    QString note;   // what the user should know of an installed one; "" for nothing
};

struct InstallResult {
    bool relaunch = false;  // Novarel's own package waits for the updater
    bool failed = false;    // at least one package is not installed
    bool not_fetched = false;  // at least one of them did not arrive
    QString status;         // the status text to show when not relaunching
    std::vector<RowOutcome> outcomes;  // every chosen row, in table order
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
// Every package arrived, but at least one could not be put in place.
inline constexpr const char* install_not_placed_text = "At Least one Update could not be installed";
inline constexpr const char* install_done_text = "Successfully Update Products";

}  // namespace novarel
