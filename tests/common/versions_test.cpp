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

// Texts that are no proper versions still get one order: never newer both
// ways round, and the order carries over from pair to pair.
TEST(CompareVersions, GarbageIsOrderedOneWayOnly) {
    const struct {
        const char* older;
        const char* newer;
    } pairs[] = {
        {"2.mmmmm5.0", "2.5.0"},  // no digits: 0, below 5 however long
        {"2.5.1x", "2.5.2"},
        {"2.5.1", "2.5.1x"},      // same value: more characters is newer
        {"2.00", "2.1"},
        {"2.1", "2.01"},
        {"2..5", "2.0.5"},
        {"x", "0.1"},
        {"\xe9.1", "1"},
        {"1.-2", "1.2"},
        {"1.2a.3", "1.2b.4"},     // "2a" and "2b" tie, the next part decides
    };
    for (const auto& p : pairs) {
        const QString older = QString::fromLatin1(p.older);
        const QString newer = QString::fromLatin1(p.newer);
        EXPECT_TRUE(common::compare_versions(older, newer)) << p.older << " < " << p.newer;
        EXPECT_FALSE(common::compare_versions(newer, older)) << p.newer << " > " << p.older;
    }

    QStringList texts;
    for (const auto& p : pairs) texts << QString::fromLatin1(p.older) << QString::fromLatin1(p.newer);
    texts << "" << "." << "1a" << "1b" << "01" << "1" << "00" << "0" << "1.." << "99999999999999999999x";
    const auto newer = [](const QString& a, const QString& b) { return common::compare_versions(a, b); };
    for (const QString& a : texts)
        for (const QString& b : texts) {
            EXPECT_FALSE(newer(a, b) && newer(b, a)) << a.toStdString() << " / " << b.toStdString();
            for (const QString& c : texts)
                if (newer(a, b) && newer(b, c))
                    EXPECT_TRUE(newer(a, c)) << a.toStdString() << " < " << b.toStdString() << " < " << c.toStdString();
        }
}
