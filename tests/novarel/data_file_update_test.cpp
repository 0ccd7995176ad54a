// Updates of Tarvex's data files through the wizard, against the stand-in:
// genuine ones install, and no list row or reply costs the user a data file,
// a template of their own or a language.
#include "common/templates_dat_file.h"
#include "platform/state_reset.h"
#include "support/caught_reports.h"
#include "wizard_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringEncoder>
#include <QRandomGenerator>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>

using namespace novarel_testing;
using testing_support::read_all;

namespace {

const QString own_template = QStringLiteral("My Disc");

class DataFiles : public InstalledWizard {
protected:
    QByteArray served(const QString& relative) { return read_all(stub.data_dir() + "/content/novarel/" + relative); }
    QString kb_of(const QString& relative) { return QString::number((served(relative).size() + 1023) / 1024); }
    int requests_for(const QString& relative) {
        return int(stub.request_log().count("GET /content/novarel/" + relative.toUtf8()));
    }
    // The shipped templates and one the user made, of the Disc family, with
    // its own values.
    QString install_templates_with_own() {
        const QString path = places.write("common/Orlenda Shared/Templates.dat", served("SHARED/Templates.dat"));
        std::vector<common::TemplatesDatSection> all = common::read_templates_dat(path).sections;
        common::TemplatesDatSection own{0, 0, {}};
        own.values = {own_template, "1.00", "1.50", "", "", "1.00", "6.00", "", "", "4.62", "1.60", "8 1/2 x 11",
                      "False"};
        all.push_back(own);
        places.write("common/Orlenda Shared/Templates.dat", common::templates_dat_text(all).toUtf8());
        return path;
    }
    // The user's own template as the installed file holds it; none when it is gone.
    std::optional<common::TemplatesDatSection> own_in(const QString& path) {
        for (const auto& t : common::read_templates_dat(path).sections)
            if (t.family == 0 && t.values[0] == own_template) return t;
        return std::nullopt;
    }
    // The disc template of that name; none when it is gone.
    static std::optional<common::TemplatesDatSection> disc_named(const QString& path, const QString& name) {
        for (const auto& t : common::read_templates_dat(path).sections)
            if (t.family == 0 && t.values[0] == name) return t;
        return std::nullopt;
    }
    QString record_of_templates() {
        return record("SHARED", "Templates", "9.0", "Child", "Templates.dat", kb_of("SHARED/Templates.dat"));
    }
    QStringList results(frm_main& w) {
        QStringList lines;
        for (int i = 0; i < w.lst_results->count(); ++i) lines << w.lst_results->item(i)->text();
        return lines;
    }
};

// The checks refuse what is wrong, not everything: the program and each of
// the three data files, as the vendor serves them, install, and the user's
// own template comes through.
TEST_F(DataFiles, GenuineUpdatesOfTheProgramAndEachDataFileInstall) {
    const QString program = places.write("tarvex-home/tarvex", "old program");
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    places.write("tarvex-home/language.dat", "old texts\r\n");
    places.write("common/Orlenda Shared/Filtercovers.dat", "old filters\r\n");
    const QString templates = install_templates_with_own();
    const auto own_before = own_in(templates);
    ASSERT_TRUE(own_before);
    serve(record("Tarvex", "Tarvex", "9.0", "Main", "tarvex", kb_of("Tarvex/tarvex")) +
          record("Tarvex", "Language", "9.0", "Child", "language.dat", kb_of("Tarvex/language.dat")) +
          record("SHARED", "Templates", "9.0", "Child", "Templates.dat", kb_of("SHARED/Templates.dat")) +
          record("SHARED", "Filtercovers", "9.0", "Child", "Filtercovers.dat", kb_of("SHARED/Filtercovers.dat")));
    frm_main& w = run_all();
    EXPECT_EQ(w.status_text(), "Successfully Update Products") << results(w).join(" | ").toStdString();
    EXPECT_EQ(read_all(program), served("Tarvex/tarvex"));
    EXPECT_EQ(read_all(product_dir + "/language.dat"), served("Tarvex/language.dat"));
    EXPECT_EQ(read_all(places.shared_dir() + "/Filtercovers.dat"), served("SHARED/Filtercovers.dat"));
    for (const char* key : {"Tarvex", "Tarvex\\Language", "SHARED\\Templates", "SHARED\\Filtercovers"})
        EXPECT_EQ(recorded_version(key), "9.0") << key;
    // The vendor's templates, and the user's own unchanged.
    const common::TemplatesDat now = common::read_templates_dat(templates);
    EXPECT_EQ(common::templates_dat_fault(now), "");
    const auto own_after = own_in(templates);
    ASSERT_TRUE(own_after);
    EXPECT_EQ(own_after->values, own_before->values);
    EXPECT_EQ(int(now.sections.size()), *common::read_templates_dat(stub.data_dir() +
                                                                     "/content/novarel/SHARED/Templates.dat").count + 1);
    EXPECT_TRUE(w.lbl_updated2->isVisible());
    EXPECT_TRUE(QDir(places.shared_dir() + "/updates").isEmpty());
}

// A row that calls a data file the product's program is refused before
// anything is fetched; a program in a data file's place never replaces it.
TEST_F(DataFiles, ADataFileIsNeverReplacedByAProgram) {
    const struct {
        const char* name;
        QString app, title, object, pkg;
        QString old_file;  // relative to the test's root
        QString key;       // where its version would be recorded
        bool fetched;
    } cases[] = {
        {"Templates.dat in a Main row", "SHARED", "Templates", "Main", "Templates.dat",
         "common/Orlenda Shared/Templates.dat", "Templates", false},
        {"language.dat in a Main row", "Tarvex", "Language", "Main", "language.dat", "tarvex-home/language.dat",
         "Language", false},
        {"a program sent as language.dat", "Tarvex", "Language", "Child", "language.dat", "tarvex-home/language.dat",
         "Tarvex\\Language", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stub.clear_request_log();
        const QString old = places.write(c.old_file, "the user's own " + c.pkg.toUtf8() + "\r\n");
        serve(record(c.app, c.title, "9.0.0", c.object, c.pkg, "35"));
        ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) + "package = dead_program 35000\n"));
        frm_main& w = run_all();
        EXPECT_EQ(w.status_text(), "At Least one Update Failed to download");
        EXPECT_EQ(read_all(old), "the user's own " + c.pkg.toUtf8() + "\r\n");
        EXPECT_NE(recorded_version(c.key), "9.0.0");
        EXPECT_EQ(requests_for(c.app + "/" + c.pkg), c.fetched ? 1 : 0);
        EXPECT_TRUE(QDir(places.shared_dir() + "/updates").isEmpty());
        ASSERT_EQ(w.lst_results->count(), 1);
        const QString result = w.lst_results->item(0)->text();
        EXPECT_TRUE(result.contains("\nNot installed: ")) << result.toStdString();
        EXPECT_TRUE(result.contains("data file")) << result.toStdString();
        if (QByteArray(c.name) == "Templates.dat in a Main row") testing_support::keep_screenshot(&w, "novarel_page3_main_row_refused");
        novarel::close_windows();
        platform::reset_program_state();
    }
}

// The first half of language.dat, ending with a whole line, as a 206 reply or
// as a reply cut without a length: the language file and its version stay.
TEST_F(DataFiles, PartOfLanguageDatIsNeverInstalled) {
    const QByteArray whole = served("Tarvex/language.dat");
    // Just past half, at a line end: every line that arrived reads whole.
    const int cut = int(whole.indexOf('\n', whole.size() / 2)) + 1;
    ASSERT_GT(cut, 0);
    const struct {
        const char* name;
        QByteArray scenario;
        const char* says;
    } cases[] = {
        {"a 206 reply", "package = partial " + QByteArray::number(cut) + "\n", "206"},
        {"cut at a line end without a length", "package = cut_line " + QByteArray::number(cut) + "\n", "cut off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString old = places.write("tarvex-home/language.dat", whole);
        set_installed("Tarvex\\Language", "1.0.0");
        serve(record("Tarvex", "Language", "9.0", "Child", "language.dat", kb_of("Tarvex/language.dat")));
        ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) + c.scenario));
        frm_main& w = run_all();
        EXPECT_EQ(w.status_text(), "At Least one Update Failed to download");
        EXPECT_EQ(read_all(old), whole);
        EXPECT_EQ(recorded_version("Tarvex\\Language"), "1.0.0");
        ASSERT_EQ(w.lst_results->count(), 1);
        EXPECT_TRUE(w.lst_results->item(0)->text().contains(c.says)) << w.lst_results->item(0)->text().toStdString();
        novarel::close_windows();
        platform::reset_program_state();
    }
}

// Templates.dat gives its Count first, so a reply cut at a line end inside
// its last template still reads as every template: that one has lost its
// values. The user's file, own template and recorded version stay.
TEST_F(DataFiles, PartOfTemplatesDatIsNeverInstalled) {
    const QString templates = install_templates_with_own();
    const QByteArray before = read_all(templates);
    set_installed("SHARED\\Templates", "1.0.0");
    const QByteArray whole = served("SHARED/Templates.dat");
    const qsizetype last_type = whole.lastIndexOf("\nType=");
    ASSERT_GT(last_type, 0);
    const qsizetype cut = whole.indexOf('\n', last_type + 1) + 1;
    serve(record("SHARED", "Templates", "9.0", "Child", "Templates.dat", kb_of("SHARED/Templates.dat")));
    ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) + "package = cut_line " + QByteArray::number(cut) +
                                  "\n"));
    frm_main& w = run_all();
    EXPECT_EQ(w.status_text(), "At Least one Update Failed to download");
    EXPECT_EQ(read_all(templates), before);
    EXPECT_EQ(recorded_version("SHARED\\Templates"), "1.0.0");
    EXPECT_TRUE(QDir(places.shared_dir() + "/updates").isEmpty());
    ASSERT_EQ(w.lst_results->count(), 1);
    EXPECT_TRUE(w.lst_results->item(0)->text().contains("lacks its")) << w.lst_results->item(0)->text().toStdString();
}

// A row may spell a data file's name in another case. The installed file of
// that name is the one replaced (Tarvex goes on reading it), the user's own
// template carried: a second file beside it would be recorded as the update
// while Tarvex never reads it.
TEST_F(DataFiles, ANameInAnotherCaseUpdatesTheInstalledFile) {
    const struct {
        const char* name;
        QString app, title, pkg;
        QString installed;  // relative to the test's root
        QString served;     // the vendor's file of that name
    } cases[] = {
        {"LANGUAGE.DAT", "Tarvex", "Language", "LANGUAGE.DAT", "tarvex-home/language.dat", "Tarvex/language.dat"},
        {"templates.DAT", "SHARED", "Templates", "templates.DAT", "common/Orlenda Shared/Templates.dat",
         "SHARED/Templates.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString installed = places.write(c.installed, "old texts\r\n");
        if (c.title == "Templates") install_templates_with_own();
        const QString vendor = places.write("vendor/" + c.pkg, served(c.served));
        serve(record(c.app, c.title, "9.0", "Child", c.pkg, kb_of(c.served)));
        ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) + "package = file " + vendor.toUtf8() + "\n"));
        frm_main& w = run_all();
        EXPECT_EQ(w.status_text(), "Successfully Update Products") << results(w).join(" | ").toStdString();
        EXPECT_EQ(recorded_version(c.app + "\\" + c.title), "9.0");
        const QFileInfo target(installed);
        EXPECT_EQ(QDir(target.absolutePath()).entryList({c.pkg}, QDir::Files), QStringList{target.fileName()});
        if (c.title == "Templates") {
            // The vendor's templates and the user's own.
            const common::TemplatesDat now = common::read_templates_dat(installed);
            EXPECT_EQ(common::templates_dat_fault(now), "");
            EXPECT_EQ(int(now.sections.size()), *common::read_templates_dat(vendor).count + 1);
            EXPECT_TRUE(own_in(installed));
        } else {
            EXPECT_EQ(read_all(installed), served(c.served));
        }
        novarel::close_windows();
        platform::reset_program_state();
    }
}

// The vendor's new file holds a template named like one the user made: the
// user's stays as it was, and the window names the vendor's that was not taken.
TEST_F(DataFiles, AVendorTemplateNamedLikeTheUsersOwnLeavesTheUsersAlone) {
    const QString templates = install_templates_with_own();
    const auto own_before = own_in(templates);
    ASSERT_TRUE(own_before);
    serve(record("SHARED", "Templates", "9.0", "Child", "Templates.dat", kb_of("SHARED/Templates.dat")));
    ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) + "package = template_named " +
                                  own_template.toUtf8() + "\n"));
    frm_main& w = run_all();
    EXPECT_EQ(w.status_text(), "Successfully Update Products") << results(w).join(" | ").toStdString();
    EXPECT_EQ(recorded_version("SHARED\\Templates"), "9.0");
    const common::TemplatesDat now = common::read_templates_dat(templates);
    EXPECT_EQ(common::templates_dat_fault(now), "");
    const auto own_after = own_in(templates);
    ASSERT_TRUE(own_after);
    EXPECT_EQ(own_after->values, own_before->values);
    EXPECT_EQ(std::count_if(now.sections.begin(), now.sections.end(),
                            [](const auto& t) { return t.values[0] == own_template; }),
              1);
    // Every other new template arrived, and every installed one stayed (the
    // one the new file renamed too).
    EXPECT_EQ(int(now.sections.size()),
              *common::read_templates_dat(stub.data_dir() + "/content/novarel/SHARED/Templates.dat").count + 1);
    ASSERT_TRUE(w.lst_results->isVisible());
    ASSERT_EQ(w.lst_results->count(), 1);
    const QString result = w.lst_results->item(0)->text();
    EXPECT_TRUE(result.contains("Installed")) << result.toStdString();
    EXPECT_TRUE(result.contains("\"" + own_template + "\"")) << result.toStdString();
    EXPECT_TRUE(result.contains("not taken")) << result.toStdString();
    testing_support::keep_screenshot(&w, "novarel_page3_template_kept");
}

// A package dripped a byte at a time makes no real progress: it ends with a
// reason, and the old file stays. The span is shortened for the test.
TEST_F(DataFiles, ADrippedPackageEndsWithAReason) {
    const QString old = places.write("tarvex-home/language.dat", "old texts\r\n");
    serve(record("Tarvex", "Language", "9.0", "Child", "language.dat", kb_of("Tarvex/language.dat")));
    ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) +
                                  "package = drip\ndrip_bytes = 1\ndrip_interval = 0.05\n"));
    common::TransferLimits limits;
    limits.slow_window_ms = 1000;
    frm_main& w = run_all(limits);
    EXPECT_EQ(w.status_text(), "At Least one Update Failed to download");
    EXPECT_EQ(read_all(old), "old texts\r\n");
    EXPECT_NE(recorded_version("Tarvex\\Language"), "9.0");
    ASSERT_EQ(w.lst_results->count(), 1);
    EXPECT_TRUE(w.lst_results->item(0)->text().contains("bytes in")) << w.lst_results->item(0)->text().toStdString();
}

// A body compressed though Novarel asked for the file as it is: the
// compressed bytes never take a file's place, whatever its kind, also where
// the list gives the compressed size. The same files sent as they are install.
TEST_F(DataFiles, AnEncodedBodyIsNeverInstalled) {
    // A photo's data hardly compresses: a JPEG's start and random bytes.
    QByteArray photo("\xff\xd8\xff\xe0\0\x10JFIF\0", 11);
    QRandomGenerator bytes(7);
    while (photo.size() < 20000) photo.append(char(bytes.generate() & 0xff));
    const QByteArray readme = QByteArray("Read this before you print your first cover.\r\n").repeated(400);
    const QByteArray ini = "[Vendor]\r\n" + QByteArray("Site=https://www.orlenda.example/\r\n").repeated(300);
    const auto kb = [](const QByteArray& b) { return QString::number((b.size() + 1023) / 1024); };
    const struct {
        const char* name;
        QString title, pkg;
        QByteArray bytes;
        QString kb;
        const char* coding;  // nullptr: sent as it is, without the header
        bool installs;
    } cases[] = {
        {"a picture, gzip", "Cover", "cover.jpg", photo, kb(photo), "gzip", false},
        {"a text listed at its compressed size, gzip", "Readme", "readme.txt", readme, "1", "gzip", false},
        {"settings listed at their compressed size, deflate", "Vendor", "vendor.ini", ini, "1", "deflate", false},
        {"a picture as it is", "Cover", "cover.jpg", photo, kb(photo), nullptr, true},
        {"a text said to be as it is", "Readme", "readme.txt", readme, kb(readme), "identity", true},
        {"settings as they are", "Vendor", "vendor.ini", ini, kb(ini), nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString installed = places.write("tarvex-home/" + c.pkg, "old " + c.pkg.toUtf8());
        set_installed("Tarvex\\" + c.title, "1.0.0");
        const QString vendor = places.write("vendor/" + c.pkg, c.bytes);
        serve(record("Tarvex", c.title, "9.0", "Child", c.pkg, c.kb));
        const QByteArray fault = c.coding ? "encoded " + QByteArray(c.coding) + " " : "file ";
        ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) + "package = " + fault + vendor.toUtf8() + "\n"));
        frm_main& w = run_all();
        if (c.installs) {
            EXPECT_EQ(w.status_text(), "Successfully Update Products") << results(w).join(" | ").toStdString();
            EXPECT_EQ(read_all(installed), c.bytes);
            EXPECT_EQ(recorded_version("Tarvex\\" + c.title), "9.0");
        } else {
            EXPECT_EQ(w.status_text(), "At Least one Update Failed to download");
            EXPECT_EQ(read_all(installed), "old " + c.pkg.toUtf8());
            EXPECT_EQ(recorded_version("Tarvex\\" + c.title), "1.0.0");
            ASSERT_EQ(w.lst_results->count(), 1);
            const QString result = w.lst_results->item(0)->text();
            EXPECT_TRUE(result.contains("encoded as \"" + QString(c.coding) + "\"")) << result.toStdString();
            if (c.pkg == "readme.txt") testing_support::keep_screenshot(&w, "novarel_page3_encoded_refused");
        }
        EXPECT_TRUE(QDir(places.shared_dir() + "/updates").isEmpty());
        novarel::close_windows();
        platform::reset_program_state();
    }
}

// The vendor's Windows reads "language.dat." or "language.dat " as
// language.dat, and so "language.dat::$DATA" and "LANGUA~1.DAT" (its short
// name); "CON", "COM0.dat", "COM¹.dat" and "CONIN$" are devices there and
// 'language".dat' no name at all. Here each is another file, beside the one
// Tarvex reads; no name of the vendor's holds other marks. Refused before
// anything is fetched: nothing new in the product's folder, language.dat and
// its version as they were.
TEST_F(DataFiles, ANameWindowsReadsOtherwiseIsRefusedBeforeFetching) {
    const struct {
        QString pkg;
        const char* said;
    } cases[] = {
        {"language.dat.", "ends with a dot or a blank"}, {"language.dat ", "ends with a dot or a blank"},
        {"language.dat. .", "ends with a dot or a blank"}, {"language.dat::$DATA", "holds a colon"},
        {"CON", "names a device"}, {"language\".dat", "which no file name on the vendor's Windows may hold"},
        {"LANGUA~1.DAT", "short name"}, {"COM0.dat", "names a device"},
        {QString::fromUtf8("COM\u00b9.dat"), "names a device"}, {QString::fromUtf8("lpt\u00b2.txt"), "names a device"},
        {"CONIN$", "names a device"}, {"conout$.dat", "names a device"},
        {"language(1).dat", "which no name of the vendor's holds"},
    };
    for (const auto& [pkg, said] : cases) {
        SCOPED_TRACE(pkg.toStdString());
        stub.clear_request_log();
        const QString language = places.write("tarvex-home/language.dat", "old texts\r\n");
        set_installed("Tarvex\\Language", "1.0.0");
        serve(record("Tarvex", "Language", "9.0.0", "Child", pkg, "35"));
        // What a hostile server sends for it: a program.
        ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) + "package = dead_program 35000\n"));
        frm_main& w = run_all();
        EXPECT_EQ(w.status_text(), "At Least one Update Failed to download");
        EXPECT_EQ(read_all(language), "old texts\r\n");
        EXPECT_EQ(recorded_version("Tarvex\\Language"), "1.0.0");
        EXPECT_EQ(QDir(product_dir).entryList(QDir::Files | QDir::Hidden), QStringList{"language.dat"});
        const QByteArrayList asked = stub.request_log();
        EXPECT_TRUE(std::none_of(asked.begin(), asked.end(), [](const QByteArray& line) {
            return line.startsWith("GET /content/novarel/Tarvex/");
        }));
        ASSERT_EQ(w.lst_results->count(), 1);
        const QString result = w.lst_results->item(0)->text();
        EXPECT_TRUE(result.contains(said)) << result.toStdString();
        if (pkg == "language.dat.") testing_support::keep_screenshot(&w, "novarel_page3_trailing_dot_refused");
        if (pkg == "CON") testing_support::keep_screenshot(&w, "novarel_page3_device_name_refused");
        if (pkg == "LANGUA~1.DAT") testing_support::keep_screenshot(&w, "novarel_page3_short_name_refused");
        novarel::close_windows();
        platform::reset_program_state();
    }
}

// Two versions of one file in the list, in either order, are one update: the
// newest is offered, fetched, installed and recorded, and nothing else is said.
TEST_F(DataFiles, TwoVersionsOfOneFileAreOneUpdate) {
    for (const QByteArray versions : {"8.0.0 9.0.0", "9.0.0 8.0.0"}) {
        SCOPED_TRACE(versions.constData());
        stub.clear_request_log();
        places.write("tarvex-home/language.dat", "old texts\r\n");
        set_installed("Tarvex\\Language", "1.0.0");
        // The other data files and Tarvex are newer than both; Novarel, which
        // records its own version at its start, is left out by the user.
        for (const char* key : {"Tarvex", "SHARED\\Templates", "SHARED\\Filtercovers"}) set_installed(key, "9.5.0");
        ASSERT_TRUE(stub.set_scenario("update_list = versions " + versions + "\n"));
        frm_main& w = start();
        w.cmd_next->click();
        ASSERT_EQ(w.current_page(), w.fra_available);
        ASSERT_EQ(items(w), (QStringList{"[Tarvex Component] - Language", "[SHARED Component] - Novarel"}));
        w.lst_available->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        w.cmd_next->click();
        ASSERT_TRUE(run_until([&] { return w.next_caption() == frm_main::NextCaption::exit; }, 60000));
        EXPECT_EQ(w.status_text(), "Successfully Update Products") << results(w).join(" | ").toStdString();
        EXPECT_EQ(requests_for("Tarvex/language.dat"), 1);
        EXPECT_EQ(read_all(product_dir + "/language.dat"), served("Tarvex/language.dat"));
        EXPECT_EQ(recorded_version("Tarvex\\Language"), "9.0.0");
        EXPECT_TRUE(w.lbl_updated2->isVisible());
        EXPECT_FALSE(w.lst_results->isVisible());
        novarel::close_windows();
        platform::reset_program_state();
    }
}

// Rows for one file are one update across runs too: once a run has put
// language.dat 9.0.0 in place under one title, a later run never puts an
// older or equal version over it under another title (the name spelled in
// another case), nor records one; a newer one under another title installs.
TEST_F(DataFiles, AFileIsNeverReplacedByAnOlderVersionUnderAnotherTitle) {
    const QByteArray newest = served("Tarvex/language.dat");
    ASSERT_TRUE(newest.contains("\r\nVersion=1.0.2\r\n"));
    const QString kb = kb_of("Tarvex/language.dat");
    const QString language = record("Tarvex", "Language", "9.0.0", "Child", "language.dat", kb);
    const struct {
        const char* name;
        QString title, ver, pkg;
        bool installs;  // in run 2; run 1 lists the row too when it does not
    } cases[] = {
        {"older", "LanguageOld", "8.0.0", "LANGUAGE.DAT", false},
        {"equal", "LanguageSame", "9.0.0", "Language.Dat", false},
        {"newer", "LanguageNew", "9.1.0", "LANGUAGE.DAT", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString installed = places.write("tarvex-home/language.dat", "old texts\r\n");
        set_installed("Tarvex\\Language", "1.0.0");
        const QString other = record("Tarvex", c.title, c.ver, "Child", c.pkg, kb);
        serve(c.installs ? language : language + other);
        // Run 1: 9.0.0, the newest listed.
        frm_main& first = run_all();
        EXPECT_EQ(first.status_text(), "Successfully Update Products") << results(first).join(" | ").toStdString();
        EXPECT_EQ(read_all(installed), newest);
        EXPECT_EQ(recorded_version("Tarvex\\Language"), "9.0.0");
        novarel::close_windows();
        platform::reset_program_state();

        // Run 2: the same list; the other row's package is that version of the file.
        stub.clear_request_log();
        QByteArray version_of_other = newest;
        version_of_other.replace("\r\nVersion=1.0.2\r\n", "\r\nVersion=" + c.ver.toUtf8() + "\r\n");
        const QString vendor = places.write("vendor/" + c.title + ".dat", version_of_other);
        serve(language + other);
        ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) + "package = file " + vendor.toUtf8() + "\n"));
        frm_main& w = start();
        w.cmd_next->click();
        ASSERT_EQ(w.current_page(), w.fra_available);
        const QString label = "[Tarvex Component] - " + c.title;
        EXPECT_EQ(items(w), c.installs ? QStringList{label} : QStringList{});
        if (c.installs) {
            w.cmd_next->click();
            ASSERT_TRUE(run_until([&] { return w.next_caption() == frm_main::NextCaption::exit; }, 60000));
            EXPECT_EQ(w.status_text(), "Successfully Update Products") << results(w).join(" | ").toStdString();
        } else {
            EXPECT_EQ(w.next_caption(), frm_main::NextCaption::exit);
            EXPECT_EQ(w.status_text(), "Your Computer System is up to date");
            if (c.title == "LanguageOld") testing_support::keep_screenshot(&w, "novarel_page2_older_file_not_offered");
        }
        EXPECT_EQ(read_all(installed), c.installs ? version_of_other : newest);
        EXPECT_EQ(recorded_version("Tarvex\\" + c.title), c.installs ? c.ver : QString());
        EXPECT_EQ(recorded_version("Tarvex\\Language"), "9.0.0");
        const QByteArrayList asked = stub.request_log();
        EXPECT_EQ(std::count_if(asked.begin(), asked.end(),
                                [](const QByteArray& line) { return line.startsWith("GET /content/novarel/Tarvex/"); }),
                  c.installs ? 1 : 0);
        EXPECT_EQ(QDir(product_dir).entryList(QDir::Files), QStringList{"language.dat"});
        EXPECT_TRUE(QDir(places.shared_dir() + "/updates").isEmpty());
        novarel::close_windows();
        platform::reset_program_state();
    }
}

// Two files of one name in different folders: the package fetched first waits
// in the updates folder under that name, so the second is not fetched over
// it, and each file installed is the one fetched for its own row.
TEST_F(DataFiles, TwoPackagesOfOneNameNeverTakeEachOthersPlace) {
    const QString vendor = places.write("vendor/readme.txt", "Read this first.\r\n");
    places.write("common/Orlenda Shared/readme.txt", "old shared notes\r\n");
    serve(record("Tarvex", "Readme", "9.0", "Child", "readme.txt", "1") +
          record("SHARED", "Readme", "9.0", "SHARED", "readme.txt", "1"));
    ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) + "package = file " + vendor.toUtf8() + "\n"));
    frm_main& w = run_all();
    EXPECT_EQ(w.status_text(), "At Least one Update Failed to download");
    EXPECT_EQ(read_all(product_dir + "/readme.txt"), "Read this first.\r\n");
    EXPECT_EQ(recorded_version("Tarvex\\Readme"), "9.0");
    EXPECT_EQ(read_all(places.shared_dir() + "/readme.txt"), "old shared notes\r\n");
    EXPECT_NE(recorded_version("SHARED\\Readme"), "9.0");
    EXPECT_EQ(requests_for("SHARED/readme.txt"), 0);
    ASSERT_EQ(w.lst_results->count(), 2);
    EXPECT_TRUE(w.lst_results->item(0)->text().endsWith("\nInstalled")) << w.lst_results->item(0)->text().toStdString();
    EXPECT_TRUE(w.lst_results->item(1)->text().contains("named like that of \"[Tarvex Component] - Readme\""))
        << w.lst_results->item(1)->text().toStdString();
    EXPECT_TRUE(QDir(places.shared_dir() + "/updates").isEmpty());
}

// The same row twice in the list is one update: offered, fetched, installed
// and reported once.
TEST_F(DataFiles, TwoIdenticalRowsAreOneUpdate) {
    places.write("tarvex-home/language.dat", "old texts\r\n");
    const QString row = record("Tarvex", "Language", "9.0", "Child", "language.dat", kb_of("Tarvex/language.dat"));
    serve(row + row);
    frm_main& w = start();
    w.cmd_next->click();
    ASSERT_EQ(w.current_page(), w.fra_available);
    EXPECT_EQ(items(w), QStringList{"[Tarvex Component] - Language"});
    w.cmd_next->click();
    ASSERT_TRUE(run_until([&] { return w.next_caption() == frm_main::NextCaption::exit; }, 60000));
    EXPECT_EQ(w.status_text(), "Successfully Update Products") << results(w).join(" | ").toStdString();
    EXPECT_EQ(requests_for("Tarvex/language.dat"), 1);
    EXPECT_EQ(read_all(product_dir + "/language.dat"), served("Tarvex/language.dat"));
    EXPECT_TRUE(w.lbl_updated2->isVisible());
    EXPECT_FALSE(w.lst_results->isVisible());
}

// A whole, well-formed language file that leaves out a language of the
// installed one would leave its users with another language without a word:
// it is refused with the language named, and the file and its version stay.
TEST_F(DataFiles, ALanguageFileThatLeavesOutALanguageIsRefused) {
    const QByteArray whole = served("Tarvex/language.dat");
    const QString old = places.write("tarvex-home/language.dat", whole);
    set_installed("Tarvex\\Language", "1.0.0");
    serve(record("Tarvex", "Language", "9.0", "Child", "language.dat", "9"));
    ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) + "package = drop_language Deutsch\n"));
    frm_main& w = run_all();
    EXPECT_EQ(w.status_text(), "At Least one Update could not be installed");
    EXPECT_EQ(read_all(old), whole);
    EXPECT_EQ(recorded_version("Tarvex\\Language"), "1.0.0");
    EXPECT_EQ(requests_for("Tarvex/language.dat"), 1);
    ASSERT_EQ(w.lst_results->count(), 1);
    const QString result = w.lst_results->item(0)->text();
    EXPECT_TRUE(result.contains("Not installed: the new language file leaves out Deutsch")) << result.toStdString();
    testing_support::keep_screenshot(&w, "novarel_page3_language_left_out");
}

// The vendor corrects one of its own templates. Where the installation's
// record says the installed one is still as the vendor delivered it, the fix
// arrives (the user's own template kept); lengths compare as the numbers
// Tarvex reads, so one re-typed with the same value or written with two
// decimals by the template editor is still the vendor's. Where the user
// changed it, the user's stays and the window says so; without a record
// nothing tells whose it is, and the window says just that. The record
// follows each Templates.dat installed.
TEST_F(DataFiles, AVendorFixOfAVendorTemplateArrivesUnlessTheUserChangedIt) {
    const QString fixed_name = QStringLiteral("Avery [US] Regular");
    const QByteArray vendor = served("SHARED/Templates.dat");
    const struct {
        const char* name;
        bool record;            // the installation laid down the record
        int column;             // the value the case is about (TopX1 1, TopY1 2, TopY2 6)
        const char* delivered;  // that value in the vendor's last delivery; nullptr: as served
        const char* installed;  // that value in the installed file; nullptr: as delivered
        const char* says;       // nullptr: the fix arrives without a word
    } cases[] = {
        {"left as delivered", true, 1, nullptr, nullptr, nullptr},
        {"changed by the user", true, 2, nullptr, "4.90", "Your template \"Avery [US] Regular\" differs"},
        {"re-typed with the same value", true, 1, nullptr, "2.310", nullptr},
        {"saved by the editor where the vendor wrote 2.3", true, 1, "2.3", "2.30", nullptr},
        {"saved by the editor where the vendor wrote .5", true, 6, ".5", "0.50", nullptr},
        {"no record", false, 1, nullptr, nullptr,
         "There is no record of the vendor's earlier Templates.dat, so the installed template \"Avery [US] Regular\" "
         "was kept as it was; the new one of that name was not taken."},
    };
    // Templates.dat with the fixed template's value in `column` set to `value`.
    const auto with_value = [&fixed_name](const QString& path, int column, const QString& value) {
        std::vector<common::TemplatesDatSection> all = common::read_templates_dat(path).sections;
        for (auto& t : all)
            if (t.family == 0 && t.values[0] == fixed_name) t.values[std::size_t(column)] = value;
        return common::templates_dat_text(all).toUtf8();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString templates = install_templates_with_own();
        set_installed("SHARED\\Templates", "5.0.0");
        const QString record = templates + ".vendor";
        QFile::remove(record);
        if (c.delivered) {
            places.write("common/Orlenda Shared/Templates.dat.vendor", vendor);
            places.write("common/Orlenda Shared/Templates.dat.vendor", with_value(record, c.column, c.delivered));
        } else if (c.record) {
            places.write("common/Orlenda Shared/Templates.dat.vendor", vendor);
        }
        if (c.installed) places.write("common/Orlenda Shared/Templates.dat", with_value(templates, c.column, c.installed));
        const auto own_before = own_in(templates);
        const auto before = disc_named(templates, fixed_name);
        ASSERT_TRUE(own_before && before);
        serve(record_of_templates());
        ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) + "package = template_fixed TopX1=2.41 " +
                                      fixed_name.toUtf8() + "\n"));
        frm_main& w = run_all();
        EXPECT_EQ(w.status_text(), "Successfully Update Products") << results(w).join(" | ").toStdString();
        EXPECT_EQ(recorded_version("SHARED\\Templates"), "9.0");
        const auto after = disc_named(templates, fixed_name);
        ASSERT_TRUE(after);
        const bool arrives = c.says == nullptr;
        EXPECT_EQ(after->values[1], arrives ? "2.41" : before->values[1]);
        if (!arrives) {
            EXPECT_EQ(after->values, before->values);
        }
        EXPECT_EQ(own_in(templates)->values, own_before->values);
        // The record is now the file as the vendor sent it.
        const QByteArray now_record = read_all(record);
        EXPECT_TRUE(now_record.contains("TopX1=2.41")) << now_record.left(400).toStdString();
        EXPECT_FALSE(now_record.contains(own_template.toUtf8()));
        if (arrives) {
            EXPECT_TRUE(w.lbl_updated2->isVisible());
            EXPECT_FALSE(w.lst_results->isVisible());
        } else {
            ASSERT_EQ(w.lst_results->count(), 1);
            const QString result = w.lst_results->item(0)->text();
            EXPECT_TRUE(result.contains(QString::fromUtf8(c.says))) << result.toStdString();
            if (c.record) testing_support::keep_screenshot(&w, "novarel_page3_changed_vendor_template_kept");
            else testing_support::keep_screenshot(&w, "novarel_page3_template_kept_without_record");
        }
        novarel::close_windows();
        platform::reset_program_state();
    }
}

// A vendor template the new file leaves out stays where it was, and the log
// counts it as the vendor's, not among the user's own templates.
TEST_F(DataFiles, AVendorTemplateTheNewFileLeavesOutIsKeptAsTheVendors) {
    const QString dropped = QStringLiteral("Avery [US] Regular");
    const QString templates = install_templates_with_own();
    places.write("common/Orlenda Shared/Templates.dat.vendor", served("SHARED/Templates.dat"));
    const auto before = disc_named(templates, dropped);
    ASSERT_TRUE(before);
    serve(record_of_templates());
    // The new file's first template, the one dropped, comes under a new name.
    ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) + "package = template_named Brand New Disc\n"));
    testing_support::CaughtReports log;
    frm_main& w = run_all();
    EXPECT_EQ(w.status_text(), "Successfully Update Products") << results(w).join(" | ").toStdString();
    ASSERT_TRUE(disc_named(templates, dropped));
    EXPECT_EQ(disc_named(templates, dropped)->values, before->values);
    EXPECT_TRUE(disc_named(templates, "Brand New Disc"));
    EXPECT_TRUE(own_in(templates));
    const QString line = log.holding("Templates.dat:");
    EXPECT_TRUE(line.contains("1 of your own templates carried into the new file, 1 of the vendor's earlier "
                              "templates the new file leaves out kept"))
        << line.toStdString();
}

// Files a vendor ships beside the program and the data files Tarvex reads:
// each installs as it came, a program of a name of no kind with the run bit,
// any other file without it.
TEST_F(DataFiles, GenuineFilesOfEveryKindInstallAsTheyCame) {
    QByteArray font("\0\1\0\0\0\x0c\0\x80\0\3\0\x40", 12);
    QRandomGenerator bytes(11);
    while (font.size() < 3000) font.append(char(bytes.generate() & 0xff));
    const QByteArray helper = read_all(QStringLiteral(FAKE_NOVAREL_HELPER));
    ASSERT_TRUE(helper.startsWith("\x7f" "ELF"));
    const struct {
        const char* name;
        QString title, pkg;
        QByteArray bytes;
        bool program;
    } cases[] = {
        {"a help page", "Help", "help.html",
         "<!DOCTYPE html>\r\n<html><head><title>Tarvex Help</title></head><body><p>Print a cover.</p></body></html>\r\n",
         false},
        {"a font", "Font", "cover.ttf", font, false},
        {"a logo", "Logo", "logo.svg",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" "
         "height=\"16\"><rect width=\"16\" height=\"16\"/></svg>\n",
         false},
        {"settings in XML", "Vendor", "vendor.xml",
         "<?xml version=\"1.0\"?>\r\n<vendor site=\"https://www.orlenda.example/\"/>\r\n", false},
        {"a readme that mentions a tag", "Readme", "readme.txt",
         "Tarvex's help is an <html> page: open help.html in your browser.\r\n", false},
        {"a readme ending in Ctrl-Z", "Bulletin", "bulletin.txt", "Read this before you print.\r\n\x1a", false},
        {"a name of 250 bytes", "Notes", QString(246, u'n') + ".txt", "Notes.\r\n", false},
        {"a program under a name of no kind", "Helper", "helper", helper, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString installed = product_dir + "/" + c.pkg;
        const QString vendor = places.write("vendor/" + c.title + ".bin", c.bytes);
        serve(record("Tarvex", c.title, "9.0", "Child", c.pkg, QString::number((c.bytes.size() + 1023) / 1024)));
        ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) + "package = file " + vendor.toUtf8() + "\n"));
        frm_main& w = run_all();
        EXPECT_EQ(w.status_text(), "Successfully Update Products") << results(w).join(" | ").toStdString();
        EXPECT_EQ(read_all(installed), c.bytes);
        EXPECT_EQ(QFileInfo(installed).isExecutable(), c.program);
        EXPECT_EQ(recorded_version("Tarvex\\" + c.title), "9.0");
        EXPECT_TRUE(QDir(places.shared_dir() + "/updates").isEmpty());
        QFile::remove(installed);
        novarel::close_windows();
        platform::reset_program_state();
    }
}

// What is no such file is still refused: bytes no text has anywhere in a
// text, a web page from its start or a program in a data file's place, gzip
// bytes under another name, and anything but a program in an installed
// program's place. The installed file and its version stay.
TEST_F(DataFiles, WhatIsNoSuchFileIsStillRefused) {
    const QByteArray text = QByteArray("Read this before you print your first cover.\r\n").repeated(40);
    ASSERT_GT(text.size(), 1024);
    const QByteArray helper = read_all(QStringLiteral(FAKE_NOVAREL_HELPER));
    const QByteArray gzipped("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\x0b\xc9\xc8\x2c\x56", 15);
    const struct {
        const char* name;
        QString title, pkg;
        QByteArray bytes;
        QByteArray old;  // the installed file; empty: "old " and its name
        const char* says;
    } cases[] = {
        {"a NUL past the first KB of a readme", "Readme", "readme.txt", text + '\0' + "more\r\n", {},
         "bytes no text has"},
        {"a Ctrl-Z before the end of a readme", "Readme", "readme.txt", "Read this.\r\n\x1a" + text, {},
         "bytes no text has"},
        {"a control byte past the first KB of UTF-16 text", "Readme", "readme.txt",
         "\xff\xfe" + QStringEncoder(QStringConverter::Utf16LE)(QString::fromLatin1(text + '\x01')), {},
         "bytes no text has"},
        {"a readme in UTF-16 without its mark", "Readme", "readme.txt",
         QStringEncoder(QStringConverter::Utf16LE)(QString::fromLatin1(text)), {},
         "UTF-16 text without a byte-order mark"},
        {"a web page as a readme", "Readme", "readme.txt",
         "\xef\xbb\xbf\r\n <!DOCTYPE html><html><body>Down for maintenance</body></html>\r\n", {}, "web page"},
        {"a web page as a logo", "Logo", "logo.svg", "<html>\n<body>Down for maintenance</body></html>\n", {},
         "web page"},
        {"an XHTML page as settings", "Vendor", "vendor.xml",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\">\n<html><body>Down "
         "for maintenance</body></html>\n",
         {}, "web page"},
        {"a program as a readme", "Readme", "readme.txt", helper, {}, "a program"},
        {"a program as a picture", "Logo", "logo.jpg", helper, {}, "a program"},
        {"gzip bytes as a font", "Font", "cover.ttf", gzipped, {}, "compressed"},
        {"text in an installed program's place", "Helper", "helper", "Not a program.\r\n", helper, "is a program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray old = c.old.isEmpty() ? "old " + c.pkg.toUtf8() : c.old;
        const QString installed = places.write("tarvex-home/" + c.pkg, old);
        set_installed("Tarvex\\" + c.title, "1.0.0");
        const QString vendor = places.write("vendor/" + c.title + ".bin", c.bytes);
        serve(record("Tarvex", c.title, "9.0", "Child", c.pkg, QString::number((c.bytes.size() + 1023) / 1024)));
        ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) + "package = file " + vendor.toUtf8() + "\n"));
        frm_main& w = run_all();
        EXPECT_NE(w.status_text(), "Successfully Update Products");
        EXPECT_EQ(read_all(installed), old);
        EXPECT_EQ(recorded_version("Tarvex\\" + c.title), "1.0.0");
        ASSERT_EQ(w.lst_results->count(), 1);
        const QString result = w.lst_results->item(0)->text();
        EXPECT_TRUE(result.contains("\nNot installed: ")) << result.toStdString();
        EXPECT_TRUE(result.contains(c.says)) << result.toStdString();
        // A package refused on arrival is gone; one refused at its place waits in the updates folder.
        if (c.old.isEmpty()) {
            EXPECT_TRUE(QDir(places.shared_dir() + "/updates").isEmpty());
        }
        QDir(places.shared_dir() + "/updates").removeRecursively();
        QFile::remove(installed);
        novarel::close_windows();
        platform::reset_program_state();
    }
}

// Tarvex reads its data files in UTF-16 only with the mark that says so: one
// without it is refused and named for what it is, whichever byte order, and
// the installed file and its version stay.
TEST_F(DataFiles, ADataFileInUtf16WithoutItsMarkIsRefusedAndNamed) {
    const struct {
        const char* name;
        QString app, title, pkg, served_as, installed;
        QStringConverter::Encoding encoding;
    } cases[] = {
        {"language.dat, little-endian", "Tarvex", "Language", "language.dat", "Tarvex/language.dat",
         "tarvex-home/language.dat", QStringConverter::Utf16LE},
        {"language.dat, big-endian", "Tarvex", "Language", "language.dat", "Tarvex/language.dat",
         "tarvex-home/language.dat", QStringConverter::Utf16BE},
        {"Filtercovers.dat, big-endian", "SHARED", "Filtercovers", "Filtercovers.dat", "SHARED/Filtercovers.dat",
         "common/Orlenda Shared/Filtercovers.dat", QStringConverter::Utf16BE},
        {"Templates.dat, little-endian", "SHARED", "Templates", "Templates.dat", "SHARED/Templates.dat",
         "common/Orlenda Shared/Templates.dat", QStringConverter::Utf16LE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray old = served(c.served_as);
        const QString installed = places.write(c.installed, old);
        set_installed(c.app + "\\" + c.title, "1.0.0");
        const QByteArray unmarked = QStringEncoder(c.encoding)(QString::fromUtf8(served(c.served_as)));
        ASSERT_FALSE(unmarked.startsWith("\xff\xfe") || unmarked.startsWith("\xfe\xff"));
        const QString vendor = places.write("vendor/" + c.pkg, unmarked);
        serve(record(c.app, c.title, "9.0", "Child", c.pkg, QString::number((unmarked.size() + 1023) / 1024)));
        ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) + "package = file " + vendor.toUtf8() + "\n"));
        frm_main& w = run_all();
        EXPECT_EQ(w.status_text(), "At Least one Update Failed to download");
        EXPECT_EQ(read_all(installed), old);
        EXPECT_EQ(recorded_version(c.app + "\\" + c.title), "1.0.0");
        ASSERT_EQ(w.lst_results->count(), 1);
        const QString result = w.lst_results->item(0)->text();
        EXPECT_TRUE(result.contains("Not installed: the file is UTF-16 text without a byte-order mark"))
            << result.toStdString();
        if (c.encoding == QStringConverter::Utf16BE && c.title == "Language")
            testing_support::keep_screenshot(&w, "novarel_page3_utf16_without_mark_refused");
        novarel::close_windows();
        platform::reset_program_state();
    }
}

// Tarvex reads its data files in UTF-16 too (every line ending in "0A 00"):
// the vendor's three data files sent so install, the user's template carried.
TEST_F(DataFiles, DataFilesInUtf16Install) {
    places.write("tarvex-home/language.dat", "old texts\r\n");
    places.write("common/Orlenda Shared/Filtercovers.dat", "old filters\r\n");
    const QString templates = install_templates_with_own();
    const auto utf16 = [this](const QString& relative) {
        return QByteArray("\xff\xfe") + QStringEncoder(QStringConverter::Utf16LE)(QString::fromUtf8(served(relative)));
    };
    const auto kb = [&](const QString& relative) { return QString::number((utf16(relative).size() + 1023) / 1024); };
    serve(record("Tarvex", "Language", "9.0", "Child", "language.dat", kb("Tarvex/language.dat")) +
          record("SHARED", "Templates", "9.0", "Child", "Templates.dat", kb("SHARED/Templates.dat")) +
          record("SHARED", "Filtercovers", "9.0", "Child", "Filtercovers.dat", kb("SHARED/Filtercovers.dat")));
    ASSERT_TRUE(stub.set_scenario(read_all(stub.scenario_path()) + "package = utf16\n"));
    frm_main& w = run_all();
    EXPECT_EQ(w.status_text(), "Successfully Update Products") << results(w).join(" | ").toStdString();
    EXPECT_EQ(read_all(product_dir + "/language.dat"), utf16("Tarvex/language.dat"));
    EXPECT_EQ(read_all(places.shared_dir() + "/Filtercovers.dat"), utf16("SHARED/Filtercovers.dat"));
    for (const char* key : {"Tarvex\\Language", "SHARED\\Templates", "SHARED\\Filtercovers"})
        EXPECT_EQ(recorded_version(key), "9.0") << key;
    EXPECT_EQ(common::templates_dat_fault(common::read_templates_dat(templates)), "");
    EXPECT_TRUE(own_in(templates));
    EXPECT_EQ(read_all(templates + ".vendor"), utf16("SHARED/Templates.dat"));
}

}  // namespace
