/*
 * Runs one table of names through name_refusal twice, once for use on this machine and once for
 * the vendor's server. An empty answer means the name is accepted; otherwise the answer is the
 * reason, and the table holds a fragment of it. In this table the server is the stricter side: a
 * name refused here is refused there too, but not the other way round.
 */
#include "common/update_list_names.h"

#include <gtest/gtest.h>

namespace {

using common::name_refusal;
using common::NameUse;

// Which names are taken here (a file, key or address part on this machine)
// and by the vendor's Windows server, and why a refused one is refused.
TEST(UpdateListNames, OneTableSaysWhichNamesAreTaken) {
    // Length is counted in UTF-8 bytes, not characters: 255 times "a" passes, 256 times fails, and
    // 128 times U+00E9 fails as well, because 128 * 2 = 256. Device names match only in full and
    // up to the first dot: "com9" and "PRN.tar.gz" are devices, "com10" and "CONIN" are not. The
    // superscripts 1 to 3 count as device digits, whereas U+2070 is refused merely as a character.
    // The more telling reason wins, so "LANGUA~1.DAT" is called a short name, but "a~b.txt" is
    // refused for its "~".
    const struct {
        QString name;
        const char* here;    // nullptr: taken here; else what the refusal says
        const char* vendor;  // the same for the vendor's server
    } cases[] = {
        // The vendor's own names, and names like them.
        {"tarvex", nullptr, nullptr},
        {"novarel", nullptr, nullptr},
        {"updater", nullptr, nullptr},
        {"language.dat", nullptr, nullptr},
        {"Templates.dat", nullptr, nullptr},
        {"Filtercovers.dat", nullptr, nullptr},
        {"readme.txt", nullptr, nullptr},
        {"Tarvex.exe", nullptr, nullptr},
        {"widget.ocx", nullptr, nullptr},
        {"SHARED", nullptr, nullptr},
        {"Novarel 4", nullptr, nullptr},
        {"read me.txt", nullptr, nullptr},
        {"cover_back-2.jpg", nullptr, nullptr},
        {".skins", nullptr, nullptr},
        {"v1.2", nullptr, nullptr},
        {"console.txt", nullptr, nullptr},
        {"icon.jpg", nullptr, nullptr},
        {"nul-report.txt", nullptr, nullptr},
        {"com10", nullptr, nullptr},
        {"LPT10.txt", nullptr, nullptr},
        {"CONIN", nullptr, nullptr},
        {"a~b.txt", nullptr, "holds \"~\""},
        {QString(255, 'a'), nullptr, nullptr},
        // Nowhere a name.
        {"", "is empty", "is empty"},
        {QString(256, 'a'), "longer than 255 bytes", "longer than 255 bytes"},
        {QString(128, QChar(0x00e9)), "longer than 255 bytes", "longer than 255 bytes"},
        {".", "names a folder", "names a folder"},
        {"..", "names a folder", "names a folder"},
        {"a\tb", "control character", "control character"},
        {"a\nb", "control character", "control character"},
        {QString("a") + QChar(0x85), "control character", "control character"},
        {"../x", "holds \"/\"", "holds \"/\""},
        {"A\\B", "holds \"\\\"", "holds \"\\\""},
        {"[KB]", "holds \"[\"", "holds \"[\""},
        {"*", "holds \"*\"", "holds \"*\""},
        {"x?", "holds \"?\"", "holds \"?\""},
        // Names the vendor's Windows reads as another file or as a device.
        {"language.dat.", nullptr, "there it names \"language.dat\""},
        {"tarvex. . ", nullptr, "there it names \"tarvex\""},
        {"language.dat::$DATA", nullptr, "a stream of \"language.dat\""},
        {"LANGUA~1.DAT", nullptr, "short name"},
        {"templa~12.dat", nullptr, "short name"},
        {"CON", nullptr, "names a device"},
        {"con.txt", nullptr, "names a device"},
        {"Nul", nullptr, "names a device"},
        {"PRN.tar.gz", nullptr, "names a device"},
        {"AUX .ini", nullptr, "names a device"},
        {"COM0.dat", nullptr, "names a device"},
        {"com9", nullptr, "names a device"},
        {"LPT0", nullptr, "names a device"},
        {"LPT1.dat", nullptr, "names a device"},
        {QString::fromUtf8("COM\u00b9.dat"), nullptr, "names a device"},
        {QString::fromUtf8("lpt\u00b2.txt"), nullptr, "names a device"},
        {QString::fromUtf8("LPT\u00b3"), nullptr, "names a device"},
        {"CONIN$", nullptr, "names a device"},
        {"conout$.txt", nullptr, "names a device"},
        {"language\".dat", nullptr, "which no file name on the vendor's Windows may hold"},
        {"a<b", nullptr, "holds \"<\""},
        {"a|b.txt", nullptr, "holds \"|\""},
        // Anything else no name of the vendor's holds.
        {"language.dat%00", nullptr, "holds \"%\""},
        {"language(1).dat", nullptr, "holds \"(\""},
        {"a&b.txt", nullptr, "holds \"&\""},
        {QString::fromUtf8("Stra\u00dfe.txt"), nullptr, "holds \"\u00df\""},
        {QString::fromUtf8("COM\u2070.dat"), nullptr, "holds \"\u2070\""},
        {QString::fromUtf8("\xf0\x9f\x93\x80.dat"), nullptr, "holds \"\xf0\x9f\x93\x80\""},
        {QString::fromUtf8("language\u3002dat"), nullptr, "holds \"\u3002\""},
    };
    for (const auto& c : cases) {
        // Names of 255 or 256 characters are cut so that the trace stays readable; the calls below
        // get the whole name.
        SCOPED_TRACE(c.name.left(40).toStdString());
        const QString here = name_refusal(c.name, NameUse::here);
        const QString vendor = name_refusal(c.name, NameUse::vendor_server);
        // The refusal is printed on failure, so a name refused by mistake shows its reason at
        // once.
        EXPECT_EQ(here.isEmpty(), c.here == nullptr) << here.toStdString();
        EXPECT_EQ(vendor.isEmpty(), c.vendor == nullptr) << vendor.toStdString();
        // An accepted name has no fragment to look for; that its refusal is empty has been checked
        // above.
        if (c.here) {
            EXPECT_TRUE(here.contains(QString::fromUtf8(c.here))) << here.toStdString();
        }
        if (c.vendor) {
            // Some fragments hold characters outside ASCII, such as U+00DF, so they must be
            // decoded as UTF-8 to match.
            EXPECT_TRUE(vendor.contains(QString::fromUtf8(c.vendor))) << vendor.toStdString();
        }
    }
}

}  // namespace
