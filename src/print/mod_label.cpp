#include "print/mod_label.h"
#include "platform/numeric.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

namespace tarvex {

double screen_twips_per_pixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return dpi > 0 ? platform::twips::per_pixel(dpi) : platform::twips::per_pixel_at_96dpi;
}

void print_rotated_text(platform::PrintSurface& picX, const QString& caption, double twips_per_pixel) {
    if (!(twips_per_pixel > 0)) return;
    // The old text would otherwise show through under a changed caption.
    picX.Cls();
    const auto height_pixels = platform::round_half_even(360.0 / twips_per_pixel);
    if (!height_pixels) return;
    platform::TextFont font;
    font.face = QString::fromLatin1(caption_face);
    font.height = std::abs(*height_pixels) * twips_per_pixel;
    const double half = caption.size() / 2.0;
    font.escapement = 2700;
    picX.print_text(4525, 2900 - half * 200, caption, font);
    font.escapement = 3600;
    picX.print_text(6500 - half * 200, 2200, caption, font);
}

void print_rotated_text(platform::PrintSurface& picX, const QString& caption) {
    print_rotated_text(picX, caption, screen_twips_per_pixel());
}

}  // namespace tarvex
