#pragma once
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>

// The preview page's shape: a box of the paper's proportions in screen twips,
// about a third of the paper's size, and the preview window around it.
namespace tarvex {

// Jewel cases and disc labels are previewed upright, every other cover type lying down.
bool preview_is_portrait(const QString& mode);

// Width and height of the page box for a paper code; nothing for a code
// without a box (the box then keeps its size).
std::optional<QSizeF> preview_page_size(int16_t paper_code, bool portrait);

// The preview window's outer size and its close button's place, in twips,
// for a page box of the given size.
struct PreviewWindowGeometry {
    double width = 0;
    double height = 0;
    double close_left = 0;
    double close_top = 0;
};
PreviewWindowGeometry preview_window_geometry(const QSizeF& page);

// The paper a jewel case or disc label is previewed on: the Paper_Size of the
// family's remembered template (the last template when none has its name).
// Empty for other cover types.
QString preview_template_paper(const QString& mode);
// The preview of an in-lay draws the in-lay template named after its cover
// type, when there is one; empty otherwise.
QString preview_inlay_template(const QString& mode);
// The template named in the preview's caption: the family's remembered
// template, the one the layout draws; "Generic" when it has none.
QString preview_template_caption(const QString& mode);

// The paper of the next print for a cover type the user may choose paper for:
// the family's saved paper while a set-up is saved, else the paper in use.
QString preview_start_paper(const QString& mode);
// A paper chosen in the preview: the paper in use, and the family's saved
// paper too when a set-up is saved, so the next print uses it.
void use_preview_paper(const QString& mode, const QString& paper);

}  // namespace tarvex
