/*
 * Turns text settings into a QFont and draws text at a place in the picture, either as one line or
 * as a wrapped, clipped block. render_text() builds the font with text_font(), and for a block
 * breaks the lines with lay_out() before drawing, because the clip needs the height. The remaining
 * functions convert between QColor and packed colour numbers.
 */
#include "platform/image_text.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace platform {

QFont::Weight text_weight(int index) {
    static const QFont::Weight weights[] = {QFont::Normal,   QFont::Thin,     QFont::ExtraLight, QFont::Light,
                                            QFont::Normal,   QFont::Medium,   QFont::DemiBold,   QFont::Bold,
                                            QFont::ExtraBold, QFont::Black};
    // An index out of range takes the nearest end: -3 gives Normal and 12 gives Black.
    return weights[std::clamp(index, 0, 9)];
}

// At 96 pixels to 72 points a size of 12 becomes 16 pixels. The lower bound of 1 is there because
// QFont does not accept a pixel size of zero.
QFont text_font(const TextSettings& s) {
    QFont font(s.font_name);
    // Pixels, not points: the text belongs to the picture, whatever the screen.
    font.setPixelSize(std::max(1, int(s.size * 96 / 72 + 0.5f)));
    font.setItalic(s.italic);
    font.setUnderline(s.underline);
    font.setStrikeOut(s.strike_through);
    font.setWeight(text_weight(s.weight));
    font.setStyleStrategy(s.antialias > 0 ? QFont::PreferAntialias : QFont::NoAntialias);
    return font;
}

namespace {

Qt::Alignment qt_alignment(TextAlign align) {
    switch (align) {
    case TextAlign::center: return Qt::AlignHCenter;
    case TextAlign::right: return Qt::AlignRight;
    case TextAlign::justified: return Qt::AlignJustify;
    case TextAlign::left: break;
    }
    return Qt::AlignLeft;
}

// Lays `text` out into lines `width` wide; returns the height used.
qreal lay_out(QTextLayout& layout, qreal width) {
    qreal y = 0;
    layout.beginLayout();
    // createLine() returns an invalid line once the text is used up. A line's width has to be set
    // before its height is read, since the width decides which text falls into it.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

}  // namespace

QSize render_text(QPainter& painter, const TextSettings& settings, const QString& text, const TextPlacement& place) {
    QColor colour = settings.colour;
    colour.setAlpha(std::clamp(settings.alpha, 0, 255));
    const QFont font = text_font(settings);
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, settings.antialias > 0);
    painter.setRenderHint(QPainter::Antialiasing, settings.antialias > 0);
    painter.setPen(colour);
    painter.setFont(font);
    QSize used(place.width, 0);
    if (!place.block) {
        // drawText() places the baseline, so the ascent is added to make `at` the top of the line.
        painter.drawText(QPointF(place.at) + QPointF(0, QFontMetricsF(font).ascent()), text);
    } else {
        // Line breaks of the text end paragraphs; each paragraph wraps on its own.
        QString body = text;
        // The pair goes first; otherwise its line feed alone would be replaced and a stray
        // carriage return left behind.
        body.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator)).replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(body, font, painter.device());
        QTextOption option(qt_alignment(place.align));
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        const qreal width = std::max(1, place.width);
        const qreal height = lay_out(layout, width);
        // A given height cuts off longer text; a measured one is rounded up so that the clip below
        // does not shave the last line.
        used = QSize(int(width), place.height > 0 ? place.height : int(std::ceil(height)));
        painter.setClipRect(QRectF(QPointF(place.at), QSizeF(width, used.height())), Qt::IntersectClip);
        layout.draw(&painter, QPointF(place.at));
    }
    painter.restore();
    return used;
}

// The lowest byte is red, and bits above the 24th are ignored: 33023 gives red 255, green 128,
// blue 0.
QColor colour_from_long(qint64 value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The opacity is not part of the number, so it is lost on the way back through colour_from_long().
qint64 long_from_colour(const QColor& colour) {
    return qint64(colour.red()) + qint64(colour.green()) * 256 + qint64(colour.blue()) * 65536;
}

QColor make_colour(qint64 rgb, int alpha) {
    QColor c = colour_from_long(rgb);
    c.setAlpha(std::clamp(alpha, 0, 255));
    return c;
}

}  // namespace platform
