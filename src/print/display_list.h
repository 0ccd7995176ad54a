#pragma once
#include "platform/print_surface.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

// Drawing calls kept in order with the drawing state they were made in, so a
// page can be painted later (when the job ends, or whenever a preview repaints)
// and a discarded job is simply forgotten.
namespace tarvex {

struct DrawOp {
    enum class Kind { picture, line, circle, text };
    Kind kind = Kind::line;
    QImage picture;          // picture: the whole picture ...
    QRectF source_pixels;    // ... the part of it to paint ...
    QRectF target;           // ... and where, in target units
    QPointF p1, p2;          // line ends; circle centre in p1; text origin in p1
    double radius = 0;
    QString text;
    platform::TextFont font;
    int draw_width = 1;
    QColor fore_color = Qt::black;
    QColor fill_color = Qt::black;
    platform::FillStyle fill_style = platform::FillStyle::transparent;
};

class DisplayList {
public:
    void add(DrawOp op) { ops_.push_back(std::move(op)); }
    const std::vector<DrawOp>& ops() const { return ops_; }
    bool empty() const { return ops_.empty(); }
    void clear() { ops_.clear(); }

    // Paints every call on `painter`, whose coordinates are device pixels with the
    // origin at the page's (0, 0). `pixels_per_unit` turns target units into them.
    // Pictures larger than their rectangle at this resolution are scaled down first.
    // `swap`, when given, may name a picture to draw over the whole target in place
    // of a picture call's own (the printer's stand-ins for embedded JPEGs).
    using PictureSwap = std::function<std::optional<QImage>(const DrawOp& op, const QRectF& target_pixels)>;
    // `pixels`, when given, gives the pixels to paint for a picture call: its
    // picture, or that picture read now (the printer's pictures may be sized
    // only), possibly already reduced in proportion to the target.
    using PicturePixels = std::function<QImage(const DrawOp& op, const QRectF& target_pixels)>;
    void replay(QPainter& painter, double pixels_per_unit, const PictureSwap& swap = {},
                const PicturePixels& pixels = {}) const;

private:
    std::vector<DrawOp> ops_;
};

// Fills the op's drawing state from the surface.
void take_drawing_state(DrawOp& op, const platform::PrintSurface& surface);

// The pixels a picture painted over `target_pixels` has at most either way.
QSize painted_pixels(const QRectF& target_pixels);

// Paints one picture into `target_pixels` (device pixels), scaled down to that size
// first when it is larger, so a printer or PDF gets no more pixels than it can use.
void draw_picture_scaled(QPainter& painter, const QImage& picture, const QRectF& source_pixels,
                         const QRectF& target_pixels);

// The font a caption is drawn in: the named face when the machine has it, else a
// heavy sans-serif face that it has.
QFont caption_qfont(const platform::TextFont& font, double pixel_size);

}  // namespace tarvex
