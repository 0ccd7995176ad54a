#include "novarel/frm_main.h"
#include "novarel/mod_main.h"

#include <QApplication>

int main(int argc, char** argv) {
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
