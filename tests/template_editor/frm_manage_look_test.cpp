/*
 * Opens the template editor in one interface language per run and checks that no visible label or
 * button wants more width than it has. Stored templates are first loaded through the list dialog,
 * then the types without a stored template are chosen and filled by hand, and last come the name
 * prompt and the list dialog. The language is set before the window opens, so that its captions
 * are built in that language.
 */
#include "manage_fixture.h"

using namespace tarvex;
using namespace editor_testing;

namespace {

// Every caption of the editor and its dialogs, in each shipped language, with
// each type's frame shown: no caption is cut by its control. Pictures of the
// windows are kept when TARVEX_SCREENSHOT_DIR is set.
class EditorLook : public ManageTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Text controls whose text is wider than the control shows it.
    static QStringList cut_captions(const QWidget& window) {
        QStringList cut;
        for (const QWidget* c : window.findChildren<QWidget*>()) {
            // Hidden controls are skipped, so the frames of the other types are not measured; this
            // is why the test has to show each type in turn.
            if (!c->isVisible()) continue;
            const bool text_control = qobject_cast<const QLabel*>(c) || qobject_cast<const QAbstractButton*>(c);
            // The object names become the failure text, so a failed run tells which controls are
            // too narrow.
            if (text_control && c->sizeHint().width() > c->width()) cut << c->objectName();
        }
        return cut;
    }
    void load(frm_manage& w, const QString& type, const QString& name) {
        frm_templates& list = show_template_list(w);
        choose(list.cmb_type, type);
        // With repeated names this takes the first match, as for the two VHS rows named Tape.
        list.lst_templates->setCurrentItem(list.lst_templates->findItems(name, Qt::MatchExactly).value(0));
        list.cmd_task_Click(1);
    }
};

TEST_P(EditorLook, CaptionsFitInEveryType) {
    const QString language = GetParam();
    language_state().current_language = language;
    load_templates_dat();
    frm_manage& w = open();
    testing_support::keep_screenshot(&w, "frm_manage_prompt_" + language);
    const std::pair<const char*, const char*> loaded[] = {
        {"DVD", "Shop DVD"}, {"DISC", "Two Discs"}, {"VCD CD JEWEL", "Jewel Pair"}, {"VHS", "Tape"}};
    for (const auto& [type, name] : loaded) {
        load(w, type, name);
        EXPECT_EQ(cut_captions(w).join(", ").toStdString(), "") << type;
        testing_support::keep_screenshot(&w, QStringLiteral("frm_manage_%1_%2").arg(QString(type).remove(' '), language));
    }
    // The small Templates.dat holds no template of these types, so there is nothing to load and
    // the boxes are typed into instead.
    for (const char* type : {"IN-Lay", "MiniDisc", "ZipDisc"}) {
        choose(w.cmb_type, type);
        type_into(w.txt_dheight, "5");
        type_into(w.txt_dwidth, "7.5");
        w.chk_dlcenter->click();
        w.chk_dtcenter->click();
        EXPECT_EQ(cut_captions(w).join(", ").toStdString(), "") << type;
        testing_support::keep_screenshot(&w, QStringLiteral("frm_manage_%1_%2").arg(type, language));
    }
    choose(w.cmb_type, "DISC");
    w.chk_cdlcenter->click();  // shows the spacing box
    EXPECT_EQ(cut_captions(w).join(", ").toStdString(), "") << "DISC centred";

    frm_tmpname& prompt = show_name_prompt(w);
    prompt.txt_name->setText(QStringLiteral("Label sheet"));
    EXPECT_EQ(cut_captions(prompt).join(", ").toStdString(), "");
    testing_support::keep_screenshot(&prompt, "frm_tmpname_" + language);
    frm_templates& list = show_template_list(w);
    EXPECT_EQ(cut_captions(list).join(", ").toStdString(), "");
    testing_support::keep_screenshot(&list, "frm_templates_" + language);
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorLook, ::testing::Values("English", "Deutsch"));

}  // namespace
