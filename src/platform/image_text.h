#pragma once
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;

// Text drawn over a picture: the settings it is drawn with and the one
// renderer that both the preview on the screen and the drawing into the
// picture use, so the two look the same.
namespace platform {

enum class TextAlign { left = 0, center = 1, right = 2, justified = 3 };

struct TextSettings {
    QString font_name;
    float size = 12;          // points, 1 to 1000
    bool italic = false;
    bool underline = false;
    bool strike_through = false;
    int weight = 0;           // 0 "don't care" to 9 heavy
    QColor colour = Qt::black;
    int alpha = 255;          // 0 to 255
    double antialias = 1;     // above 0 smooths the edges
};

struct TextPlacement {
    QPoint at;                // top-left corner, picture pixels
    bool block = false;       // wrapped into `width`, else one line
    int width = 0;
    int height = 0;           // 0: as high as the text needs
    TextAlign align = TextAlign::left;
};

// QFont's weight for a weight index 0-9 (0 is the normal weight).
QFont::Weight text_weight(int index);
QFont text_font(const TextSettings& settings);

// Draws `text` with `painter` in picture pixels (the painter's transform maps
// them to wherever they are shown). Returns the block's width and height: a
// block keeps its width and gets its height when it had none; one line keeps
// the width it was given and height 0.
QSize render_text(QPainter& painter, const TextSettings& settings, const QString& text, const TextPlacement& place);

// Colours as the dialogs hold them: red + green x 256 + blue x 65536.
QColor colour_from_long(qint64 value);
qint64 long_from_colour(const QColor& colour);
// The colour with an opacity 0-255 (255 opaque).
QColor make_colour(qint64 rgb, int alpha);

}  // namespace platform
