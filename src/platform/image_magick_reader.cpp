#include "platform/image_magick_reader.h"

#include "platform/lazy_library.h"
#include "platform/magick_module.h"

#include <QCoreApplication>

namespace platform {
namespace {

// Beside the program first (an installed program), then where the build put it.
QStringList module_files() {
    QStringList files;
    if (QCoreApplication::instance())
        files << QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(magick_module_file);
    files << QStringLiteral(TARVEX_MAGICK_MODULE_DIR "/") + QLatin1String(magick_module_file);
    return files;
}

const MagickModule* open_module() {
    static LazyLibrary library(QStringLiteral("The ImageMagick module"), module_files());
    using Entry = const MagickModule* (*)();
    const auto entry = reinterpret_cast<Entry>(library.symbol(magick_module_entry));
    const MagickModule* module = entry ? entry() : nullptr;
    if (module && module->abi != magick_module_abi) {
        report(Severity::error, QStringLiteral("The ImageMagick module belongs to another version of the program."));
        return nullptr;
    }
    return module;
}

}  // namespace

const MagickModule* magick_module() {
    static const MagickModule* const module = open_module();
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
