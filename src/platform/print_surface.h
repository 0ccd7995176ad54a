#pragma once
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <optional>

// The page a cover is drawn on: the printer, the preview page or a drawing box.
// Coordinates are target units (twips on paper, preview units in the preview),
// measured from the top-left of the printable area, as the old printer object did.
namespace platform {

// Natural size of a picture: each pixel counts 15 twips, whatever the file says.
constexpr double twips_per_picture_pixel = 15.0;

// Part of a picture to paint, in twips of the picture at its natural size. An
// omitted x or y counts as 0, an omitted width or height as the rest of the picture.
struct SourceRect {
    std::optional<double> x, y, width, height;
    bool whole() const { return !x && !y && !width && !height; }
};

// Where a PaintPicture call puts pixels: the source rectangle is clipped to the
// picture (in pixels) and the target shrinks with it, so the part of the source
// rectangle that lies outside the picture stays blank instead of stretching the rest.
struct PaintMapping {
    QRectF source_pixels;
    QRectF target;
};
// Nothing when the picture is null or no part of it lies inside the source rectangle.
std::optional<PaintMapping> paint_mapping(const QImage& picture, double x, double y, double width,
                                          double height, const SourceRect& source);

// Image controls of the preview page. On a printer page a placed image is painted.
enum class ImageSlot { img_full, img_left, img_right };

// Values of the old FillStyle property that the program uses.
enum class FillStyle { solid = 0, transparent = 1 };

// Printer orientation codes.
enum class PageOrientation { portrait = 1, landscape = 2 };

// The font of a caption: face name, character height in target units and the
// direction in tenths of a degree counter-clockwise (2700 reads downward).
struct TextFont {
    QString face;
    double height = 0;
    int escapement = 0;
    int weight = 0;  // 0: the face's own weight
};

class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    virtual bool is_preview() const = 0;
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;

    // Stretches (part of) the picture into the rectangle; a null picture paints nothing.
    virtual void PaintPicture(const QImage& picture, double x, double y, double width, double height,
                              const SourceRect& source = {}) = 0;
    // Places an image control on the page. Placing a slot again replaces it; on a
    // printer page this is the same as painting the picture there.
    virtual void place_image(ImageSlot slot, double left, double top, double width, double height,
                             const QImage& picture);
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    virtual void Circle(double cx, double cy, double radius) = 0;
    // Writes text with its cell's top-left corner at (x, y), turned by the font's escapement.
    virtual void print_text(double x, double y, const QString& text, const TextFont& font) = 0;
    // Clears what was drawn; a background picture stays.
    virtual void Cls() = 0;

    // Drawing state, used by the calls that follow. DrawWidth is in device pixels.
    int DrawWidth() const { return draw_width_; }
    void setDrawWidth(int width) { draw_width_ = width < 1 ? 1 : width; }
    QColor ForeColor() const { return fore_color_; }
    void setForeColor(const QColor& color) { fore_color_ = color; }
    QColor FillColor() const { return fill_color_; }
    void setFillColor(const QColor& color) { fill_color_ = color; }
    platform::FillStyle FillStyle() const { return fill_style_; }
    void setFillStyle(platform::FillStyle style) { fill_style_ = style; }
    // Black lines, no fill, line width 1: the state of a fresh printer object.
    void reset_drawing_state();

    // Job set-up. A setter returns false (and leaves the value) when the device
    // refuses it; error_text() then says why.
    virtual QString DeviceName() const = 0;
    PageOrientation Orientation() const { return orientation_; }
    virtual bool setOrientation(PageOrientation orientation);
    int PaperSize() const { return paper_size_; }
    virtual bool setPaperSize(int paper_code);
    int PrintQuality() const { return print_quality_; }
    virtual bool setPrintQuality(int quality);
    int Copies() const { return copies_; }
    virtual bool setCopies(int copies);
    QString error_text() const { return error_text_; }
    // The name the job is known by in the printer's queue.
    QString JobName() const { return job_name_; }
    void setJobName(const QString& name) { job_name_ = name; }

    // The job opens with the first drawing call. EndDoc sends the page and returns
    // false when that failed; KillDoc drops it. Both leave the surface ready for a
    // new job, with the drawing state reset, so one cover's colours never reach the next.
    virtual bool job_open() const = 0;
    virtual bool EndDoc() = 0;
    virtual void KillDoc() = 0;

protected:
    void set_error(const QString& text) { error_text_ = text; }

private:
    int draw_width_ = 1;
    QColor fore_color_ = Qt::black;
    QColor fill_color_ = Qt::black;
    platform::FillStyle fill_style_ = platform::FillStyle::transparent;
    PageOrientation orientation_ = PageOrientation::portrait;
    int paper_size_ = 1;
    int print_quality_ = -4;
    int copies_ = 1;
    QString error_text_;
    QString job_name_;
};

}  // namespace platform
