#pragma once
// The cover photograph the print benchmarks work on, made here so nothing is
// fetched: soft gradients, shapes and some grain, so the JPEG has the size a
// scanned cover has, not that of a flat colour.
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>

namespace bench_support {

inline QByteArray jpeg_of(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

inline QByteArray cover_jpeg(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, width, height);
    g.setColorAt(0, QColor(20, 40, 90));
    g.setColorAt(0.5, QColor(200, 120, 60));
    g.setColorAt(1, QColor(30, 160, 90));
    p.fillRect(image.rect(), g);
    QRandomGenerator rng(12);
    for (int i = 0; i < 400; ++i) {
        p.setBrush(QColor::fromRgb(rng.generate()));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(rng.bounded(width), rng.bounded(height)), rng.bounded(300.0), rng.bounded(300.0));
    }
    p.end();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = int(rng.bounded(24)) - 12;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    return jpeg_of(image, 85);
}

}  // namespace bench_support
