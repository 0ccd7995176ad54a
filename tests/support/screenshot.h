#pragma once
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace testing_support {

// Saves a picture of a window as NAME.png when TARVEX_SCREENSHOT_DIR names a
// folder (run under xvfb-run to look at what a user sees). xvfb-run has no
// window manager to draw a title bar, so the caption is drawn above the client
// area in its place.
inline void keep_screenshot(QWidget* w, const QString& name) {
    const QString folder = qEnvironmentVariable("TARVEX_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QCoreApplication::processEvents();  // let the controls finish their layout
    const QPixmap client = w->grab();
    const int bar = w->fontMetrics().height() + 10;
    QImage shot(client.width(), client.height() + bar, QImage::Format_RGB32);
    shot.fill(QColor(70, 70, 80));
    QPainter painter(&shot);
    painter.setPen(Qt::white);
    painter.drawText(QRect(8, 0, client.width() - 16, bar), Qt::AlignLeft | Qt::AlignVCenter, w->windowTitle());
    painter.drawPixmap(0, bar, client);
    painter.end();
    QDir().mkpath(folder);
    shot.save(folder + QStringLiteral("/") + name + QStringLiteral(".png"));
}

}  // namespace testing_support
