#pragma once
#include "options/xdg_associations.h"
#include "support/test_env.h"

#include <QString>
#include <string>

// Tarvex's desktop files as the desktop reads them, for the starts that write them.
namespace startup_testing {

// What the three desktop files in `applications` lack of their German names
// and comments, one line for each; empty when nothing is missing.
inline std::string missing_german_lines(const QString& applications) {
    const struct {
        const char* file;
        const char* line;
    } wanted[] = {
        {tarvex::desktop_file, "Comment[de]=Cover für Discs und Hüllen drucken\n"},
        {tarvex::view_desktop_file, "Name[de]=Mit Tarvex anzeigen\n"},
        {tarvex::view_desktop_file, "Comment[de]=Ein Bild oder eine Druckliste in Tarvex öffnen\n"},
        {tarvex::print_desktop_file, "Name[de]=Mit Tarvex drucken\n"},
        {tarvex::print_desktop_file, "Comment[de]=Ein Bild oder eine Druckliste mit Tarvex drucken\n"},
    };
    std::string missing;
    for (const auto& w : wanted) {
        const QByteArray entry = testing_support::read_all(applications + QLatin1Char('/') + QLatin1String(w.file));
        if (!entry.contains(w.line)) missing += std::string(w.file) + " lacks " + w.line;
    }
    return missing;
}

}  // namespace startup_testing
