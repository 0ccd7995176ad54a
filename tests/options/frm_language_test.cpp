/*
 * Checks the language chooser, both as a window built directly and as the modal question that
 * load_user_language() asks at start-up. Each test begins with a ChooserRun, which resets the
 * global language state and either fills the list itself or leaves it empty for a language.dat to
 * be loaded. The window takes its options from that list when it is constructed, so the list and
 * the current language must be set before it. Saving is then judged by the language state and the
 * stored user value, not by the window alone.
 */
#include "common/mod_reg.h"
#include "foundation/mod_languages.h"
#include "options/frm_language.h"
#include "platform/names.h"
#include "platform/text_fit.h"
#include "support/screenshot.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tarvex;

namespace {

struct ChooserRun {
    testing_support::TestPlaces places;
    explicit ChooserRun(const QStringList& names) {
        reset_languages();
        LanguageState& s = language_state();
        for (int i = 0; i < names.size(); ++i) s.language_list[size_t(i)] = names[i];
        // The count is the highest index in use, not the number of names: three names give 2, and
        // an empty list gives -1. The loop above writes by index without a check of its own, so
        // names must fit into the list.
        s.language_count = int(names.size()) - 1;
    }
};

QStringList captions(const frm_language& w) {
    QStringList out;
    for (const QRadioButton* o : w.opt_language) out << o->text();
    return out;
}

// Returns empty text as long as no language has been stored, which is how a test sees that closing
// the window saved nothing.
QString stored_language() {
    return common::reg_get_setting(common::HKEY_CURRENT_USER, platform::names::program_key, "user_language").to_text();
}

QStringList numbered(int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i) out << QStringLiteral("Language %1").arg(i);
    return out;
}

}  // namespace

TEST(FrmLanguage, OneOptionPerListedLanguageInListOrder) {
    for (const QStringList& names : {QStringList{"English"}, QStringList{"English", "Deutsch", "Francais"},
                                     numbered(25), numbered(31)}) {
        ChooserRun run(names);
        frm_language window;
        EXPECT_EQ(captions(window), names);
        // Stops the test before opt_language[0] is read from an empty list.
        ASSERT_FALSE(window.opt_language.empty());
        EXPECT_TRUE(window.opt_language[0]->isChecked());
        EXPECT_EQ(window.windowTitle(), "Select Language Translation");
        EXPECT_EQ(window.cmd_save->text(), "Set Language");
    }
}

TEST(FrmLanguage, StartsOnTheCurrentLanguageAndShowsNamesPlainly) {
    ChooserRun run({"English", "Rock & Roll", "Deutsch"});
    // Set after the ChooserRun, which resets the language state, and before the window, which
    // picks its checked option while it is built.
    language_state().current_language = "Deutsch";
    frm_language window;
    EXPECT_TRUE(window.opt_language[2]->isChecked());
    // In a button caption Qt takes a single "&" as the mark of a shortcut key, so the name has to
    // be doubled there to show one. The caption therefore differs from the listed name and cannot
    // be used as the language.
    EXPECT_EQ(window.opt_language[1]->text(), "Rock && Roll");
    window.opt_language[1]->setChecked(true);
    window.cmd_save->click();
    EXPECT_EQ(language_state().current_language, "Rock & Roll") << "the listed name, not the caption";
}

TEST(FrmLanguage, SetLanguageStoresTheCheckedOption) {
    ChooserRun run({"English", "Deutsch", "Francais"});
    frm_language window;
    window.opt_language[2]->setChecked(true);
    window.cmd_save->click();
    EXPECT_EQ(language_state().current_language, "Francais");
    // The choice is both in force now and stored under the user's key for a later start.
    EXPECT_EQ(stored_language(), "Francais");
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST(FrmLanguage, StartUpChoiceThroughTheModalWindow) {
    struct Case {
        bool set_language;
        QString expected, stored;
    };
    // The first case picks German and expects it stored. The second closes the window without a
    // choice, which gives English but stores nothing.
    for (const Case& c : {Case{true, "Deutsch", "Deutsch"}, Case{false, "English", ""}}) {
        ChooserRun run({});
        // The list starts empty in this test, so the two names can only come from this file, by
        // way of load_user_language().
        run.places.write("program/language.dat",
                         "[Language_Count]\nCount=2\n[1]\nCover=English\n[2]\nCover=Deutsch\n");
        LanguageChooserWindow chooser;
        const LanguageChooserScope installed(chooser);
        bool seen = false;
        // Must be queued before load_user_language(), which does not return while the modal window
        // is open. The timer fires inside that window's own event loop and operates it from there.
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<frm_language*>(QApplication::activeModalWidget());
            // If no chooser is open, seen stays false and the check after the call reports it.
            if (!window) return;
            seen = true;
            EXPECT_EQ(captions(*window), QStringList({"English", "Deutsch"}));
            if (c.set_language) {
                window->opt_language[1]->setChecked(true);
                window->cmd_save->click();
            } else {
                window->close();
            }
        });
        load_user_language();
        EXPECT_TRUE(seen);
        EXPECT_EQ(language_state().current_language, c.expected);
        EXPECT_EQ(stored_language(), c.stored);
    }
}

// The shipped language.dat offers a real choice. With TARVEX_SCREENSHOT_DIR set
// (run under xvfb-run) a picture of the chooser is kept for a look.
TEST(FrmLanguage, TheShippedFileOffersEnglishAndGerman) {
    ChooserRun run({});
    run.places.write("program/language.dat",
                     testing_support::read_all(testing_support::source_dir() + "/data/language.dat"));
    // Only fills the list from the copied file and asks nothing, so the window can be built
    // directly afterwards.
    load_languages();
    frm_language window;
    EXPECT_EQ(captions(window), QStringList({"English", "Deutsch"}));
    EXPECT_TRUE(window.opt_language[0]->isChecked());
    const QString folder = qEnvironmentVariable("TARVEX_SCREENSHOT_DIR");
    // The checks are done by now; what follows only keeps a picture and is left out when no folder
    // is named.
    if (folder.isEmpty()) return;
    window.show();
    QApplication::processEvents();
    QDir().mkpath(folder);
    EXPECT_TRUE(window.grab().save(folder + "/language_chooser.png"));
}

// The title bar shows the whole caption and the program's name after it,
// however few languages the window lists.
TEST(FrmLanguage, TheWindowIsWideEnoughForItsTitle) {
    // The display name belongs to the whole application, so it is kept here and put back at the
    // end. The checks in between do not end the test when they fail, so that last line is still
    // reached.
    const QString display_name = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tarvex"));
    for (const QStringList& names : {QStringList{"English"}, QStringList{"English", "Deutsch"}}) {
        ChooserRun run(names);
        frm_language window;
        window.show();
        QApplication::processEvents();
        EXPECT_EQ(platform::title_bar_text(&window), QStringLiteral("Select Language Translation \u2014 Tarvex"));
        // The width is measured in bold, which title bars often use, and the window must leave 100
        // pixels beyond the text. The shortest list matters most, because its options alone would
        // need little width.
        QFont bold = window.font();
        bold.setBold(true);
        EXPECT_GE(window.width(), QFontMetrics(bold).horizontalAdvance(platform::title_bar_text(&window)) + 100)
            << names.join(' ').toStdString();
        EXPECT_GE(window.width(), platform::title_bar_width(&window));
        testing_support::keep_screenshot(&window, QStringLiteral("language_chooser_%1").arg(names.size()));
    }
    QGuiApplication::setApplicationDisplayName(display_name);
}
