#include "common/versions.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct VersionPair {
    const char* installed;
    const char* offered;
    bool newer;
};

template <std::size_t N>
void expect_newer(bool (*newer)(const QString&, const QString&), const VersionPair (&cases)[N]) {
    for (const VersionPair& c : cases)
        EXPECT_EQ(newer(QString::fromLatin1(c.installed), QString::fromLatin1(c.offered)), c.newer)
            << c.installed << " vs " << c.offered;
}

}  // namespace

TEST(CompareVersions, OfferedIsNewerTable) {
    const VersionPair cases[] = {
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
    expect_newer(common::compare_versions, cases);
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
                if (newer(a, b) && newer(b, c)) {
                    EXPECT_TRUE(newer(a, c)) << a.toStdString() << " < " << b.toStdString() << " < " << c.toStdString();
                }
        }
}

TEST(IsVersion, OneToFourGroupsOfAtMostNineDigits) {
    const struct {
        const char* text;
        bool version;
    } cases[] = {
        {"4", true},
        {"2.5.0", true},
        {"1.0.0.12", true},
        {"01.002", true},
        {"999999999.0", true},
        {"1000000000.0", false},  // ten digits
        {"9999999999999999999.1", false},
        {"1.2.x", false},
        {"1.2.3.4.5", false},
        {"", false},
        {".", false},
        {"1..2", false},
        {"1.2.", false},
        {".1", false},
        {" 1.2", false},
        {"1.2 ", false},
        {"+1.2", false},
        {"-1.2", false},
        {"1,2", false},
        {"\xd9\xa1.2", false},  // an Arabic-Indic digit is no decimal digit here
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::is_version(QString::fromUtf8(c.text)), c.version) << c.text;
}

// A hostile offer is never taken; a hostile record never holds back a real update.
TEST(OfferIsNewer, RefusesBadOffersAndReplacesBadRecords) {
    const VersionPair cases[] = {
        {"2.5.0", "2.5.1", true},
        {"2.5.1", "2.5.0", false},
        {"2.5.0", "2.5.0", false},
        {"0.0.0", "1.0.0", true},
        {"", "1.0.0", true},
        {"2.5.0", "9999999999999999999.1", false},
        {"2.5.0", "1.2.x", false},
        {"", "1.2.x", false},
        {"9999999999999999999.1", "4.2.0", true},
        {"1.2.x", "1.2.0", true},
        {"1.2.x", "1.2.x", false},
        {"9999999999999999999.1", "9999999999999999999.2", false},
    };
    expect_newer(common::offer_is_newer, cases);
}
