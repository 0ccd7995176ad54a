/*
 * Exercises the saving of the template tables to Templates.dat and the loading of that file back
 * into them. Each run starts from fresh directories and reset global state; a test then either
 * fills the tables and compares the saved bytes, or writes file bytes and looks at what the load
 * left behind. That result is spread over shared state: table rows and counts, the template total,
 * the log, the scripted dialogs and the registry settings. Because the tables are global, a run
 * has to exist before rows are filled, and a load replaces whatever they held.
 */
#include "common/mod_reg.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "platform/dialogs_scripted.h"
#include "print/mod_templates.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace tarvex;
using testing_support::TestPlaces;

namespace {

// Key under HKEY_LOCAL_MACHINE where a load leaves the settings "version", "installed" and
// "install_dir", which the reader tests look up.
const char* const component_key = "Software\\Orlenda\\Shared\\templates";
// Compared byte for byte, so the CR LF line ends and the blank line after each block are part of
// the expected format.
const QByteArray head_of_empty = "[TEMPLATE_INFO]\r\nVersion=5.0.0\r\n\r\n[TEMPLATE_COUNT]\r\nCount=0\r\n\r\n";

// Fresh places, empty tables, scripted dialogs and an empty log for one run
// (a test may make several, one per case).
struct TemplatesRun {
    // Members are built before this body runs, so the directories and the dialog script are
    // already in place when the global state is reset.
    TemplatesRun() {
        template_state() = {};
        reset_log();
        reset_languages();
        // A name must be set: while it is empty, a load fault is held back instead of shown, and
        // checks on messages() would find nothing.
        language_state().current_language = "English";  // no language.dat: the details are shown
    }
    ~TemplatesRun() { reset_languages(); }
    QString dat() const { return places.shared_dir() + "/Templates.dat"; }
    // Opened without text mode, so the bytes reach the disk as given, and closed on return, so a
    // following load sees them all. A failed ASSERT leaves only this helper; the calling test goes
    // on.
    void write_dat(const QByteArray& bytes) const {
        QFile f(dat());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList messages() const {
        QStringList out;
        for (const auto& q : dialogs.script.questions()) out << q.text;
        return out;
    }
    QString log_text() const {
        QString out;
        for (const LogRow& row : log_state().rows) out += row.message + '\n';
        return out;
    }
    TestPlaces places;
    platform::ScriptedDialogsScope dialogs;
};

// Expects bare LF in its input: a CR LF already there would come out as CR CR LF.
QByteArray crlf(const QByteArray& lf_text) {
    QByteArray out = lf_text;
    out.replace("\n", "\r\n");
    return out;
}

// Rows count from 1 here as in the rest of the tests, so a family with count 2 uses rows 1 and 2.
QString table_cell(template_type type, int row, template_column col) { return template_table(type)[size_t(row)][col]; }

// Builds a minimal section with LF line ends; section(2, "Disc_Template", "Two") begins "[2]",
// "Type=Disc_Template", "Template_Name=Two". Type and name go in by one arg call, so a percent
// mark in one cannot be taken for the place of the other.
QByteArray section(int k, const char* type, const QString& name) {
    return QStringLiteral("[%1]\nType=%2\nTemplate_Name=%3\nTopX1=1\n\n").arg(k).arg(type, name).toUtf8();
}

}  // namespace

TEST(TemplatesDatWriter, NoTemplatesGiveOnlyTheHead) {
    TemplatesRun run;
    // The text and the saved file are checked separately, so a change made to the bytes on their
    // way to disk would show.
    EXPECT_EQ(templates_dat_text().toUtf8(), head_of_empty);
    ASSERT_TRUE(save_templates_dat());
    EXPECT_EQ(testing_support::read_all(run.dat()), head_of_empty);
}

TEST(TemplatesDatWriter, SectionsFollowTheFamilyOrderWithTheirOwnKeys) {
    TemplatesRun run;
    // Filled in the reader's family order; the writer puts Jewel before Inlay.
    template_count(template_type::Inlay) = 1;
    // The columns run name, TopX1, TopY1, Height1, Width1, TopX2, TopY2, Height2, Width2, Circle1,
    // Circle2, paper size, certified.
    set_template_row(template_type::Inlay, 1, {"In", "2.5", "3", "7", "4.66", "", "", "", "", "", "", "8 1/2 x 11", "True"});
    template_count(template_type::Jewel) = 1;
    // Mixes the forms a cell may hold: "2,36" is written as 2.36, "5" as 5.00 and "2.955" as 2.96,
    // while "abc" is no number and stays as it is. Circle1 is filled although a Jewel section has
    // no key for it.
    set_template_row(template_type::Jewel, 1,
                     {"Jw", "2,36", "4.82", "4.72", "5", "2.955", "0.1", "4.65", "abc", "9", "", "8 1/2 x 11", "False"});
    template_count(template_type::Disc) = 1;
    set_template_row(template_type::Disc, 1, {"Dc", "2.3", "4.9", "1", "1", "", "", "", "", "4.6", "1.5", "A4, 210 x 297 mm", "True"});
    // A section number left over in the table must not steer the writer, which numbers the
    // sections afresh: this row is expected as [1], not [7].
    template_table(template_type::Disc)[1][col_section] = "7";

    ASSERT_TRUE(save_templates_dat());
    // Sections are numbered straight through across the families, and Count is their sum. An empty
    // cell still gets its key, as in "TopX2=", and the spelling "width1" beside "Height1" is part
    // of the compared bytes.
    const QByteArray expected = crlf(
        "[TEMPLATE_INFO]\nVersion=5.0.0\n\n[TEMPLATE_COUNT]\nCount=3\n\n"
        "[1]\nType=Disc_Template\nTemplate_Name=Dc\nTopX1=2.30\nTopY1=4.90\nTopX2=\nTopY2=\nCircle1=4.60\n"
        "Circle2=1.50\nPaper_Size=A4, 210 x 297 mm\nCertified=True\n\n"
        "[2]\nType=Jewel_Template\nTemplate_Name=Jw\nTopX1=2.36\nTopY1=4.82\nHeight1=4.72\nwidth1=5.00\n"
        "TopX2=2.96\nTopY2=0.10\nHeight2=4.65\nwidth2=abc\nPaper_Size=8 1/2 x 11\nCertified=False\n\n"
        "[3]\nType=Inlay_Template\nTemplate_Name=In\nTopX1=2.50\nTopY1=3.00\nHeight1=7.00\nwidth1=4.66\n"
        "Paper_Size=8 1/2 x 11\nCertified=True\n\n");
    EXPECT_EQ(testing_support::read_all(run.dat()), expected);
    // The tables keep the written form, also in columns a family does not write.
    EXPECT_EQ(table_cell(template_type::Disc, 1, col_Height1), "1.00");
    EXPECT_EQ(table_cell(template_type::Jewel, 1, col_TopX1), "2.36");
    EXPECT_EQ(table_cell(template_type::Jewel, 1, col_Circle1), "9.00");
    EXPECT_EQ(table_cell(template_type::Jewel, 1, col_Width2), "abc");
    EXPECT_EQ(table_cell(template_type::Jewel, 1, col_Paper_Size), "8 1/2 x 11");
}

TEST(TemplatesDatWriter, ALineBreakInsideAValueCannotStartANewLine) {
    TemplatesRun run;
    template_count(template_type::VHS) = 1;
    // Left as it is, the last part of this name would open a section [9] for the reader. CR and LF
    // each turn into one blank, hence the two blanks after "Two" in the expected line.
    set_template_row(template_type::VHS, 1, {"Two\r\nLines\n[9]", "1", "1", "1", "1", "", "", "", "", "", "", "x", "False"});
    const QString text = templates_dat_text();
    EXPECT_TRUE(text.contains("Template_Name=Two  Lines [9]\r\n"));
    EXPECT_FALSE(text.contains("\r\n[9]"));
}

TEST(TemplatesDatReader, ReadsTheFileByTheProfileRules) {
    TemplatesRun run;
    const QString long_name(300, QChar('n'));
    // Section and key names differ in case from what the writer produces and must still be found,
    // whereas the value of Type must match exactly.
    run.write_dat(
        "[template_info]\nversion=4.2.1\n[Template_Count]\nCOUNT=8\n"
        "[1]\nType=Disc_Template\nTemplate_Name= Label A \nTOPX1=2.3\nTopY1=4,9\nTopX2=2.3\nTopY2=0.2\n"
        "Circle1=4.6\nCircle2=abc\nPaper_Size=8 1/2 x 11\n\n"                  // no Certified
        "[2]\nType=disc_template\nTemplate_Name=Wrong case\n\n"                // skipped
        "[3]\nType=Jewel_Template\nTemplate_Name=J\nWIDTH1=5\nwidth2=4.65\nCertified=True\n\n"
        "[4]\nType=\nTemplate_Name=No type\n\n"                                 // skipped
        "[5]\nType=Disc_Template\nTemplate_Name=Label A\nTopX1=1\n\n"           // same name again
        "[5]\nType=VHS_Template\nTemplate_Name=Second [5] ignored\n\n"
        "[6]\nType=VHS_Template\nTemplate_Name=" + long_name.toUtf8() + "\nHeight1=\"7.5\"\n\n"
        "[7]\nType = DVD_Template\nTemplate_Name=Loose blanks\n\n");            // section 8 missing
    EXPECT_TRUE(load_templates_dat());
    EXPECT_TRUE(run.messages().isEmpty());
    // The total is Count as the file states it, not the number of templates taken in, which is 5
    // here: sections 1, 3, 5, 6 and 7.
    EXPECT_EQ(template_state().template_total, 8);
    EXPECT_EQ(template_state().templates_version, "4.2.1");

    EXPECT_EQ(template_count(template_type::Disc), 2);
    const template_record a = template_row_record(template_type::Disc, 1);
    // Blanks around a value are dropped. That makes this name equal to the one in section 5, and
    // both rows are kept all the same.
    EXPECT_EQ(a.Template_Name, "Label A");
    EXPECT_EQ(a.TopY1, "4,9");  // kept as read; both marks are numbers
    EXPECT_EQ(template_inches(a.TopY1), 4.9);
    EXPECT_EQ(a.Circle2, "abc");
    EXPECT_FALSE(template_inches(a.Circle2));
    EXPECT_EQ(a.Height1, "");
    // Section 1 has no Certified key, and a missing one reads as "False", while a missing measure
    // such as Height1 reads as empty.
    EXPECT_EQ(a.Certified, "False");
    EXPECT_EQ(table_cell(template_type::Disc, 1, col_section), "1");
    // The column holds the number from the file, so the second Disc row carries 5, not 2. The
    // first of the two [5] sections wins, which is also why only one VHS template is expected.
    EXPECT_EQ(table_cell(template_type::Disc, 2, col_section), "5");
    EXPECT_EQ(template_row_record(template_type::Disc, 2).Template_Name, "Label A");

    EXPECT_EQ(template_count(template_type::Jewel), 1);
    EXPECT_EQ(template_row_record(template_type::Jewel, 1).Width1, "5");
    EXPECT_EQ(template_row_record(template_type::Jewel, 1).Width2, "4.65");
    EXPECT_EQ(template_row_record(template_type::Jewel, 1).Certified, "True");

    ASSERT_EQ(template_count(template_type::VHS), 1);
    // The name of 300 characters is cut to 254.
    EXPECT_EQ(template_row_record(template_type::VHS, 1).Template_Name, QString(254, QChar('n')));
    // A pair of quotation marks around a value is taken off.
    EXPECT_EQ(template_row_record(template_type::VHS, 1).Height1, "7.5");
    EXPECT_EQ(template_count(template_type::DVD), 1);
    EXPECT_EQ(template_row_record(template_type::DVD, 1).Template_Name, "Loose blanks");

    EXPECT_EQ(common::reg_get_setting(common::HKEY_LOCAL_MACHINE, component_key, "version").to_text(), "4.2.1");
    EXPECT_EQ(common::reg_get_setting(common::HKEY_LOCAL_MACHINE, component_key, "installed").to_text(), "1");
    EXPECT_EQ(common::reg_get_setting(common::HKEY_LOCAL_MACHINE, component_key, "install_dir").to_text(), run.places.program_dir());
}

TEST(TemplatesDatReader, ACountThatIsNoSixteenBitNumberStopsBeforeAnythingIsRead) {
    // 40000 and -32769 are whole numbers just outside or beyond the signed 16-bit range of -32768
    // to 32767; the other two are no numbers at all.
    for (const char* count : {"", "40000", "abc", "-32769"}) {
        TemplatesRun run;
        SCOPED_TRACE(count);
        run.write_dat(QByteArray("[TEMPLATE_INFO]\nVersion=5.0.0\n[TEMPLATE_COUNT]\nCount=") + count + "\n" +
                      section(1, "DVD_Template", "T"));
        EXPECT_FALSE(load_templates_dat());
        EXPECT_EQ(run.messages().size(), 1);
        EXPECT_TRUE(run.log_text().contains("Count")) << run.log_text().toStdString();
        // The file does hold a proper DVD section, so a count of 0 shows that the load stopped
        // before the sections.
        EXPECT_EQ(template_count(template_type::DVD), 0);
        EXPECT_EQ(template_state().template_total, 0);
        // Not even the version given in the file is recorded, unlike the case of a missing file,
        // where the component is still registered.
        EXPECT_TRUE(common::reg_get_setting(common::HKEY_LOCAL_MACHINE, component_key, "version").is_empty());
    }
}

// A commit writes the tables back whole: what they did not take in is kept
// beside the file first, and a file read whole leaves no copy.
TEST(TemplatesDatReader, AFileNotReadWholeIsKeptAsideBeforeACommitCanReplaceIt) {
    const QByteArray two = section(1, "DVD_Template", "One") + section(2, "Disc_Template", "Two");
    struct Case {
        const char* what;
        QByteArray file;
        // Whether a copy of the file, named with ".bad" at the end, is expected after the load.
        bool kept;
        bool told;  // templates the user would miss
    };
    // A copy and a message are decided apart. With Count=5 and two sections both templates are
    // loaded, so the copy is made silently; with Count=1 the second template is left out, so the
    // user is told as well.
    const Case cases[] = {
        {"whole", "[TEMPLATE_COUNT]\nCount=2\n" + two, false, false},
        {"Count no number", "[TEMPLATE_COUNT]\nCount=99999\n" + two, true, true},
        {"Count beyond the sections", "[TEMPLATE_COUNT]\nCount=5\n" + two, true, false},
        {"sections past Count", "[TEMPLATE_COUNT]\nCount=1\n" + two, true, true},
        {"a section of no family", "[TEMPLATE_COUNT]\nCount=3\n" + two + section(3, "Tape_Template", "T"), true,
         false},
    };
    for (const Case& c : cases) {
        TemplatesRun run;
        SCOPED_TRACE(c.what);
        run.write_dat(c.file);
        load_templates_dat();
        EXPECT_EQ(run.messages().size(), c.told ? 1 : 0);
        const QString aside = run.dat() + ".bad";
        // An ASSERT, since the checks below read the copy; a failure ends the whole test, not just
        // this case.
        ASSERT_EQ(QFile::exists(aside), c.kept);
        if (!c.kept) continue;
        EXPECT_EQ(testing_support::read_all(aside), c.file);
        EXPECT_TRUE(run.log_text().contains(aside)) << run.log_text().toStdString();
        ASSERT_TRUE(save_templates_dat());  // the commit replaces the file; the copy stays
        // Proves that the commit really rewrote the file, without which the unchanged copy below
        // would show nothing.
        EXPECT_NE(testing_support::read_all(run.dat()), c.file);
        EXPECT_EQ(testing_support::read_all(aside), c.file);
    }
}

// At start-up the templates are read before the user's language is known: the
// fault waits for it and is then told in that language, once.
TEST(TemplatesDatReader, AFaultFoundBeforeTheLanguageIsToldInItOnceItIsLoaded) {
    TemplatesRun run;
    // Gives the fault's message a text in this language, so the final comparison also proves which
    // language was used.
    run.places.write("program/language.dat", "[Deutsch]\r\n1111=Nicht ganz gelesen\r\n");
    // An empty name stands for the state at start-up, before a language has been chosen.
    language_state().current_language.clear();
    run.write_dat("[TEMPLATE_COUNT]\nCount=abc\n");
    load_templates_dat();
    EXPECT_TRUE(run.messages().isEmpty());
    // The log does not wait for the language: the fault is written there at once.
    EXPECT_TRUE(run.log_text().contains("Count")) << run.log_text().toStdString();
    language_state().current_language = "Deutsch";
    // Called twice on purpose: the first call shows the message and uses it up, so the second must
    // add nothing.
    show_pending_template_fault();
    show_pending_template_fault();
    EXPECT_EQ(run.messages(), QStringList{"Nicht ganz gelesen"});
}

TEST(TemplatesDatReader, AMissingFileLoadsNothingAndStillRecordsTheComponent) {
    TemplatesRun run;
    EXPECT_FALSE(load_templates_dat());
    EXPECT_EQ(run.messages(), QStringList{"Templates missing"});
    EXPECT_EQ(template_state().template_total, 0);
    for (const auto& f : template_families()) EXPECT_EQ(template_count(f.type), 0);
    // With no file to name a version, "1.0.5" is what gets recorded.
    EXPECT_EQ(common::reg_get_setting(common::HKEY_LOCAL_MACHINE, component_key, "version").to_text(), "1.0.5");
    EXPECT_EQ(common::reg_get_setting(common::HKEY_LOCAL_MACHINE, component_key, "installed").to_text(), "1");
}

TEST(TemplatesDatReader, AFullFamilySkipsOnlyItsOwnFurtherSections) {
    TemplatesRun run;
    QByteArray body;
    int k = 0;
    body += section(++k, "Disc_Template", "Disc before");
    // One more than a family can hold: DVD 1 to DVD 100 fill the table and DVD 101 is the first to
    // be skipped.
    for (int i = 1; i <= 101; ++i) body += section(++k, "DVD_Template", QStringLiteral("DVD %1").arg(i));
    body += section(++k, "Disc_Template", "Disc after");
    // A second skipped section after others were accepted, which makes the check for a single
    // message meaningful.
    body += section(++k, "DVD_Template", "DVD 102");
    body += section(++k, "ZipDisc_Template", "Zip after");
    run.write_dat("[TEMPLATE_COUNT]\nCount=" + QByteArray::number(k) + "\n" + body);

    EXPECT_FALSE(load_templates_dat());
    EXPECT_EQ(run.messages().size(), 1);  // once, however many sections were skipped
    EXPECT_TRUE(run.log_text().contains("DVD_Template")) << run.log_text().toStdString();
    EXPECT_EQ(template_count(template_type::DVD), 100);
    EXPECT_EQ(template_row_record(template_type::DVD, 100).Template_Name, "DVD 100");
    EXPECT_FALSE(find_template(template_type::DVD, "DVD 101"));
    EXPECT_EQ(template_count(template_type::Disc), 2);
    EXPECT_EQ(template_row_record(template_type::Disc, 2).Template_Name, "Disc after");
    EXPECT_EQ(template_count(template_type::ZipDisc), 1);
    // k is 105, counting the two skipped sections; 103 templates are in the tables.
    EXPECT_EQ(template_state().template_total, k);
}

TEST(TemplatesDatReader, EveryTableIsBlankedBeforeReading) {
    TemplatesRun run;
    for (const auto& f : template_families()) {
        template_table(f.type)[1][col_Template_Name] = "stale";
        // Row 2 and a spare column lie outside what the load below fills, so only blanking the
        // whole table removes this value.
        template_table(f.type)[2][col_spare2] = "stale";
        template_count(f.type) = 2;
    }
    run.write_dat("[TEMPLATE_COUNT]\nCount=1\n" + section(1, "VHS_Template", "Fresh"));
    EXPECT_TRUE(load_templates_dat());
    for (const auto& f : template_families()) {
        SCOPED_TRACE(f.keyword);
        EXPECT_EQ(template_count(f.type), f.type == template_type::VHS ? 1 : 0);
        EXPECT_EQ(table_cell(f.type, 1, col_Template_Name), f.type == template_type::VHS ? "Fresh" : "");
        EXPECT_EQ(table_cell(f.type, 2, col_spare2), "");
    }
}

TEST(TemplatesDatReader, ADecimalCommaIsReadAndWrittenBackWithAPoint) {
    TemplatesRun run;
    // Loading keeps "4,75" as text; the point and the two decimals come with the save. 2.125 lies
    // exactly halfway and is expected as 2.13, so halves round up.
    run.write_dat("[TEMPLATE_COUNT]\nCount=1\n[1]\nType=ZipDisc_Template\nTemplate_Name=Z\nTopX1=4,75\n"
                  "TopY1=2.125\nHeight1=4\nWidth1=8,25\nPaper_Size=8 1/2 x 11\nCertified=False\n");
    ASSERT_TRUE(load_templates_dat());
    EXPECT_EQ(template_inches(template_row_record(template_type::ZipDisc, 1).TopX1), 4.75);
    ASSERT_TRUE(save_templates_dat());
    const QByteArray written = testing_support::read_all(run.dat());
    EXPECT_TRUE(written.contains("\r\nTopX1=4.75\r\nTopY1=2.13\r\nHeight1=4.00\r\nwidth1=8.25\r\n")) << written.toStdString();
}

TEST(TemplatesDatWriter, AFailedSaveIsReportedAndLeavesTheOldFileIntact) {
    TemplatesRun run;
    const QByteArray old_file = "[TEMPLATE_COUNT]\r\nCount=0\r\n";
    run.write_dat(old_file);
    // Forty sections come to well over 512 bytes, so the limit set below is sure to be hit.
    for (int i = 1; i <= 40; ++i) {
        template_count(template_type::DVD) = int16_t(i);
        set_template_row(template_type::DVD, i, {QString("T%1").arg(i), "1", "1", "1", "1", "", "", "", "", "", "", "x", "False"});
    }
    // A file-size limit below the new file's size makes the write fail midway,
    // whoever runs the test (permissions do not stop root).
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be put back
    // without special rights.
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is stored and checked only after the limit and the handler are restored, since
    // the limit applies to every file the process writes.
    const bool saved_ok = save_templates_dat();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(testing_support::read_all(run.dat()), old_file);
    ASSERT_EQ(run.messages().size(), 1);
    EXPECT_TRUE(run.messages()[0].contains(run.dat()));
    EXPECT_TRUE(run.log_text().contains(run.dat()));
    EXPECT_EQ(template_count(template_type::DVD), 40);  // the edits are still in memory
    // No half-written file may remain beside the old one.
    EXPECT_EQ(QDir(run.places.shared_dir()).entryList(QDir::Files), QStringList{"Templates.dat"});
}

TEST(TemplatesDatWriter, TheEditorsCommitReadsBackWhatWasSaved) {
    TemplatesRun run;
    run.write_dat("[TEMPLATE_COUNT]\nCount=2\n" + section(1, "Jewel_Template", "Old") + section(2, "VHS_Template", "V"));
    ASSERT_TRUE(load_templates_dat());
    // Edits in memory: a rename, a deleted template and a new one.
    template_table(template_type::Jewel)[1][col_Template_Name] = "Renamed";
    // The family is named here by its short form "VHS", not by the "VHS_Template" of the file.
    ASSERT_TRUE(delete_template("VHS", "V"));
    template_count(template_type::Disc) = 1;
    set_template_row(template_type::Disc, 1, {"New", "2", "4", "", "", "", "", "", "", "4.6", "1.5", "x", "True"});

    ASSERT_TRUE(save_templates_dat());
    // Emptied first, so that the values checked below can only come from the file.
    clear_template_tables();
    ASSERT_TRUE(load_templates_dat());
    EXPECT_EQ(template_state().template_total, 2);
    EXPECT_EQ(template_row_record(template_type::Jewel, 1).Template_Name, "Renamed");
    EXPECT_EQ(template_count(template_type::VHS), 0);
    ASSERT_EQ(template_count(template_type::Disc), 1);
    EXPECT_EQ(template_row_record(template_type::Disc, 1).Circle1, "4.60");
    // Jewel held section 1 before the edits; the save renumbers, giving the new Disc 1 and Jewel
    // 2.
    EXPECT_EQ(table_cell(template_type::Disc, 1, col_section), "1");  // the writer puts Disc first
    EXPECT_EQ(table_cell(template_type::Jewel, 1, col_section), "2");
}
