#include "common/versions.h"

#include <gtest/gtest.h>

TEST(CompareVersions, OfferedIsNewerTable) {
    const struct {
        const char* installed;
        const char* offered;
        bool newer;
    } cases[] = {
        {"2.5.0", "2.5.1", true},
        {"2.5.1", "2.5.0", false},
        {"2.9.0", "2.10.0", true},
        {"2.10.0", "2.9.0", false},
        {"2.5.0", "2.5.0", false},
        {"2.4.9", "2.5.0", true},
        {"2.5", "2.5.1", true},    // the installed side runs out first
        {"2.5.0", "2.5.00", true}, // more digits in the offered part
        {"", "2.5.0", true},
        {"2.5.0", "", false},
        {"2.5.1", "2.5", false},   // the offered side runs out first
        {"2.5.a", "2.5.1", true},  // a part without digits counts as 0
        {"2.5.1", "2.5.a", false},
        {"2.5.1x", "2.5.2", true},  // "1x" counts as 1
        {"99999999999999999999", "1", false},  // compared as digits, no overflow
        {"1", "99999999999999999999", true},
        {"3.0.0", "12.0.0", true},
        {"2.5.", "2.5", false},
        {"2.5.", "2.5.0", true},
        {"..", ".", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::compare_versions(QString::fromLatin1(c.installed), QString::fromLatin1(c.offered)), c.newer)
            << c.installed << " vs " << c.offered;
}
