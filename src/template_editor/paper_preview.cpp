/*
 * Paints the stored preview panels onto the frame widget and changes no editor state. paintEvent
 * lays down the white sheet, then passes the panels in array order to draw_panel, which converts
 * twips to pixels, outlines the box, fills it with its picture and cuts the hole last. Panel
 * places and sizes must therefore be worked out before a repaint is asked for; a later panel
 * covers an earlier one where they overlap.
 */
#include "template_editor/paper_preview.h"

#include "platform/window_twips.h"
#include "template_editor/mod_tmpbuilder.h"

#include <QPainter>
#include <QPainterPath>

namespace tarvex {

namespace {

// Converts the four edges and takes the size from their difference, so two boxes that share an
// edge in twips also share it in pixels, whatever the rounding.
QRectF to_pixels(const QWidget* w, const QRectF& twips) {
    const int left = platform::twips_to_pixels_x(w, twips.left());
    const int top = platform::twips_to_pixels_y(w, twips.top());
    const int right = platform::twips_to_pixels_x(w, twips.right());
    const int bottom = platform::twips_to_pixels_y(w, twips.bottom());
    return QRectF(left, top, right - left, bottom - top);
}

void draw_panel(QPainter& painter, const QWidget* w, const PreviewPanel& panel, bool with_hole) {
    // A hidden or degenerate panel gives no box and is skipped whole, hole included.
    const auto box = panel.shown();
    if (!box) return;
    const QRectF outer = to_pixels(w, QRectF(*box));
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(Qt::NoBrush);
    // A stroked rectangle reaches past its right and bottom edges, so both are pulled in by a
    // pixel.
    painter.drawRect(outer.adjusted(0, 0, -1, -1));
    // The image sits 30 twips inside its box.
    const QSize image = panel.image_size();
    // The 15 twips on each side make up the 30 that image_size() takes off: a box 1500 wide gets
    // an image 1470 wide.
    const QRectF inner = to_pixels(w, QRectF(box->left() + 15, box->top() + 15, image.width(), image.height()));
    if (panel.picture > 0 && !inner.isEmpty()) draw_preview_picture(painter, panel.picture, inner);
    // The hole is a radius in preview twips, already halved by draw_disc_template. It comes after
    // the picture, which would otherwise cover it.
    if (with_hole && panel.hole && *panel.hole > 0) {
        const QPointF centre = outer.center();
        const double rx = platform::twips_to_pixels_x(w, *panel.hole);
        const double ry = platform::twips_to_pixels_y(w, *panel.hole);
        painter.setPen(Qt::white);
        painter.setBrush(Qt::white);
        painter.drawEllipse(centre, rx, ry);
    }
}

}  // namespace

PaperPreview::PaperPreview(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("fra_paper"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(false);
}

void PaperPreview::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), Qt::white);
    // Panels may lie partly off the sheet; the clip keeps them from painting over the frame's
    // one-pixel border.
    painter.setClipRect(rect().adjusted(1, 1, -1, -1));
    const TemplateEditorState& s = template_editor_state();
    // Only disc labels have a centre hole; a jewel panel may still carry one from a disc drawn before.
    const bool disc = group_of_keyword(s.type_text) == editor_group::disc;
    for (const PreviewPanel& panel : s.panels) draw_panel(painter, this, panel, disc);
}

// Pen and brush changes stay inside save and restore. A picture number outside 1 to 4 draws
// nothing.
void draw_preview_picture(QPainter& painter, int picture, const QRectF& area) {
    painter.save();
    painter.setPen(Qt::NoPen);
    switch (picture) {
    case 1: {  // a box cover: back, spine, front
        painter.setBrush(QColor(120, 160, 210));
        painter.drawRect(area);
        // 6% of the width but at least 2 pixels, so the spine stays visible in a small preview:
        // 100 pixels give 6, 20 give 2 instead of 1.2.
        const double spine = std::max(2.0, area.width() * 0.06);
        painter.setBrush(QColor(60, 90, 150));
        painter.drawRect(QRectF(area.center().x() - spine / 2, area.top(), spine, area.height()));
        break;
    }
    case 2: {  // a jewel-case back insert with its two spines
        painter.setBrush(QColor(150, 200, 150));
        painter.drawRect(area);
        const double spine = std::max(2.0, area.width() * 0.05);
        painter.setBrush(QColor(80, 140, 80));
        painter.drawRect(QRectF(area.left(), area.top(), spine, area.height()));
        painter.drawRect(QRectF(area.right() - spine, area.top(), spine, area.height()));
        break;
    }
    case 3:  // a jewel-case front insert
        painter.setBrush(QColor(240, 190, 120));
        painter.drawRect(area);
        painter.setBrush(QColor(250, 225, 180));
        // The 15% margins leave the middle 70%: of 100 pixels, 15 to 85.
        painter.drawRect(area.adjusted(area.width() * 0.15, area.height() * 0.15, -area.width() * 0.15,
                                       -area.height() * 0.15));
        break;
    case 4: {  // a disc
        QRadialGradient shine(area.center(), area.width() / 2);
        shine.setColorAt(0, QColor(235, 235, 245));
        shine.setColorAt(1, QColor(170, 175, 195));
        painter.setBrush(shine);
        painter.setPen(QPen(QColor(110, 110, 130), 1));
        painter.drawEllipse(area);
        break;
    }
    default: break;
    }
    painter.restore();
}

}  // namespace tarvex
