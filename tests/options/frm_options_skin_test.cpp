/*
 * Checks how the options dialog tries out a skin. The view button puts the picked skin on the
 * dialog alone and starts a pause timer; when the timer fires, one question asks whether to keep
 * the skin. Yes stores it and changes the main window at once, while no, or picking another skin,
 * ends the preview. Most tests call the timer's handler by hand so as not to wait.
 */
#include "options/frm_options.h"

#include "options_world.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace tarvex;

namespace {

// Loads the skin into a service of its own, so working out the expected sheet does not disturb the
// shared skin_service().
QString sheet_of(const QString& skin) {
    SkinService service;
    EXPECT_TRUE(service.load(skin)) << skin.toStdString();
    return service.style_sheet();
}

class SkinPreview : public options_test::OptionsWorld {
protected:
    void SetUp() override {
        // The base has to build its world first: the lines below use the window and the skins it
        // sets up.
        OptionsWorld::SetUp();
        program_settings().Current_Skin = "Paper.skn";
        skin_service().load("Paper.skn");
        skin_service().apply(window.get());
    }
    static void pick(frm_options& dialog, const QString& skin) {
        const auto found = dialog.filelist_skin->findItems(skin, Qt::MatchExactly);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(found.size(), 1);
        dialog.filelist_skin->setCurrentItem(found[0]);
    }
    size_t questions() const { return dialogs.script.questions().size(); }
};

}  // namespace

TEST_F(SkinPreview, PreviewSkinsTheDialogOnlyAndPickingAnotherDropsTheQuestion) {
    frm_options dialog(window.get());
    pick(dialog, "Slate.skn");
    dialog.cmd_view->click();
    EXPECT_EQ(dialog.styleSheet(), sheet_of("Slate.skn"));
    EXPECT_EQ(window->styleSheet(), sheet_of("Paper.skn"));
    EXPECT_EQ(dialog.skin_preview(), frm_options::SkinPreview::waiting);
    EXPECT_TRUE(dialog.tmr_pause->isActive());

    pick(dialog, "Meadow.skn");
    EXPECT_EQ(dialog.skin_preview(), frm_options::SkinPreview::idle);
    EXPECT_FALSE(dialog.tmr_pause->isActive());
    // A tick that arrives after the preview was dropped must ask nothing.
    dialog.tmr_pause_timer();
    EXPECT_EQ(questions(), 0u);
}

TEST_F(SkinPreview, NoPutsTheCurrentSkinBackAndSaveKeepsIt) {
    dialogs.script.answer_message(platform::Answer::no);
    {
        frm_options dialog(window.get());
        pick(dialog, "Slate.skn");
        dialog.cmd_view->click();
        dialog.tmr_pause_timer();
        dialog.tmr_pause_timer();  // a late second tick asks nothing
        ASSERT_EQ(questions(), 1u);
        EXPECT_EQ(dialogs.script.questions()[0].text, "Keep this skin?");
        EXPECT_EQ(dialogs.script.questions()[0].buttons, platform::Buttons::yes_no);
        // No choice is left behind, so the save below has nothing to put in place of the current
        // skin.
        EXPECT_EQ(dialog.chosen_skin, "");
        EXPECT_EQ(dialog.styleSheet(), sheet_of("Paper.skn"));
        dialog.cmd_save->click();
    }
    EXPECT_EQ(program_settings().Current_Skin, "Paper.skn");
    EXPECT_EQ(window->styleSheet(), sheet_of("Paper.skn"));
}

TEST_F(SkinPreview, YesReSkinsTheMainWindowAtOnceAndSurvivesClose) {
    dialogs.script.answer_message(platform::Answer::yes);
    {
        frm_options dialog(window.get());
        pick(dialog, "Slate.skn");
        dialog.cmd_view->click();
        dialog.tmr_pause_timer();
        EXPECT_EQ(program_settings().Current_Skin, "Slate.skn");
        EXPECT_EQ(window->styleSheet(), sheet_of("Slate.skn"));
        EXPECT_EQ(dialog.styleSheet(), sheet_of("Slate.skn"));
        // The skin was stored with the yes, so Close does not take it back.
        dialog.cmd_close->click();
    }
    EXPECT_EQ(program_settings().Current_Skin, "Slate.skn");
    EXPECT_EQ(questions(), 1u);
}

TEST_F(SkinPreview, TheTimerAsksExactlyOnce) {
    dialogs.script.answer_message(platform::Answer::no);
    frm_options dialog(window.get());
    dialog.tmr_pause->setInterval(5);
    pick(dialog, "Meadow.skn");
    dialog.cmd_view->click();
    QElapsedTimer waited;
    waited.start();
    // Waits for the real timer but gives up after ten seconds, so a timer that never fires fails
    // the test instead of hanging it.
    while (dialog.skin_preview() != frm_options::SkinPreview::idle && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // A few more rounds give a timer that was not stopped the chance to ask a second time.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(questions(), 1u);
    EXPECT_FALSE(dialog.tmr_pause->isActive());
}

TEST_F(SkinPreview, ASkinThatCannotBeUsedIsNeitherShownNorOffered) {
    // The rule's brace is never closed, which makes the sheet unusable although the file is there
    // and gets listed.
    places.write("program/skins/Broken.skn", "Tarvex skin 1\n\nQWidget { color: red;\n");
    frm_options dialog(window.get());
    const QString before = dialog.styleSheet();
    pick(dialog, "Broken.skn");
    dialog.cmd_view->click();
    EXPECT_EQ(dialog.styleSheet(), before);
    EXPECT_EQ(dialog.skin_preview(), frm_options::SkinPreview::idle);
    dialog.tmr_pause_timer();
    EXPECT_EQ(questions(), 0u);
}
