// Prepares the settings of a benchmark installation (the places come from the
// environment, as for the program): the cover printer is "Print to PDF" at
// 600 dpi on Legal paper, and a command-line print ends the program.
#include "foundation/mod_secure.h"
#include "foundation/mod_settings.h"
#include "print/qprinter_surface.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
    s.saved_paper_code = 5;  // Legal: the whole 10.75 x 7.25 inch cover fits
    s.paper_code = 5;
    s.Quality = QStringLiteral("600");
    s.Print_Copies = 1;
    s.CMD_Close_Print_Success = true;
    tarvex::save_settings();
    std::printf("%s\n", qPrintable(tarvex::settings_file_path()));
    return 0;
}
