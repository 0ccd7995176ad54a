#include "platform/text_fit.h"
#include "print/frm_preview.h"
#include "print/mod_preview.h"
#include "support/controls_fit.h"
#include "support/print_world.h"
#include "support/screenshot.h"

using namespace tarvex;
using namespace print_testing;

namespace {

// Whatever the print windows show is read whole: the title, the captions of
// buttons, tick boxes and labels, and every entry of their lists. The
// preview's title names its template, which the window shows whole instead.
void expect_texts_fit(QWidget* w) {
    SCOPED_TRACE(w->objectName().toStdString() + ": " + w->windowTitle().toStdString());
    if (const auto* preview = qobject_cast<const frm_preview*>(w)) {
        EXPECT_TRUE(preview->windowTitle().endsWith(QStringLiteral("  ") + preview->lbl_template->text()));
        EXPECT_TRUE(preview->lbl_template->isVisibleTo(w));
    } else {
        EXPECT_LE(platform::title_bar_width(w), w->width()) << "title";
    }
    testing_support::expect_texts_fit(w);
    testing_support::expect_controls_apart(w);
}

// The shipped texts and template names as long as the shipped ones.
class PrintWindowsLook : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        places.write("program/language.dat",
                     testing_support::read_all(QStringLiteral(TARVEX_SOURCE_DIR) + "/data/language.dat"));
        places.write(QStringLiteral("program/printed.txt"), "Star Wars\r\nAlien\r\nHeat");
        use_template(template_type::VHS, area_template(QStringLiteral("SureThing VHS Case Insert [Legal]")));
        use_template(template_type::DVD, area_template(QStringLiteral("Alpha 6-7 Disc DVD Case [Legal]")));
        // The narrowest page: a jewel case on A5.
        use_template(template_type::Jewel,
                     jewel_template(QStringLiteral("Jewel Case Front and Back [A5]"), QStringLiteral("A5, 148 x 210 mm")));
    }
    static void use_language(const char* language) {
        language_state() = {};
        language_state().current_language = QLatin1String(language);
    }
    static void look_at(QWidget* w, const QString& name, const char* language) {
        expect_texts_fit(w);
        testing_support::keep_screenshot(w, name + QLatin1Char('_') + QLatin1String(language));
    }
};

TEST_F(PrintWindowsLook, PrintWindowAndPaperWarningShowTheirTextsWholeInEachLanguage) {
    for (const char* language : {"English", "Deutsch"}) {
        SCOPED_TRACE(language);
        use_language(language);
        program_settings().Mode = QStringLiteral("VHS Full Cover");
        print_menu_command();
        ASSERT_NE(print_window(), nullptr);
        look_at(print_window(), QStringLiteral("print"), language);
        close_print_windows();

        program_settings().Mode = QStringLiteral("DVD Split Cover (Spline w/ Front)");
        printer_setup_menu_command();
        ASSERT_NE(print_window(), nullptr);
        look_at(print_window(), QStringLiteral("printer_setup"), language);
        close_print_windows();

        show_paper_warning();
        ASSERT_NE(paper_warning_window(), nullptr);
        look_at(paper_warning_window(), QStringLiteral("paper_warning"), language);
        close_print_windows();

        look_at(&show_print_history(), QStringLiteral("history"), language);
        close_print_windows();
    }
}

// The preview keeps one size and its Close button one place whichever paper
// is chosen, with room for the page, the paper list and the template's name.
TEST_F(PrintWindowsLook, PreviewKeepsItsSizeAndShowsItsTextsWholeOnEveryPaper) {
    struct Case {
        const char* mode;
        int16_t paper_class;
    };
    for (const char* language : {"English", "Deutsch"}) {
        SCOPED_TRACE(language);
        use_language(language);
        for (const Case& c : {Case{"VHS Full Cover", 0}, Case{"CD\\VCD Jewel Case", 1}}) {
            SCOPED_TRACE(c.mode);
            program_settings().Mode = QLatin1String(c.mode);
            cover_state().mode_paper_class = c.paper_class;
            frm_preview* w = show_preview();
            ASSERT_NE(w, nullptr);
            const QSize size = w->size();
            const QRect close = w->cmd_close->geometry();
            // Every paper of the list; a list closed to the user keeps the template's paper.
            const int papers = w->cmb_papersize->isEnabled() ? w->cmb_papersize->count() : 1;
            for (int i = 0; i < papers; ++i) {
                if (w->cmb_papersize->isEnabled()) {
                    w->cmb_papersize->setCurrentIndex(i);
                    emit w->cmb_papersize->activated(i);
                }
                SCOPED_TRACE(w->cmb_papersize->currentText().toStdString());
                EXPECT_EQ(w->size(), size);
                EXPECT_EQ(w->cmd_close->geometry(), close);
                EXPECT_FALSE(w->pic_paper->geometry().intersects(close));
                EXPECT_TRUE(w->rect().contains(w->pic_paper->geometry()));
                EXPECT_TRUE(w->rect().contains(close));
                EXPECT_TRUE(w->rect().contains(w->cmb_papersize->geometry()));
                expect_texts_fit(w);
            }
            look_at(w, QStringLiteral("preview_%1").arg(w->cmb_papersize->isEnabled() ? "vhs" : "jewel_a5"), language);
            close_print_windows();
        }
    }
}

}  // namespace
