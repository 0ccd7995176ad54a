#pragma once
#include "platform/magick_module.h"

// What the module's parts share: ImageMagick set up once, and the program's log.
namespace tarvex_magick {

void init(const platform::ImageLimits& limits, platform::MagickReport report);
void log_line(platform::Severity severity, const QString& message);
// True when `coder` is one the program lets ImageMagick run.
bool allowed(const QString& coder);

bool can_read(const QString& coder);
platform::MagickResult decode(const QByteArray& bytes, const QString& coder, const platform::ImageLimits& limits);
QByteArray encode(const QImage& image, const QString& coder, const platform::MagickEncodeOptions& options,
                  QString* error);
QImage resample(const QImage& picture, int w, int h, const QString& filter, QString* error);

}  // namespace tarvex_magick
