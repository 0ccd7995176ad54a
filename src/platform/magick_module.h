#pragma once
#include "platform/diagnostics.h"
#include "platform/image_magick_reader.h"
#include "platform/image_magick_writer.h"

// The table of entry points of the ImageMagick module (tarvex_magick.so).
// ImageMagick and its dependencies are opened with the first picture that
// needs them, not with every start of the program.
namespace platform {

using MagickReport = void (*)(Severity severity, const QString& message);

struct MagickModule {
    int abi;  // magick_module_abi of the build that made the module
    // Sets ImageMagick up with its limits and coder policy; messages go to `report`.
    void (*init)(const ImageLimits& limits, MagickReport report);
    bool (*can_read)(const QString& coder);
    MagickResult (*decode)(const QByteArray& bytes, const QString& coder, const ImageLimits& limits);
    QByteArray (*encode)(const QImage& image, const QString& coder, const MagickEncodeOptions& options,
                         QString* error);
    // `filter` is ImageMagick's name of the filter ("Lanczos").
    QImage (*resample)(const QImage& picture, int w, int h, const QString& filter, QString* error);
};

inline constexpr int magick_module_abi = 1;
inline constexpr const char* magick_module_file = "tarvex_magick.so";
inline constexpr const char* magick_module_entry = "tarvex_magick_module";

// The module's table, opened on the first call; nullptr (reported once) when
// the module cannot be opened or was built for another program version.
const MagickModule* magick_module();

}  // namespace platform
