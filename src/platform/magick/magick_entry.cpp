/*
 * Sets ImageMagick up once per process and hands the program a table of the module's functions.
 * init stores the reporter, initialises the library, then applies the coder policy and the
 * resource limits. The policy and allowed work from the same coder list.
 */
#include "platform/magick/magick_host.h"

#include <Magick++.h>

#include <atomic>
#include <mutex>

namespace tarvex_magick {

using platform::Severity;

namespace {

// Null until init stores a reporter; log_line drops messages while it is null.
std::atomic<platform::MagickReport> reporter{nullptr};

void set_limits(const platform::ImageLimits& limits) {
    using namespace MagickCore;
    const auto side = MagickSizeType(limits.max_side);
    SetMagickResourceLimit(WidthResource, side);
    SetMagickResourceLimit(HeightResource, side);
    SetMagickResourceLimit(AreaResource, MagickSizeType(limits.max_pixels));
    // Eight bytes for each permitted pixel: a max_pixels of 1,000,000 gives 8,000,000 bytes here
    // and as much again for the map.
    SetMagickResourceLimit(MemoryResource, MagickSizeType(limits.max_pixels) * 8);
    SetMagickResourceLimit(MapResource, MagickSizeType(limits.max_pixels) * 8);
    // Nothing spills into a disk cache: a picture that does not fit is refused.
    SetMagickResourceLimit(DiskResource, 0);
    SetMagickResourceLimit(ListLengthResource, 64);
}

void set_policy() {
    // Order matters: the wildcard line denies every coder, and the later, matching line gives the
    // listed ones their rights back.
    const QString policy = QStringLiteral(
        "<policymap>"
        "<policy domain=\"delegate\" rights=\"none\" pattern=\"*\"/>"
        "<policy domain=\"path\" rights=\"none\" pattern=\"@*\"/>"
        "<policy domain=\"coder\" rights=\"none\" pattern=\"*\"/>"
        "<policy domain=\"coder\" rights=\"read|write\" pattern=\"{%1}\"/>"
        "</policymap>").arg(QLatin1String(platform::magick_coders));
    MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
    if (MagickCore::SetMagickSecurityPolicy(policy.toLatin1().constData(), exception) == MagickCore::MagickFalse)
        log_line(Severity::warning, QStringLiteral("ImageMagick did not take the coder policy; only named coders are used."));
    MagickCore::DestroyExceptionInfo(exception);
}

}  // namespace

void init(const platform::ImageLimits& limits, platform::MagickReport report_to) {
    static std::once_flag once;
    // Further calls change nothing, even with other limits or another reporter.
    std::call_once(once, [&] {
        // Stored first so that a warning from set_policy reaches the program.
        reporter = report_to;
        Magick::InitializeMagick(nullptr);
        set_policy();
        set_limits(limits);
    });
}

void log_line(Severity severity, const QString& message) {
    if (const platform::MagickReport to = reporter.load()) to(severity, message);
}

bool allowed(const QString& coder) {
    // Entries match whole and in the same case: with the list AB,C neither A nor ab passes.
    return QString::fromLatin1(platform::magick_coders).split(QLatin1Char(',')).contains(coder);
}

}  // namespace tarvex_magick

// The one symbol the module shows to the program.
extern "C" __attribute__((visibility("default"))) const platform::MagickModule* tarvex_magick_module() {
    static const platform::MagickModule table{
        platform::magick_module_abi, tarvex_magick::init,   tarvex_magick::can_read,
        tarvex_magick::decode,       tarvex_magick::encode, tarvex_magick::resample,
    };
    return &table;
}
