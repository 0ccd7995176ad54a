// The yardstick of start-up time: an empty QMainWindow, linked with Qt Widgets
// only, shown the way the program shows its main window. Timed with the
// first-paint probe, as the program is. With --one-label its only content is
// a label of one word: the least a window that shows any text pays for fonts.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    if (argc > 1 && std::strcmp(argv[1], "--one-label") == 0)
        window.setCentralWidget(new QLabel(QStringLiteral("Tarvex")));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
