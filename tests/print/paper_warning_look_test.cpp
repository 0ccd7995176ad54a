#include "support/print_world.h"
#include "support/screenshot.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace tarvex;
using namespace print_testing;

namespace {

class PaperWarningLook : public DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        places.write("program/language.dat", testing_support::read_all(QStringLiteral(TARVEX_SOURCE_DIR) +
                                                                       "/data/language.dat"));
        language_state() = {};
        program_settings().Mode = QStringLiteral("DVD Full Cover");
        host.print_window_open = true;
    }
};

// OK only stores the tick box and both buttons go back to the print window: the
// warning says so, and never that OK prints on a larger paper.
TEST_F(PaperWarningLook, TheTextSaysWhatTheButtonsDoInEachLanguage) {
    struct Case {
        const char* language;
        const char* old_promise;
        const char* where_to_choose;
        const char* tick_box;
    };
    const Case cases[] = {
        {"English", "Press OK to print", "print window", "Do not show this warning again"},
        {"Deutsch", "Mit OK wird auf dem", "Druckfenster", "Diese Warnung nicht mehr zeigen"},
    };
    for (const Case& c : cases) {
        language_state().current_language = c.language;
        apply_paper_size("8 1/2 x 11");
        frm_nag* nag = paper_warning_window();
        ASSERT_TRUE(nag && nag->isVisible()) << c.language;
        const QString text = nag->lbl_nag->text();
        EXPECT_FALSE(text.contains(c.old_promise)) << text.toStdString();
        EXPECT_TRUE(text.contains(c.where_to_choose)) << text.toStdString();
        EXPECT_TRUE(text.contains(nag->OKButton->text())) << text.toStdString();
        EXPECT_EQ(nag->chk_nag->text(), c.tick_box);
        testing_support::keep_screenshot(nag, QStringLiteral("paper_warning_%1").arg(c.language));
        nag->CancelButton->click();
        let_unloaded_windows_go();
    }
}

}  // namespace
