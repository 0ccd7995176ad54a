#include "manage_fixture.h"

#include "platform/qt_translations.h"
#include "support/message_box_shot.h"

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
// distance with it, off the sheet on both sides.
TEST_F(EditorSheetFit, UpdateRefusesACoverWiderThanTheSheetAndTheCommitKeepsTheFile) {
    const std::vector<WidthCase> cases = {
        {"14", false, "English",
         "Not saved: the cover does not fit on its sheet.\nCover Width is 14.00 in; on the paper "
         "\"A4, 210 x 297 mm\" it can be at most 11.69 in."},
        {"100", false, "English",
         "Not saved: the cover does not fit on its sheet.\nCover Width is 100.00 in; on the paper "
         "\"A4, 210 x 297 mm\" it can be at most 11.69 in."},
        {"356", true, "English",
         "Not saved: the cover does not fit on its sheet.\nCover Width is 356 mm; on the paper "
         "\"A4, 210 x 297 mm\" it can be at most 297 mm."},
        {"14", false, "Deutsch",
         "Nicht gespeichert: Das Cover passt nicht auf sein Blatt.\nCover-Breite ist 14.00 Zoll; auf dem Papier "
         "„A4, 210 x 297 mm“ darf es höchstens 11.69 Zoll sein."},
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
                                      "2.00 in; on the paper \"A4, 210 x 297 mm\" it must lie between 0.01 in and "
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
    EXPECT_TRUE(messages()[0].contains("COVER B, X Distance from Reference is 9.00 in; on the paper \"A4, 210 x 297 mm\""))
        << messages()[0].toStdString();
    discard_template_editor();
    let_unloaded_windows_go();

    dialogs.script.clear();
    frm_manage& d = open_with("DISC", "Generic CD Label [A4]");
    type_into(d.txt_innerdiameter, "5");
    dialogs.script.answer_message(Answer::ok);
    d.cmd_update->click();
    EXPECT_EQ(messages(), QStringList{"Not saved: the cover does not fit on its sheet.\nInner Diameter is 5.00 in; it "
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
        EXPECT_TRUE(seen.contains("11.69")) << seen.toStdString();
        discard_template_editor();
        let_unloaded_windows_go();
    }
    platform::use_qt_translations(QString());
}

}  // namespace
