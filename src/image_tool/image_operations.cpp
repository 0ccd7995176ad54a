/*
 * Builds the parameter rows of the whole-picture operations and later turns their contents into
 * one call on the picture. add_operation_rows adds the rows to a frm_dialog, and apply_operation
 * reads them back through Rows. The two halves are tied by row numbers, counted from 0 across the
 * different kinds of control, so a row added, moved or removed in one must be changed in the other
 * too. Whole numbers and bytes are converted before the picture is called, so one that does not
 * fit stops the operation first. keep_aspect_ratio works in between, while the Resize rows are
 * being edited.
 */
#include "image_tool/image_operations.h"

#include "image_tool/frm_dialog.h"
#include "image_tool/mod_imgtool.h"
#include "platform/image_document.h"
#include "platform/image_text.h"
#include "platform/numeric.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace tarvex {

// The list position goes to resample as the method, so the repeated "Triangle Filter" entries at
// 6, 8, 14 and 19 have to stay: dropping one would shift the methods after it.
const char* const resize_methods[22] = {
    "Bi-Linear",      "Bi-Cubic",        "Simple",          "Decimate",        "Default",         "Box Filter",
    "Triangle Filter", "Hamming Filter", "Triangle Filter", "Gaussian Filter", "Bell Filter",     "B-Spline Filter",
    "Cubic1 Filter",  "Cubic2 Filter",   "Triangle Filter", "Lanczos3 Filter", "Mitchell Filter", "Sinc Filter",
    "Hermite Filter", "Triangle Filter", "Hanning Filter",  "Catrom Filter"};
const char* const tiff_compressions[7] = {"No Compression", "G3 FAX", "G4 FAX", "JPEG", "Packbits", "Deflate", "LZW"};
const char* const picture_types[2] = {"24-bit RGB", "32-bit RGB w/ Alpha"};

namespace {

using platform::ImageDocument;

constexpr qint64 black = 0;
constexpr qint64 white = 16777215;

const QString overflow = QStringLiteral("Overflow");

// The row readers: the leading number of a text row, converted as the call needs.
struct Rows {
    const frm_dialog& d;
    QString* error;
    // Text without a leading number counts as 0, so this step cannot fail. An empty Width becomes
    // 0, and it is left to the picture to accept or refuse that.
    double number(int row) const { return text_number(d.txtText[row]->text()); }
    std::optional<int> whole(double value) const {
        const auto v = platform::round_half_even(value);
        if (!v && error) *error = overflow;
        return v;
    }
    // The argument's type picks the overload: whole(0) reads row 0, while whole(t) with a double
    // rounds that value. An int result passed here would be taken for a row number, so computed
    // sizes have to stay double.
    std::optional<int> whole(int row) const { return whole(number(row)); }
    // Out of range fails instead of being cut to fit: 255 passes, while 256 and -1 give the
    // overflow error.
    std::optional<int> byte(int row) const {
        const auto v = to_byte(number(row));
        if (!v && error) *error = overflow;
        return v;
    }
    qint64 colour(int row) const { return frm_dialog::colour_value(d.cmdColor[row]); }
    int position(int row) const { return d.cmbCombo[row]->currentIndex(); }
    bool ticked(int row) const { return d.chkCheck[row]->isChecked(); }
};

// The row must have been added before, as its combo box is looked up by row number.
void fill_list(frm_dialog& dialog, int row, const char* const* entries, int count, int chosen) {
    QComboBox* list = dialog.cmbCombo[row];
    for (int i = 0; i < count; ++i) list->addItem(QLatin1String(entries[i]));
    list->setCurrentIndex(chosen);
}

// The numbers are all converted before the test, so one bad row is enough to return without
// touching the picture; the reader has already set the error text.
bool apply_canvas(const Rows& r, ImageDocument& doc, QString* error) {
    const auto w = r.whole(0), h = r.whole(1), x = r.whole(2), y = r.whole(3);
    const auto opacity = r.byte(5);
    if (!w || !h || !x || !y || !opacity) return false;
    return doc.resize_canvas(*w, *h, platform::make_colour(r.colour(4), *opacity), *x, *y, QString(), error);
}

bool apply_border(const Rows& r, ImageDocument& doc, QString* error) {
    // The sizes are worked out before rounding: 1.5 on 100 gives 103, offset 2.
    const double t = r.number(0);
    const auto opacity = r.byte(2);
    // Thickness 10 on 640 x 480 gives 660 x 500 with the picture at 10, 10: the border counts
    // twice in the size and once in the offset.
    const auto w = r.whole(doc.width() + 2 * t), h = r.whole(doc.height() + 2 * t), offset = r.whole(t);
    if (!opacity || !w || !h || !offset) return false;
    return doc.resize_canvas(*w, *h, platform::make_colour(r.colour(1), *opacity), *offset, *offset, QString(), error);
}

bool apply_save_settings(const Rows& r, ImageDocument& doc, QString* error) {
    const auto quality = r.whole(0), smoothing = r.whole(1);
    if (!quality || !smoothing) return false;
    // Starts from the current settings, so a setting without a row here keeps its value.
    platform::SaveSettings s = doc.save_settings();
    s.jpeg_quality = *quality;
    s.jpeg_smoothing = *smoothing;
    s.jpeg_progressive = r.ticked(2);
    s.tiff_compression = r.position(3);
    s.bmp_rle = r.ticked(4);
    s.wmf_placeable = r.ticked(5);
    return doc.set_save_settings(s, error);
}

bool apply_new(const Rows& r, ImageDocument& doc, QString* error) {
    const auto w = r.whole(0), h = r.whole(1);
    const auto alpha = r.byte(3);
    if (!w || !h || !alpha) return false;
    return doc.create(*w, *h, platform::make_colour(r.colour(2), *alpha), r.position(4), QString(), error);
}

}  // namespace

QString operation_caption(ImageOperation operation) {
    switch (operation) {
    case ImageOperation::add_border: return QStringLiteral("Add Border");
    case ImageOperation::resize_canvas: return QStringLiteral("Resize Canvas");
    case ImageOperation::resize: return QStringLiteral("Resize");
    case ImageOperation::rotate: return QStringLiteral("Rotate");
    case ImageOperation::image_save_settings: return QStringLiteral("Image Save Settings");
    case ImageOperation::new_image: return QStringLiteral("New Image");
    }
    return {};
}

bool operation_skinned(ImageOperation operation) {
    return operation != ImageOperation::image_save_settings && operation != ImageOperation::new_image;
}

bool add_operation_rows(frm_dialog& d, ImageOperation operation, const ImageDocument& doc, QString* error) {
    const auto text = [&d](const char* caption, QVariant value) { d.AddControl(QLatin1String(caption), value, dialog_text); };
    const auto colour = [&d](const char* caption, qint64 value) { d.AddControl(QLatin1String(caption), value, dialog_colour); };
    const auto list = [&d](const char* caption) { d.AddControl(QLatin1String(caption), QString(), dialog_list); };
    const auto check = [&d](const char* caption, bool value) { d.AddControl(QLatin1String(caption), value, dialog_check); };
    switch (operation) {
    case ImageOperation::add_border:
        text("Border Thickness", 1);
        colour("Border Color", black);
        text("Border Opacity", 255);
        break;
    case ImageOperation::resize_canvas:
        text("Width:", doc.width());
        text("Height:", doc.height());
        text("Offset X:", 0);
        text("Offset Y:", 0);
        colour("Background Color:", black);
        text("Opacity:", 255);
        break;
    case ImageOperation::resize:
        text("Width:", doc.width());
        text("Height:", doc.height());
        list("Method:");
        check("Keep Aspect Ratio:", true);
        fill_list(d, 2, resize_methods, 22, 3);
        break;
    case ImageOperation::rotate:
        text("Angle:", 90);
        colour("Background Color:", black);
        break;
    case ImageOperation::image_save_settings: {
        const platform::SaveSettings& s = doc.save_settings();
        text("JPG Quality (1-100):", s.jpeg_quality);
        text("JPG Smoothing (1-100):", s.jpeg_smoothing);
        check("JPG Progressive:", s.jpeg_progressive);
        list("TIFF Compression:");
        check("BMP RLE Compression:", s.bmp_rle);
        check("WMF Placeable:", s.wmf_placeable);
        // Checked before the list is filled, because an index outside 0-6 has no entry to
        // preselect. The rows are already added by then, so on false the caller holds a dialog
        // whose TIFF list is still empty.
        if (s.tiff_compression < 0 || s.tiff_compression > 6) {
            if (error) *error = QStringLiteral("Invalid property value");
            return false;
        }
        fill_list(d, 3, tiff_compressions, 7, s.tiff_compression);
        break;
    }
    case ImageOperation::new_image:
        text("Width:", 640);
        text("Height:", 480);
        colour("Background Color:", white);
        text("Alpha:", 255);
        list("Image Type:");
        fill_list(d, 4, picture_types, 2, 1);
        break;
    }
    return true;
}

bool apply_operation(ImageOperation operation, const frm_dialog& d, ImageDocument& doc, QString* error) {
    const Rows r{d, error};
    switch (operation) {
    case ImageOperation::add_border: return apply_border(r, doc, error);
    case ImageOperation::resize_canvas: return apply_canvas(r, doc, error);
    case ImageOperation::resize: {
        const auto w = r.whole(0), h = r.whole(1);
        if (!w || !h) return false;
        return doc.resample(*w, *h, r.position(2), QString(), error);
    }
    case ImageOperation::rotate:
        // The angle keeps its fraction, unlike the sizes, which are rounded. This dialog has no
        // opacity row, so the background colour gets a fixed 255.
        return doc.rotate(float(r.number(0)), platform::make_colour(r.colour(1), 255), QString(), error);
    case ImageOperation::image_save_settings: return apply_save_settings(r, doc, error);
    case ImageOperation::new_image: return apply_new(r, doc, error);
    }
    return false;
}

// True also means that the rule did not apply, not that a row was changed. The dialog is
// recognised by its title, which has to stay equal to the Resize caption in operation_caption.
bool keep_aspect_ratio(frm_dialog& d, int index, const ImageDocument& doc, QString* error) {
    if (d.windowTitle() != QLatin1String("Resize") || (index != 0 && index != 1)) return true;
    if (d.ControlCount < 4 || !d.chkCheck[3] || !d.chkCheck[3]->isChecked()) return true;
    const double from = doc.width(), to = doc.height();
    // Only the divisor is tested: the picture's width when the width was typed, its height when
    // the height was.
    if ((index == 0 ? from : to) == 0) {
        if (error) *error = QStringLiteral("Division by zero");
        return false;
    }
    const double typed = text_number(d.txtText[index]->text());
    // On a 640 x 480 picture, 320 typed as the width gives 320 * 480 / 640 = 240 for the height.
    const auto other = platform::round_half_even(index == 0 ? typed * to / from : typed * from / to);
    if (!other) {
        if (error) *error = overflow;
        return false;
    }
    // setText emits textChanged on the other row, so a caller that answers that signal with this
    // function would be called back for the row just filled.
    d.txtText[index == 0 ? 1 : 0]->setText(QString::number(*other));
    return true;
}

}  // namespace tarvex
