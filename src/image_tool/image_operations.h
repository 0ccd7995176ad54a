#pragma once
#include <QString>

namespace platform {
class ImageDocument;
}

// The image tool's whole-picture operations that ask for parameters: which
// rows each dialog has, and how the rows become one call on the picture.
namespace tarvex {

class frm_dialog;

enum class ImageOperation { add_border, resize_canvas, resize, rotate, image_save_settings, new_image };

// The dialog's caption ("Add Border").
QString operation_caption(ImageOperation operation);
// Whether the dialog takes the main window's skin.
bool operation_skinned(ImageOperation operation);

// The "Method:" list of Resize, the "TIFF Compression:" list and the "Image
// Type:" list; a position is what is passed on.
extern const char* const resize_methods[22];
extern const char* const tiff_compressions[7];
extern const char* const picture_types[2];

// Adds the operation's rows with their defaults (the picture's current size
// where a row needs it) and preselects the list rows. False with `error` set
// when a default cannot be shown.
bool add_operation_rows(frm_dialog& dialog, ImageOperation operation, const platform::ImageDocument& document,
                        QString* error);
// Carries the operation out with the values of the rows. False with `error`
// set when a value does not fit its type or the picture refuses the change;
// the picture is then unchanged.
bool apply_operation(ImageOperation operation, const frm_dialog& dialog, platform::ImageDocument& document,
                     QString* error);
// Resize's keep-aspect-ratio rule after row `index` changed: the other size
// row follows the picture's proportions. False with `error` set when it cannot
// be worked out.
bool keep_aspect_ratio(frm_dialog& dialog, int index, const platform::ImageDocument& document, QString* error);

}  // namespace tarvex
