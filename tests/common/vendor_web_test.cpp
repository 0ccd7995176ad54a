/*
 * Checks that vendor_web_base follows ORLENDA_WEB_HOST only when it holds a plain host with an
 * optional port, and otherwise gives the built-in address. Each row sets the variable and asks
 * again, so the value must be read anew on each call.
 */
#include "common/vendor_web.h"

#include <gtest/gtest.h>

namespace {

// A path, a user part, a scheme or a space makes the value unusable, and so does port 99999, as
// ports end at 65535.
TEST(VendorWeb, TheHostComesFromTheEnvironmentOnlyWhenItIsAPlainHost) {
    const struct {
        const char* value;
        const char* base;
    } cases[] = {
        {"", "http://covers.orlenda.example"},
        {"127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"vendor.example", "http://vendor.example"},
        {"evil.example/x", "http://covers.orlenda.example"},
        {"user@evil.example", "http://covers.orlenda.example"},
        {"http://evil.example", "http://covers.orlenda.example"},
        {"host:99999", "http://covers.orlenda.example"},
        {"a b", "http://covers.orlenda.example"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        qputenv("ORLENDA_WEB_HOST", c.value);
        EXPECT_EQ(common::vendor_web_base(), QString(c.base));
    }
    // Keeps the last row's value from reaching later tests in the same process.
    qunsetenv("ORLENDA_WEB_HOST");
}

}  // namespace
