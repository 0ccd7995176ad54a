// Prepares the settings of a benchmark installation (the places come from the
// environment, as for the program): the cover printer is "Print to PDF" at
// 600 dpi on Legal paper, a command-line print ends the program, and the
// installation counts as set up and its user as known, so that no start of
// the program waits on a first-start dialog nobody answers.
#include "common/mod_reg.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_secure.h"
#include "foundation/mod_settings.h"
#include "platform/names.h"
#include "print/qprinter_surface.h"
#include "shell/mod_main.h"

#include <QApplication>
#include <cstdio>

namespace {

// What the first start leaves: the installation recorded at this version, the
// user known, and an interface language chosen.
void record_first_start() {
    const QString key = QLatin1String(platform::names::program_key);
    const auto text = [&](quint32 hive, const char* name, const QString& value) {
        common::reg_save_setting(hive, key, QLatin1String(name), value, common::REG_SZ);
    };
    text(common::HKEY_LOCAL_MACHINE, "installed", QStringLiteral("1"));
    text(common::HKEY_LOCAL_MACHINE, "version", tarvex::running_version());
    text(common::HKEY_CURRENT_USER, "existing_user", QStringLiteral("1"));
    tarvex::store_user_language(QStringLiteral("English"));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // As the program does at start: without the language table the settings
    // ask for a cover language.
    tarvex::load_filtercovers();
    QString error;
    if (!tarvex::load_settings(&error)) {
        std::fprintf(stderr, "settings not loaded: %s\n", qPrintable(error));
        return 1;
    }
    tarvex::ProgramSettings& s = tarvex::program_settings();
    s.Mode = QStringLiteral("DVD Full Cover");
    s.Case_Type = QStringLiteral("1 or 2 Disc Case");
    s.Save_Printer = true;
    s.Selected_Printer = tarvex::QPrinterSurface::pdf_printer_name();
    s.DVD_Template = QStringLiteral("Alpha Single DVD Case [Legal]");  // certified: printing asks nothing
    s.saved_paper_code = 5;  // Legal: the whole 10.75 x 7.25 inch cover fits
    s.paper_code = 5;
    s.Quality = QStringLiteral("600");
    s.Print_Copies = 1;
    s.CMD_Close_Print_Success = true;
    tarvex::save_settings();
    record_first_start();
    std::printf("%s\n", qPrintable(tarvex::settings_file_path()));
    return 0;
}
