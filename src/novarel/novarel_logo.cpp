/*
 * Paints a square icon in layers: a disc, an arc when the number is 2 or more, then an arrow and
 * tray on top, all scaled from size.
 */
#include "novarel/novarel_logo.h"

#include <QPainter>
#include <QPainterPath>

namespace novarel {

QPixmap logo_picture(int number, int size) {
    QPixmap picture(size, size);
    // A new QPixmap has undefined pixels, which would show outside the disc.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(size * 0.06, size * 0.06, size * 0.88, size * 0.88);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(32, 92, 160));
    p.drawEllipse(disc);
    // The frames turn a bright arc once around the disc, a sixth at a time.
    if (number >= 2) {
        QPen arc(QColor(250, 190, 60), size * 0.08, Qt::SolidLine, Qt::RoundCap);
        p.setPen(arc);
        p.setBrush(Qt::NoBrush);
        // Number 2 starts at 90 degrees, the top, 3 at 30; 8 would repeat 2.
        const int start = 90 - (number - 2) * 60;
        // Qt takes sixteenths of a degree, and a negative span runs clockwise. The 0.05 inset
        // exceeds half the 0.08 pen, so the arc stays within the disc.
        p.drawArc(disc.adjusted(size * 0.05, size * 0.05, -size * 0.05, -size * 0.05), start * 16, -80 * 16);
    }
    // An arrow into a tray: something arrives.
    p.setPen(QPen(Qt::white, size * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal c = size / 2.0;
    p.drawLine(QPointF(c, size * 0.26), QPointF(c, size * 0.60));
    QPainterPath head;
    head.moveTo(c - size * 0.14, size * 0.46);
    head.lineTo(c, size * 0.60);
    head.lineTo(c + size * 0.14, size * 0.46);
    p.drawPath(head);
    // Left open at the top, where the arrow's tip ends at 0.60.
    QPainterPath tray;
    tray.moveTo(size * 0.28, size * 0.62);
    tray.lineTo(size * 0.28, size * 0.72);
    tray.lineTo(size * 0.72, size * 0.72);
    tray.lineTo(size * 0.72, size * 0.62);
    p.drawPath(tray);
    return picture;
}

}  // namespace novarel
