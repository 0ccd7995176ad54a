// The yardstick of start-up time: an empty QMainWindow, linked with Qt Widgets
// only, shown the way the program shows its main window. Timed with the
// first-paint probe, as the program is.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    return app.exec();
}
