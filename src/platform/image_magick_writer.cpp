/*
 * Encodes a picture through the ImageMagick module, setting it up first; without the module the
 * result is empty and `error`, where given, says so.
 */
#include "platform/image_magick_writer.h"

#include "platform/image_magick_reader.h"
#include "platform/magick_module.h"

namespace platform {

QByteArray magick_encode(const QImage& image, const QString& coder, const MagickEncodeOptions& options,
                         QString* error) {
    init_image_magick();
    const MagickModule* module = magick_module();
    if (!module) {
        if (error) *error = QStringLiteral("ImageMagick is not available to write this type of picture.");
        return {};
    }
    return module->encode(image, coder, options, error);
}

}  // namespace platform
