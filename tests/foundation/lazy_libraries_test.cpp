// ImageMagick and libcurl are opened when first needed, never at start-up.
#include "foundation/curl_global.h"
#include "platform/image_codec.h"

#include <gtest/gtest.h>

#include <link.h>
#include <string>

namespace {

bool mapped(const char* name) {
    struct Search {
        const char* name;
        bool found;
    } search{name, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_name && std::string(info->dlpi_name).find(s->name) != std::string::npos) s->found = true;
            return 0;
        },
        &search);
    return search.found;
}

// Taken before main(), when only what the program links is loaded, so the
// tests that ran before this one in the same process do not matter.
const bool magick_at_start = mapped("libMagickCore");
const bool curl_at_start = mapped("libcurl");

TEST(LazyLibraries, NotLoadedAtStart) {
    EXPECT_FALSE(magick_at_start);
    EXPECT_FALSE(curl_at_start);
}

TEST(LazyLibraries, ImageMagickOpensForAFormatOnlyItReads) {
    EXPECT_TRUE(platform::ImageCodec::can_decode(QStringLiteral("pcx")));
    EXPECT_TRUE(mapped("libMagickCore"));
}

TEST(LazyLibraries, LibcurlOpensForFtp) {
    EXPECT_TRUE(tarvex::curl_global_ready());
    EXPECT_TRUE(mapped("libcurl"));
}

}  // namespace
