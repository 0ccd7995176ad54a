/*
 * Reaches ImageMagick through a separately opened module, set up with the codec's limits before
 * the first question or decode; where the module is missing, nothing can be read and decoding
 * gives an empty result.
 */
#include "platform/image_magick_reader.h"

#include "platform/magick_module.h"
#include "platform/program_module.h"

namespace platform {

const MagickModule* magick_module() {
    // The static keeps the first outcome, a null included, so opening is tried once per process.
    static const MagickModule* const module = open_program_module<MagickModule>(
        QStringLiteral("The ImageMagick module"), magick_module_file, magick_module_entry, magick_module_abi);
    return module;
}

void init_image_magick() {
    static const bool ready = [] {
        const MagickModule* module = magick_module();
        if (module) module->init(ImageCodec::limits(), report);
        return module != nullptr;
    }();
    (void)ready;
}

bool magick_can_read(const QString& coder) {
    init_image_magick();
    const MagickModule* module = magick_module();
    return module && module->can_read(coder);
}

MagickResult magick_decode(const QByteArray& bytes, const QString& coder, const ImageLimits& limits) {
    init_image_magick();
    const MagickModule* module = magick_module();
    return module ? module->decode(bytes, coder, limits) : MagickResult{};
}

}  // namespace platform
