#include "novarel/frm_main.h"
#include "novarel/mod_main.h"

#include <QApplication>
#include <cstdio>

namespace {

bool display_named() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(variable)) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // With an argument Novarel only records itself and shows nothing, so it
    // needs no display: it must also work where Tarvex's setup runs without one.
    const bool only_records = argc > 1;
    if (only_records) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!only_records && !display_named()) {
        // Its windows cannot be shown; it still records itself, as every start does.
        QCoreApplication core(argc, argv);
        novarel::record_itself();
        std::fputs("Novarel: no display to show its window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Novarel"));
    // The program ends when the wizard unloads, not when the scan window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    if (!novarel::Main(QApplication::arguments().mid(1))) return 0;
    novarel::on_wizard_ended([] { QCoreApplication::quit(); });
    const int rc = app.exec();
    novarel::close_windows();
    return rc;
}
