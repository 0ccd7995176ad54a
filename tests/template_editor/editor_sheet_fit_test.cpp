#include "manage_fixture.h"

#include "platform/qt_translations.h"
#include "support/message_box_shot.h"
#include "template_editor/sheet_fault_text.h"

#include <QRegularExpression>

// A cover that does not fit its sheet where the print puts it is never
// stored, and nothing unprintable is committed to Templates.dat.
using namespace tarvex;
using namespace editor_testing;
using platform::Answer;

namespace {

const QString alpha_a4 = QStringLiteral("Alpha Single DVD Case [A4]");

class EditorSheetFit : public ManageTest {
protected:
    void SetUp() override {
        ManageTest::SetUp();
        shipped = testing_support::read_all(testing_support::source_dir() + "/data/Templates.dat");
        places.write(QStringLiteral("common/Orlenda Shared/Templates.dat"), shipped);
    }
    void use_language(const char* language) { language_state().current_language = QLatin1String(language); }

    QByteArray shipped;
};

struct WidthCase {
    const char* width;
    bool metric;
    const char* language;
    const char* expected;
};

// Alpha Single DVD Case [A4] is centred across: a wider cover moves its X
// distance with it, off the sheet on both sides. The value is named as the
// box shows it, the limit as the interface language writes numbers.
TEST_F(EditorSheetFit, UpdateRefusesACoverWiderThanTheSheetAndTheCommitKeepsTheFile) {
    const std::vector<WidthCase> cases = {
        {"14", false, "English",
         "Not saved: the cover does not fit on its sheet.\nCover Width is 14 in; on the paper "
         "\"A4, 210 x 297 mm\" it can be at most 11.68 in."},
        {"99999999999999999999", false, "English",
         "Not saved: the cover does not fit on its sheet.\nCover Width is 99999999999999999999 in; on the paper "
         "\"A4, 210 x 297 mm\" it can be at most 11.68 in."},
        {"356", true, "English",
         "Not saved: the cover does not fit on its sheet.\nCover Width is 356 mm; on the paper "
         "\"A4, 210 x 297 mm\" it can be at most 296 mm."},
        {"12,5", false, "Deutsch",
         "Nicht gespeichert: Das Cover passt nicht auf sein Blatt.\nCover-Breite ist 12,5 Zoll; auf dem Papier "
         "„A4, 210 x 297 mm“ darf es höchstens 11,68 Zoll sein."},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " " + c.language);
        use_language(c.language);
        dialogs.script.clear();
        frm_manage& w = open_with("DVD", alpha_a4);
        ASSERT_TRUE(w.chk_dlcenter->isChecked());
        if (c.metric) w.mnu_ismetric[1]->trigger();
        ASSERT_TRUE(w.cmd_update->isEnabled());
        type_into(w.txt_dwidth, c.width);
        dialogs.script.answer_message(Answer::ok);
        w.cmd_update->click();
        ASSERT_EQ(messages(), QStringList{QString::fromUtf8(c.expected)});
        EXPECT_TRUE(log_lines().last().contains(QString::fromUtf8(c.expected).section('\n', 1)));
        const template_record kept = row(template_type::DVD, *find_template(template_type::DVD, alpha_a4));
        EXPECT_EQ(kept.Width1, "10.75");
        EXPECT_EQ(kept.TopX1, "5.38");
        EXPECT_EQ(kept.Certified, "True");
        EXPECT_FALSE(templates_changed());

        dialogs.script.answer_message(Answer::ok);  // reloaded
        w.mnu_savedisc->trigger();
        EXPECT_EQ(testing_support::read_all(dat_file()), shipped);
        discard_template_editor();
        let_unloaded_windows_go();
    }
}

// Not centred, a cover pushed past the right edge names its X distance and
// the distances that keep it on the sheet.
TEST_F(EditorSheetFit, UpdateRefusesACoverPastTheEdgeNamingItsDistance) {
    frm_manage& w = open_with("DVD", alpha_a4);
    w.chk_dlcenter->click();
    ASSERT_FALSE(w.chk_dlcenter->isChecked());
    type_into(w.txt_dleft, "2");
    dialogs.script.answer_message(Answer::ok);
    w.cmd_update->click();
    EXPECT_EQ(messages(), QStringList{"Not saved: the cover does not fit on its sheet.\nX Distance from Reference is "
                                      "2 in; on the paper \"A4, 210 x 297 mm\" it must lie between 0.01 in and "
                                      "0.93 in."});
    // Within the limits it is stored.
    dialogs.script.clear();
    type_into(w.txt_dleft, "0.93");
    dialogs.script.answer_message(Answer::ok);
    w.cmd_update->click();
    EXPECT_EQ(messages(), QStringList{updated_message});
}

// The second panel of a jewel case and a disc's hole name their cover and box.
TEST_F(EditorSheetFit, JewelPanelsAndDiscHolesNameTheirBox) {
    frm_manage& w = open_with("VCD CD JEWEL", "Jewel Case Front and Back [A4]");
    type_into(w.txt_vcd2x, "9");
    dialogs.script.answer_message(Answer::ok);
    w.cmd_update->click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("COVER B, X Distance from Reference is 9 in; on the paper \"A4, 210 x 297 mm\""))
        << messages()[0].toStdString();
    discard_template_editor();
    let_unloaded_windows_go();

    dialogs.script.clear();
    frm_manage& d = open_with("DISC", "Generic CD Label [A4]");
    type_into(d.txt_innerdiameter, "5");
    dialogs.script.answer_message(Answer::ok);
    d.cmd_update->click();
    EXPECT_EQ(messages(), QStringList{"Not saved: the cover does not fit on its sheet.\nInner Diameter is 5 in; it "
                                      "must be smaller than the CD Diameter: at most 4.60 in."});
}

// A Templates.dat that already holds a template off its sheet (as an earlier
// version committed) is not written again: the user is told which one.
TEST_F(EditorSheetFit, CommitWritesNothingWhileATemplateCannotPrint) {
    QByteArray bad = shipped;
    bad.replace("TopX1=5.38\r\nTopY1=3.63\r\nHeight1=7.25\r\nwidth1=10.75\r\nPaper_Size=A4, 210 x 297 mm\r\nCertified=True",
                "TopX1=7.01\r\nTopY1=3.63\r\nHeight1=7.25\r\nwidth1=14.00\r\nPaper_Size=A4, 210 x 297 mm\r\nCertified=True");
    ASSERT_NE(bad, shipped);
    places.write(QStringLiteral("common/Orlenda Shared/Templates.dat"), bad);
    frm_manage& w = open_with("VHS", "Generic VHS [A4]");
    type_into(w.txt_dheight, "7.4");
    dialogs.script.answer_message(Answer::ok);  // updated
    w.cmd_update->click();
    ASSERT_TRUE(templates_changed());
    dialogs.script.clear();
    dialogs.script.answer_message(Answer::ok);
    w.mnu_savedisc->trigger();
    EXPECT_EQ(messages(), QStringList{"Nothing was written to disc: the DVD template \"Alpha Single DVD Case [A4]\" "
                                      "cannot be printed.\nCover Width is 14.00 in; on the paper \"A4, 210 x 297 mm\" "
                                      "it can be at most 11.69 in."});
    EXPECT_EQ(testing_support::read_all(dat_file()), bad);
    EXPECT_TRUE(templates_changed()) << "the edit waits for a commit that can be written";
    EXPECT_EQ(row(template_type::VHS, *find_template(template_type::VHS, "Generic VHS [A4]")).Height1, "7.4");
}

// Every limit a refusal names, typed into its box as the message writes it,
// is taken: the limits of a centred cover's size count where the centring
// then puts it, those of a size where its area stands.
TEST_F(EditorSheetFit, EveryLimitARefusalNamesIsTakenAsItIsWritten) {
    struct Case {
        const char* name;
        const char* language;
        const char* type;
        QString template_name;
        QLineEdit* frm_manage::*box;
        const char* typed;
        QCheckBox* frm_manage::*untick;  // a centring cleared first; null: as loaded
        QCheckBox* frm_manage::*tick;    // a centring ticked first
        bool metric;
        int limits;
    };
    using F = frm_manage;
    const QString jewel = QStringLiteral("Jewel Case Front and Back [A4]");
    const QString disc = QStringLiteral("Generic CD Label [A4]");
    const Case cases[] = {
        {"centred width", "English", "DVD", alpha_a4, &F::txt_dwidth, "12.5", nullptr, nullptr, false, 1},
        {"centred width, German", "Deutsch", "DVD", alpha_a4, &F::txt_dwidth, "12,5", nullptr, nullptr, false, 1},
        {"centred width in mm", "English", "DVD", alpha_a4, &F::txt_dwidth, "320", nullptr, nullptr, true, 1},
        {"centred height", "English", "DVD", alpha_a4, &F::txt_dheight, "9", nullptr, nullptr, false, 1},
        {"width where it stands", "English", "DVD", alpha_a4, &F::txt_dwidth, "12", &F::chk_dlcenter, nullptr, false,
         1},
        {"distance", "English", "DVD", alpha_a4, &F::txt_dleft, "2", &F::chk_dlcenter, nullptr, false, 2},
        {"distance in mm, German", "Deutsch", "DVD", alpha_a4, &F::txt_dleft, "50", &F::chk_dlcenter, nullptr, true,
         2},
        {"jewel distance", "English", "VCD CD JEWEL", jewel, &F::txt_vcd2x, "9", nullptr, nullptr, false, 2},
        {"jewel height", "English", "VCD CD JEWEL", jewel, &F::txt_vcd2h, "9", nullptr, nullptr, false, 1},
        {"disc diameter", "English", "DISC", disc, &F::txt_cddiameter, "9", nullptr, nullptr, false, 1},
        {"centred discs' diameter", "English", "DISC", disc, &F::txt_cddiameter, "9", nullptr, &F::chk_cdtcenter,
         false, 1},
        {"hole", "Deutsch", "DISC", disc, &F::txt_innerdiameter, "5", nullptr, nullptr, false, 1},
    };
    // A length as a message writes it: a number and its unit.
    const QRegularExpression length(QStringLiteral("(-?[0-9]+(?:[.,][0-9]+)?) (?:in|mm|Zoll)\\b"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use_language(c.language);
        dialogs.script.clear();
        frm_manage& w = open_with(c.type, c.template_name);
        if (c.untick) (w.*c.untick)->click();
        if (c.tick) (w.*c.tick)->click();
        if (c.metric) w.mnu_ismetric[1]->trigger();
        type_into(w.*c.box, c.typed);
        dialogs.script.answer_message(Answer::ok);
        w.cmd_update->click();
        ASSERT_EQ(messages().size(), 1);
        // The paper's name ("A4, 210 x 297 mm") is no length of the template.
        const QString why = messages()[0].section('\n', 1).remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|„[^“]*“")));
        QStringList named;
        for (auto m = length.globalMatch(why); m.hasNext();) named << m.next().captured(1);
        ASSERT_EQ(named.size(), c.limits + 1) << why.toStdString();
        EXPECT_EQ(named[0], c.typed) << "the value as the box shows it";
        for (const QString& limit : named.mid(1)) {
            SCOPED_TRACE(limit.toStdString());
            EXPECT_FALSE(limit.contains(QString(c.language) == "English" ? ',' : '.')) << "the language's decimal mark";
            dialogs.script.clear();
            type_into(w.*c.box, limit);
            dialogs.script.answer_message(Answer::ok);
            w.cmd_update->click();
            EXPECT_EQ(messages().join('\n').toStdString(), updated_message) << why.toStdString();
        }
        discard_template_editor();
        let_unloaded_windows_go();
    }
}

// A box whose text is no number, and a size the print cannot draw, are refused
// in the form of the other refusals: the box, its value and what it must be.
TEST_F(EditorSheetFit, ABoxThatHoldsNoNumberOrNoSizeIsNamedInEachLanguage) {
    struct Case {
        const char* language;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"English", "abc", "Not saved: the cover cannot be printed with this value.\nCover Width is \"abc\"; it must be a "
                           "number."},
        {"English", "0", "Not saved: the cover cannot be printed with this value.\nCover Width is 0 in; it must be a "
                         "number above 0."},
        {"Deutsch", "abc", "Nicht gespeichert: Mit diesem Wert kann das Cover nicht gedruckt werden.\nCover-Breite ist "
                           "„abc“; es muss eine Zahl sein."},
        {"Deutsch", "-1,5", "Nicht gespeichert: Mit diesem Wert kann das Cover nicht gedruckt werden.\nCover-Breite "
                            "ist -1,5 Zoll; es muss eine Zahl über 0 sein."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.typed);
        use_language(c.language);
        dialogs.script.clear();
        frm_manage& w = open_with("DVD", alpha_a4);
        type_into(w.txt_dwidth, c.typed);
        dialogs.script.answer_message(Answer::ok);
        w.cmd_update->click();
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.expected)});
        EXPECT_EQ(row(template_type::DVD, *find_template(template_type::DVD, alpha_a4)).Width1, "10.75");
        EXPECT_FALSE(templates_changed());
        discard_template_editor();
        let_unloaded_windows_go();
    }
}

// In German the boxes write "7,25" and read "7,5" back; the tables and
// Templates.dat keep their own form.
TEST_F(EditorSheetFit, GermanBoxesWriteAndReadTheGermanDecimalMarkAndTheFileKeepsItsForm) {
    use_language("Deutsch");
    frm_manage& w = open_with("DVD", alpha_a4);
    EXPECT_EQ(w.txt_dheight->text(), "7,25");
    EXPECT_EQ(w.txt_dwidth->text(), "10,75");
    type_into(w.txt_dheight, "7,5");
    EXPECT_EQ(w.txt_dtop->text(), "0,39") << "the centred distance follows the height read";
    dialogs.script.answer_message(Answer::ok);
    w.cmd_update->click();
    ASSERT_EQ(messages(), QStringList{updated_message});
    EXPECT_EQ(row(template_type::DVD, *find_template(template_type::DVD, alpha_a4)).Height1, "7.5");
    dialogs.script.answer_message(Answer::ok);  // reloaded
    w.mnu_savedisc->trigger();
    const QByteArray written = testing_support::read_all(dat_file());
    EXPECT_TRUE(written.contains("Height1=7.50\r\n")) << written.left(400).toStdString();
    EXPECT_FALSE(written.contains("7,5"));
    EXPECT_EQ(QString::fromLatin1(written).count(u','), QString::fromLatin1(shipped).count(u','))
        << "no decimal comma reached the file";
}

// The refusals as the user sees them, in each shipped language.
TEST_F(EditorSheetFit, TheRefusalsForTheEye) {
    for (const char* language : {"English", "Deutsch"}) {
        use_language(language);
        platform::use_qt_translations(QLatin1String(language));
        frm_manage& w = open_with("DVD", alpha_a4);
        w.move(30, 30);
        type_into(w.txt_dwidth, "14");
        testing_support::keep_screenshot(&w, QStringLiteral("template_editor_refusal_window_%1").arg(language));
        const QString seen = testing_support::shoot_message_box(
            QStringLiteral("template_editor_refusal_%1").arg(language), [&] { w.cmd_update->click(); });
        EXPECT_TRUE(seen.contains(QString(language) == "English" ? "at most 11.68 in" : "höchstens 11,68 Zoll"))
            << seen.toStdString();
        type_into(w.txt_dwidth, "abc");
        const QString no_number = testing_support::shoot_message_box(
            QStringLiteral("template_editor_no_number_%1").arg(language), [&] { w.cmd_update->click(); });
        EXPECT_TRUE(no_number.startsWith(get_text(bad_value_not_saved_text))) << no_number.toStdString();
        discard_template_editor();
        let_unloaded_windows_go();
    }
    platform::use_qt_translations(QString());
}

}  // namespace
