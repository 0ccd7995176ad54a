#include "common/mod_reg.h"
#include "novarel/mod_products.h"
#include "platform/diagnostics.h"
#include "support/test_env.h"

#include <QDir>
#include <algorithm>
#include <gtest/gtest.h>

using common::HKEY_LOCAL_MACHINE;
using novarel::products;
using novarel::ProductRow;

namespace {

// One record; its package is TITLE.dat unless named, so each title is a file of its own.
QString record(const QString& app, const QString& title, const QString& object, const QString& ver,
               const QString& pkg = {}, const QString& kb = "12") {
    return "[APP]" + app + "[/APP][TITLE]" + title + "[/TITLE][OBJECT]" + object + "[/OBJECT][VER]" + ver +
           "[/VER][PKG]" + (pkg.isEmpty() ? title + ".dat" : pkg) + "[/PKG][KB]" + kb + "[/KB]\r\n";
}

void set(const QString& key, const QString& name, const QString& value) {
    common::reg_save_setting(HKEY_LOCAL_MACHINE, "Software\\Orlenda\\" + key, name, value, common::REG_SZ);
}
QString get(const QString& key, const QString& name) {
    return common::reg_text(common::reg_get_setting(HKEY_LOCAL_MACHINE, "Software\\Orlenda\\" + key, name));
}

class Products : public ::testing::Test {
protected:
    // Reads `list` and runs the passes; the labels offered.
    QStringList offer(const QString& list) {
        products().list_page_text = list;
        EXPECT_EQ(novarel::parse_product_updates(), QString());
        QStringList labels;
        for (const auto& item : novarel::compare_installed_versions()) labels << item.label;
        return labels;
    }
    const ProductRow& row(std::size_t i) { return products().product_table.at(i); }

    testing_support::TestPlaces places;
};

TEST_F(Products, ErrorPagesAndRefusedRecords) {
    const struct {
        const char* name;
        QString page;
        QString status;
        bool failed;
        std::size_t rows;
    } cases[] = {
        {"server down", "<HEAD><TITLE>Cannot find server</TITLE></HEAD>" + record("SHARED", "T", "SHARED", "2"),
         "Update Server Not Available", true, 0},
        {"not found", "<HEAD><TITLE>HTTP 404 Not Found</TITLE></HEAD>", "No Beta Version is currently Available", true,
         0},
        // A page sent in the list's place is no list: nothing is known, not "up to date".
        {"text without records", "nothing", "The server sent a page that is no update list", true, 0},
        {"an empty list", "\r\n", "", false, 0},
        {"good", record("SHARED", "Templates", "SHARED", "2") + record("SYSTEM", "w.ocx", "SYSTEM", "2"), "", false, 2},
        {"hostile names and values left out",
         record("SHARED", "../x", "SHARED", "2") + record("SHARED", "A\\B", "SHARED", "2") +
             record("*", "T", "SHARED", "2") + record("SHARED", "T", "SHARED", "2", "../evil") +
             record("SHARED", "T", "Other", "2") + record("SHARED", "T", "SHARED", "2", "p", "-5") +
             record("SHARED", "T", "SHARED", "2", "p", "abc") + record("SHARED", "T", "SHARED", "2", "p", "1e9") +
             record("SHARED", "T", "SHARED", "2", "p", "0") + "[APP][/APP]" + record("SHARED", "T", "SHARED", "2") +
             record("SHARED", "Good", "SHARED", "2"),
         "", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        products().list_page_text = c.page;
        EXPECT_EQ(novarel::parse_product_updates(), c.status);
        EXPECT_EQ(products().list_failed, c.failed);
        EXPECT_EQ(products().product_table.size(), c.rows);
    }
    EXPECT_EQ(row(0).TITLE, "Good");
}

TEST_F(Products, RefusedRecordsAreToldInWords) {
    products().list_page_text = record("SHARED", "A", "SHARED", "1.2.x") +
                                record("SHARED", "B", "SHARED", "9999999999999999999.1") +
                                record("SHARED", "C", "SHARED", "1.2.3.4.5") +
                                record("SHARED", "E", "Nowhere", "2") + record("SHARED", "F", "SHARED", "2", "p", "0") +
                                record("SHARED", "G\x01", "SHARED", "2", "a/b") + record("SHARED", "Good", "SHARED", "2");
    EXPECT_EQ(novarel::parse_product_updates(), QString());
    ASSERT_EQ(products().product_table.size(), 1u);
    EXPECT_EQ(row(0).TITLE, "Good");
    QStringList said;
    for (const auto& r : products().refused) said << r.TITLE + " | " + r.why;
    EXPECT_EQ(said, (QStringList{
                        "A | the version \"1.2.x\" is not a version number",
                        "B | the version \"9999999999999999999.1\" is not a version number",
                        "C | the version \"1.2.3.4.5\" is not a version number",
                        "E | its kind \"Nowhere\" is unknown",
                        "F | its size \"0\" KB is not one Novarel accepts",
                        "G? | its title \"G?\" cannot be used",
                    }));
    EXPECT_EQ(novarel::refusal_status(),
              "6 entries of the update list were refused, among them \"A\": the version \"1.2.x\" is not a version "
              "number.");
}

// The same record twice is read once; another version of it is read, but
// rows for one file are one update: only the newest version is offered.
TEST_F(Products, ARepeatedRecordIsReadOnce) {
    set("Tarvex", "installed", "1");
    set("Tarvex", "install_dir", places.root());
    products().main_installed = true;
    const QString language = record("Tarvex", "Language", "Child", "9", "language.dat");
    products().list_page_text = language + record("SHARED", "Templates", "SHARED", "9", "Templates.dat") + language +
                                record("Tarvex", "Language", "Child", "9.1", "language.dat") + language;
    EXPECT_EQ(novarel::parse_product_updates(), QString());
    ASSERT_EQ(products().product_table.size(), 3u);
    EXPECT_EQ(row(0).TITLE, "Language");
    EXPECT_EQ(row(1).TITLE, "Templates");
    EXPECT_EQ(row(2).VER, "9.1");
    EXPECT_TRUE(products().refused.empty());
    EXPECT_EQ(novarel::refusal_status(), "");
    std::vector<std::size_t> offered;
    for (const auto& item : novarel::compare_installed_versions()) offered.push_back(item.row);
    EXPECT_EQ(offered, (std::vector<std::size_t>{1, 2}));
    EXPECT_FALSE(row(0).needs_update);
    EXPECT_FALSE(row(0).selected);
}

// Rows whose packages go over one installed file are one update, the newest
// offered, wherever it stands; rows for other files are not touched.
TEST_F(Products, RowsForOneFileOfferOnlyTheNewest) {
    set("Tarvex", "installed", "1");
    set("Tarvex", "install_dir", places.root());
    products().main_installed = true;
    const struct {
        const char* name;
        QString list;
        std::vector<std::size_t> offered;  // rows
    } cases[] = {
        {"older first", record("Tarvex", "Language", "Child", "8.0.0", "language.dat") +
                            record("Tarvex", "Language", "Child", "9.0.0", "language.dat"),
         {1}},
        {"newer first", record("Tarvex", "Language", "Child", "9.0.0", "language.dat") +
                            record("Tarvex", "Language", "Child", "8.0.0", "language.dat"),
         {0}},
        {"three, the newest between", record("Tarvex", "Language", "Child", "8.0.0", "language.dat") +
                                          record("Tarvex", "Language", "Child", "9.1.0", "language.dat") +
                                          record("Tarvex", "Language", "Child", "9.0.0", "language.dat"),
         {1}},
        // The install finds the file whatever the case of its name.
        {"the name in another case", record("Tarvex", "Language", "Child", "8.0.0", "language.dat") +
                                         record("Tarvex", "Language", "Child", "9.0.0", "LANGUAGE.DAT"),
         {1}},
        {"one file in two folders", record("Tarvex", "Readme", "Child", "9.0.0", "readme.txt") +
                                        record("SHARED", "Readme", "SHARED", "8.0.0", "readme.txt"),
         {0, 1}},
        {"one version under two titles", record("SHARED", "T", "SHARED", "9", "t.dat") +
                                             record("SHARED", "U", "SHARED", "9", "t.dat"),
         {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        products().list_page_text = c.list;
        EXPECT_EQ(novarel::parse_product_updates(), QString());
        std::vector<std::size_t> offered;
        for (const auto& item : novarel::compare_installed_versions()) offered.push_back(item.row);
        EXPECT_EQ(offered, c.offered);
        for (std::size_t i = 0; i < products().product_table.size(); ++i)
            EXPECT_EQ(row(i).selected, std::count(c.offered.begin(), c.offered.end(), i) == 1) << i;
    }
}

TEST_F(Products, OneVersionListedTwiceIsNotCalledNewer) {
    set("Tarvex", "installed", "1");
    set("Tarvex", "install_dir", places.root());
    products().main_installed = true;
    QStringList said;
    platform::set_diagnostic_sink([&said](platform::Severity, const QString& text) { said << text; });
    products().list_page_text = record("Tarvex", "Language", "Child", "9.0.0", "language.dat") +
                                record("Tarvex", "Language", "Child", "9.0.0", "LANGUAGE.DAT");
    EXPECT_EQ(novarel::parse_product_updates(), QString());
    EXPECT_EQ(novarel::compare_installed_versions().size(), 1u);
    platform::set_diagnostic_sink({});
    const QStringList dropped = said.filter(QStringLiteral("is not offered"));
    ASSERT_EQ(dropped.size(), 1) << said.join(u'\n').toStdString();
    EXPECT_TRUE(dropped.front().endsWith(QStringLiteral("of the same file is listed too"))) << dropped.front().toStdString();
}

TEST_F(Products, AHundredRecordsAtMost) {
    QString list;
    for (int i = 0; i < 102; ++i) list += record("SHARED", QString("C%1").arg(i), "SHARED", "2");
    EXPECT_EQ(offer(list).size(), 100);
    EXPECT_EQ(products().product_table.back().TITLE, "C99");
}

TEST_F(Products, InstalledVersionByInstallClass) {
    const QString install_dir = places.root() + "/tarvex-home";
    QDir().mkpath(install_dir);
    set("Tarvex", "installed", "1");
    set("Tarvex", "install_dir", install_dir);
    set("Tarvex", "version", "3.0.0");
    set("Tarvex\\Language", "installed", "1");
    set("Tarvex\\Language", "version", "1.2.0");
    set("Orlenda", "installed", "1");  // the second product, no version of its own
    places.write("common/Orlenda Shared/Templates.dat", "x");
    places.write("common/Orlenda System/widget.ocx", "x");
    places.write("tarvex-home/Help", "x");
    const QString list = record("Tarvex", "Tarvex", "Main", "9") + record("Orlenda", "Suite", "Main", "9") +
                         record("Tarvex", "Language", "Child", "9") + record("Tarvex", "Help", "Child", "9") +
                         record("SHARED", "Templates", "SHARED", "9", "Templates.dat") +
                         record("SYSTEM", "widget.ocx", "SYSTEM", "9") + record("SHARED", "Gone", "SHARED", "9") +
                         record("Novarel", "Nothing", "Main", "9");
    offer(list);
    const char* expected[] = {"3.0.0", "0.0.0", "1.2.0", "1.0.0", "1.0.0", "1.0.0", "0.0.0", "0.0.0"};
    ASSERT_EQ(products().product_table.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(row(i).TITLE.toStdString());
        EXPECT_EQ(row(i).installed_version, expected[i]);
    }
    // Components found by their file are recorded from now on; missing ones are not.
    EXPECT_EQ(get("Tarvex\\Help", "version"), "1.0.0");
    EXPECT_EQ(get("SHARED\\Templates", "installed"), "1");
    EXPECT_EQ(get("SYSTEM\\widget.ocx", "version"), "1.0.0");
    EXPECT_EQ(get("SHARED\\Gone", "installed"), "");
}

TEST_F(Products, AProductFolderThatIsNoFolderFindsNothing) {
    for (const QString& dir : {QString(""), QString("relative/dir"), places.root() + "/missing"}) {
        SCOPED_TRACE(dir.toStdString());
        set("Tarvex", "install_dir", dir);
        offer(record("Tarvex", "Help", "Child", "9"));
        EXPECT_EQ(row(0).installed_version, "0.0.0");
        EXPECT_EQ(get("Tarvex\\Help", "installed"), "");
    }
}

TEST_F(Products, OfferedWhenNewerAndItsProductIsInstalled) {
    set("SHARED\\Templates", "installed", "1");
    set("SHARED\\Templates", "version", "1.1.0");
    set("Tarvex\\Language", "installed", "1");
    set("Tarvex\\Language", "version", "1.0.0");
    const QString list = record("SHARED", "Templates", "SHARED", "1.2.0") + record("SHARED", "SHARED", "SHARED", "1") +
                         record("Tarvex", "Language", "Child", "1.1") + record("Orlenda", "Orlenda", "Main", "9") +
                         record("SHARED", "Templates", "SHARED", "1.1.0");
    const struct {
        bool main;
        bool second;
        QStringList labels;
    } cases[] = {
        {false, false, {"[SHARED Component] - Templates", "SHARED"}},
        {true, false, {"[SHARED Component] - Templates", "SHARED", "[Tarvex Component] - Language"}},
        {true, true, {"[SHARED Component] - Templates", "SHARED", "[Tarvex Component] - Language", "Orlenda"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.labels.join(", ").toStdString());
        products().main_installed = c.main;
        products().second_product_installed = c.second;
        EXPECT_EQ(offer(list), c.labels);
        for (const auto& r : products().product_table) EXPECT_EQ(r.selected, r.needs_update);
    }
}

TEST_F(Products, NothingNewerIsUpToDate) {
    set("SHARED\\Templates", "installed", "1");
    set("SHARED\\Templates", "version", "1.1.0");
    EXPECT_TRUE(offer(record("SHARED", "Templates", "SHARED", "1.1.0")).isEmpty());
    EXPECT_FALSE(row(0).needs_update);
    EXPECT_FALSE(row(0).selected);
}

TEST_F(Products, ScanSetsEachProductFlag) {
    set("Tarvex", "installed", "1");
    set("Orlenda", "installed", "");
    set("Novarel", "installed", "1");
    for (int step = 1; step <= 3; ++step) novarel::scan_product(step);
    EXPECT_TRUE(products().main_installed);
    EXPECT_TRUE(products().updater_key_installed);
    EXPECT_FALSE(products().second_product_installed);
}

TEST(VersionIsNewer, TheSharedRule) {
    const struct {
        const char* installed;
        const char* available;
        bool newer;
    } cases[] = {
        {"1.2.9", "1.2.10", true}, {"1.10", "1.9", false},   {"1.0", "1.0.1", true},   {"1.0", "1.0.0", true},
        {"1.0.0", "1.0.0", false}, {"", "2.5.0", true},      {"1", "01", true},        {"1.0.0.1", "1.0.0", false},
        {"1.a", "1.b", false},     {"4.6.0", "4.6.0", false}, {"3.0.0", "4.6.0", true}, {"4.6.0", "4.6.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.installed) + " / " + c.available);
        EXPECT_EQ(novarel::version_is_newer(c.installed, c.available), c.newer);
    }
}

}  // namespace
