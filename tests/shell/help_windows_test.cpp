/*
 * Drives the help side of the main window through its public entry points: skins, the About and
 * Contents windows, the web button and the system information button. A shared fixture builds a
 * throwaway program folder with language and skin files, then a main window with its services and
 * help commands connected. Tests change process-wide state such as the current language, registry
 * values or the loaded skin, open a window, and compare widgets, log rows, recorded launches or
 * scripted dialogs with a table of cases. Because that state outlives a single case, loops reset
 * what they touch before each pass.
 */
#include "common/mod_reg.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "platform/dialogs_scripted.h"
#include "platform/process_launcher.h"
#include "shell/frm_About.h"
#include "shell/frm_contents.h"
#include "shell/frm_main.h"
#include "shell/mod_main.h"
#include "shell/mod_skins.h"
#include "shell/print_commands.h"
#include "shell/unwired_commands.h"
#include "support/screenshot.h"
#include "support/test_env.h"
#include "common/recording_url_opener.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using namespace tarvex;

namespace {

// Serves both as file names to copy into the test's skins folder and as the setting values handed
// to the skin service.
const QStringList shipped_skins = {QStringLiteral("Paper.skn"), QStringLiteral("Slate.skn"),
                                   QStringLiteral("Meadow.skn")};

// Settings, languages, log and skin live outside the fixture, so SetUp and TearDown put them back;
// otherwise one test's choices would show up in the next.
class HelpWindows : public ::testing::Test {
protected:
    // Files must be in place before the window is built, and the window before the services scope
    // and the help commands, which both take it by reference. An ASSERT that fails here ends SetUp
    // early and the test body is skipped.
    void SetUp() override {
        reset_program_settings();
        reset_languages();
        reset_log();
        ASSERT_TRUE(QDir().mkpath(places.program_dir() + QStringLiteral("/skins")));
        ASSERT_TRUE(QFile::copy(testing_support::source_dir() + QStringLiteral("/data/language.dat"),
                                places.program_dir() + QStringLiteral("/language.dat")));
        for (const QString& skin : shipped_skins)
            ASSERT_TRUE(QFile::copy(testing_support::source_dir() + QStringLiteral("/data/skins/") + skin,
                                    places.program_dir() + QStringLiteral("/skins/") + skin));
        language_state().current_language = QStringLiteral("English");
        window = std::make_unique<frm_main>();
        services = std::make_unique<MainWindowServicesScope>(*window);
        connect_help_commands(*window);
    }
    // The services scope refers to the window, so it goes first. This also runs after a SetUp that
    // stopped early; resetting a pointer that is still empty does nothing.
    void TearDown() override {
        services.reset();
        window.reset();
        skin_service().load(QString());  // the standard look for the next test
        reset_languages();
    }
    // Matches a case-sensitive part of the message in any row since the last reset_log, so callers
    // that loop must reset the log first or they see rows of earlier cases.
    bool logged(const QString& part) const {
        for (const LogRow& row : log_state().rows)
            if (row.message.contains(part)) return true;
        return false;
    }

    // Members are destroyed in reverse order, so the folder outlasts everything declared below it.
    testing_support::TestPlaces places;
    platform::ScriptedDialogsScope dialogs;
    std::unique_ptr<frm_main> window;
    std::unique_ptr<MainWindowServicesScope> services;
};

// Measures each caption in the button's own font with 8 pixels to spare. The ampersand that marks
// a shortcut key is removed first because it isn't drawn: "&System Info..." is measured as "System
// Info...". An empty caption would always fit, hence the separate check for text.
void expect_captions_fit(QWidget* w) {
    for (const QPushButton* b : w->findChildren<QPushButton*>()) {
        const int needed = b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&')) + 8;
        EXPECT_LE(needed, b->width()) << b->objectName().toStdString() << ": \"" << b->text().toStdString() << "\"";
        EXPECT_FALSE(b->text().isEmpty()) << b->objectName().toStdString();
    }
}

// Each file written here differs from a usable skin in one respect: Broken lacks the closing
// brace, Bare the first line, Empty the rules, and Outside is well formed but lies one folder too
// high.
TEST_F(HelpWindows, TheSkinServiceUsesOnlyAUsableSkinFromTheSkinsFolder) {
    places.write(QStringLiteral("program/skins/Mine.skn"), "Tarvex skin 1\nName: Mine\n\nQWidget { color: #123456; }\n");
    places.write(QStringLiteral("program/skins/Broken.skn"), "Tarvex skin 1\n\nQWidget { color: red;\n");
    places.write(QStringLiteral("program/skins/Bare.skn"), "QWidget { color: red; }\n");
    places.write(QStringLiteral("program/skins/Empty.skn"), "Tarvex skin 1\nName: Empty\n\n");
    places.write(QStringLiteral("program/Outside.skn"), "Tarvex skin 1\n\nQWidget { color: red; }\n");
    const struct {
        const char* setting;
        bool used;
        const char* sheet_part;  // in the style sheet when used
    } cases[] = {
        {"Paper.skn", true, "QMenuBar"},
        {"Mine.skn", true, "#123456"},
        {"C:\\Program Files\\Other\\Mine.skn", true, "#123456"},  // only the file name counts
        {"/somewhere/else/Mine.skn", true, "#123456"},
        {"../Outside.skn", false, ""},                        // never outside the skins folder
        {"Missing.skn", false, ""},
        {"Broken.skn", false, ""},
        {"Bare.skn", false, ""},
        {"Empty.skn", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        // Both branches below search the log, so a rejection logged by an earlier case must not
        // remain.
        reset_log();
        // A sheet that no skin contains is set first. Finding the window's sheet empty afterwards
        // proves that apply cleared it, not that it was empty all along.
        window->setStyleSheet(QStringLiteral("QWidget { color: #abcdef; }"));
        EXPECT_EQ(skin_service().load(QString::fromUtf8(c.setting)), c.used);
        skin_service().apply(window.get());
        if (c.used) {
            EXPECT_TRUE(window->styleSheet().contains(QLatin1String(c.sheet_part)));
            EXPECT_FALSE(logged(QStringLiteral("Skin")));
        } else {
            EXPECT_TRUE(window->styleSheet().isEmpty());  // the standard look
            // The message quotes the setting as it was given, not the reduced file name:
            // "../Outside.skn" is logged with its leading dots.
            EXPECT_TRUE(logged(QStringLiteral("Skin \"%1\" not used").arg(QString::fromUtf8(c.setting))));
        }
    }
}

// The print engine's windows take the skin through the main window.
TEST_F(HelpWindows, WindowsThePrintEngineSkinsTakeTheLoadedSkin) {
    ASSERT_TRUE(skin_service().load(QStringLiteral("Slate.skn")));
    // Has no parent and starts without a sheet, so what it holds afterwards can only come from
    // apply_skin.
    QWidget other;
    main_window().apply_skin(&other);
    EXPECT_EQ(other.styleSheet(), skin_service().style_sheet());
    EXPECT_TRUE(other.styleSheet().contains(QLatin1String("QPushButton")));
}

// Every shipped skin on the main window in both languages (pictures with
// TARVEX_SCREENSHOT_DIR set).
TEST_F(HelpWindows, EveryShippedSkinLoadsAndTheMainWindowKeepsItsCaptions) {
    for (const QString& skin : shipped_skins) {
        ASSERT_TRUE(skin_service().load(skin)) << skin.toStdString();
        skin_service().apply(window.get());
        for (const char* language : {"English", "Deutsch"}) {
            language_state().current_language = QLatin1String(language);
            // Setting current_language alone leaves an existing window's captions as they were;
            // they have to be loaded again before the picture is taken.
            window->load_form_language();
            window->show();
            // The skin name is copied because remove edits the string in place; "Paper.skn" in
            // English gives "main_Paper_English".
            testing_support::keep_screenshot(
                window.get(), QStringLiteral("main_%1_%2").arg(QString(skin).remove(QStringLiteral(".skn")),
                                                               QLatin1String(language)));
        }
    }
}

// The language is set before each opening and the window is destroyed at the end of each pass, so
// every case builds its texts afresh. Expected texts go through fromUtf8 because "Über" isn't
// ASCII.
TEST_F(HelpWindows, TheAboutWindowShowsItsTextsInEachShippedLanguage) {
    const struct {
        const char* language;
        const char* caption_word;
        const char* version_word;
        const char* contact_word;
        const char* website;
        const char* sysinfo;
    } cases[] = {
        {"English", "About", "Version", "Contact :", "&Web Site", "&System Info..."},
        {"Deutsch", "Über", "Version", "Kontakt :", "&Webseite", "&Systeminfo..."},
    };
    const QString title = QGuiApplication::applicationDisplayName();
    ASSERT_TRUE(skin_service().load(QStringLiteral("Paper.skn")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        language_state().current_language = QLatin1String(c.language);
        frm_About* about = open_about(*window);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), QString::fromUtf8(c.caption_word) + u' ' + title);
        EXPECT_EQ(about->lblTitle->text(), title);
        EXPECT_EQ(about->lblVersion->text(), QStringLiteral("Version ") + running_version());
        EXPECT_TRUE(about->lbl_contact->text().startsWith(QString(39, u' ') + QString::fromUtf8(c.contact_word)));
        EXPECT_TRUE(about->lbl_contact->text().contains(QLatin1String(vendor_web_address)));
        EXPECT_EQ(about->cmd_website->text(), QString::fromUtf8(c.website));
        EXPECT_EQ(about->cmdSysInfo->text(), QString::fromUtf8(c.sysinfo));
        EXPECT_EQ(about->cmd_ok->text(), QStringLiteral("OK"));
        EXPECT_EQ(about->styleSheet(), skin_service().style_sheet());
        // Opening records the window's name in the shared state; the end of the pass checks that
        // closing empties it again.
        EXPECT_EQ(main_window_state().active_dialog, QStringLiteral("About"));
        expect_captions_fit(about);
        testing_support::keep_screenshot(about, QStringLiteral("about_%1").arg(QLatin1String(c.language)));
        about->cmd_ok->click();
        // Closing only schedules the deletion, and no event loop runs here to carry it out.
        // Delivering the deferred deletes by hand destroys the window, after which the about
        // pointer must not be used.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(about_window(), nullptr);
        EXPECT_TRUE(main_window_state().active_dialog.isEmpty());
    }
}

// The display name belongs to the whole application, so it is put back at the end. The checks are
// EXPECT, not ASSERT, so a mismatch doesn't skip that step.
TEST_F(HelpWindows, TheAboutWindowTakesTheRebrandedTitle) {
    const QString before = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("ZendraPrint"));
    frm_About* about = open_about(*window);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About ZendraPrint"));
    EXPECT_EQ(about->lblTitle->text(), QStringLiteral("ZendraPrint"));
    QGuiApplication::setApplicationDisplayName(before);
}

// The fixture has already connected both commands, so disabling the unwired ones must leave them
// enabled. Triggering a command twice must reuse the open window, which the pointer comparison and
// the count of child windows confirm.
TEST_F(HelpWindows, HelpMenuOpensOneAboutAndOneContentsWindowAndStaysEnabled) {
    disable_unwired_commands(*window);
    EXPECT_TRUE(window->mnu_about->isEnabled());
    EXPECT_TRUE(window->mnu_contents->isEnabled());
    window->mnu_about->trigger();
    frm_About* first = about_window();
    ASSERT_NE(first, nullptr);
    window->mnu_about->trigger();
    EXPECT_EQ(about_window(), first);
    EXPECT_EQ(window->findChildren<frm_About*>().size(), 1);
    window->mnu_contents->trigger();
    ASSERT_NE(contents_window(), nullptr);
    // About is still open at this point; the name recorded is that of the window opened last.
    EXPECT_EQ(main_window_state().active_dialog, QStringLiteral("Contents"));
    window->mnu_contents->trigger();
    EXPECT_EQ(window->findChildren<frm_contents*>().size(), 1);
}

TEST_F(HelpWindows, TheWebButtonOpensTheVendorsAddressInTheBrowser) {
    // Takes the place of the real browser while the scope lives, so the click is recorded and
    // nothing is opened.
    testing_support::RecordingUrlOpener browser;
    common::UrlOpenerScope scope(browser);
    open_about(*window)->cmd_website->click();
    // Fatal on purpose, since front() on an empty list is undefined.
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.front(), QUrl(QLatin1String(vendor_web_address)));
}

// The rows fix the order of choice: a runnable file named by the path value wins, even over an
// installed desktop tool; a path that can't be run falls through to the folder value; the desktop
// tool serves when neither is recorded. With nothing usable, message 2015 appears and nothing
// starts.
TEST_F(HelpWindows, SystemInformationStartsOnlyAnExecutableTheRegistryNames) {
    const QString program = places.write(QStringLiteral("tools/msinfo"), "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Exists but gets no execute permission, unlike the other two programs.
    const QString plain = places.write(QStringLiteral("tools/plain"), "text");
    const QString folder = places.root() + QStringLiteral("/tools2");
    // The registry's folder value names only tools2; the file name MSINFO32.EXE has to be added by
    // the code under test.
    const QString in_folder = places.write(QStringLiteral("tools2/MSINFO32.EXE"), "#!/bin/sh\n");
    QFile::setPermissions(in_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString desktop_tool = places.root() + QStringLiteral("/bin/hardinfo");
    // Only the test's own folder offers desktop programs.
    struct PathScope {
        // Saved as the object is created, so it must stand before the qputenv below. The
        // destructor restores it even when an ASSERT leaves the test early.
        QByteArray before = qgetenv("PATH");
        ~PathScope() { qputenv("PATH", before); }
    } path_scope;
    qputenv("PATH", (places.root() + QStringLiteral("/bin")).toLocal8Bit());
    const QString path_key = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
    const QString folder_key = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
    const struct {
        const char* name;
        QString path_value;    // empty: no value
        QString folder_value;  // empty: no value
        QString started;       // empty: text 2015 instead
        bool desktop_tool = false;
    } cases[] = {
        {"nothing recorded", {}, {}, {}},
        {"nothing recorded, a desktop tool installed", {}, {}, desktop_tool, true},
        {"path before the desktop tool", program, {}, program, true},
        {"path", program, {}, program},
        {"path with a NUL", program + QChar(u'\0'), {}, program},
        {"path to a file that cannot run", plain, {}, {}},
        {"path to nothing", places.root() + QStringLiteral("/none"), {}, {}},
        {"folder", {}, folder, in_folder},
        {"useless path, then folder", plain, folder, in_folder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both keys lie under this branch, so one call clears the values of the previous case.
        common::reg_delete_tree(common::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft"));
        if (!c.path_value.isEmpty())
            common::reg_save_setting(common::HKEY_LOCAL_MACHINE, path_key, QStringLiteral("PATH"), c.path_value,
                                     common::REG_SZ);
        if (!c.folder_value.isEmpty())
            common::reg_save_setting(common::HKEY_LOCAL_MACHINE, folder_key, QStringLiteral("MSINFO"),
                                     c.folder_value, common::REG_SZ);
        // A tool left by an earlier row would otherwise be found by rows that expect none.
        QFile::remove(desktop_tool);
        if (c.desktop_tool) {
            places.write(QStringLiteral("bin/hardinfo"), "#!/bin/sh\n");
            QFile::setPermissions(desktop_tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        platform::RecordingLauncherScope launch;
        dialogs.script.clear();
        // An answer is queued only where a message is expected; the other rows check that no
        // question was asked.
        if (c.started.isEmpty()) dialogs.script.answer_message(platform::Answer::ok);
        open_about(*window)->cmdSysInfo->click();
        if (c.started.isEmpty()) {
            EXPECT_TRUE(launch.launcher.launches.empty());
            ASSERT_EQ(dialogs.script.questions().size(), 1u);
            EXPECT_EQ(dialogs.script.questions().front().text, get_text(2015));
        } else {
            ASSERT_EQ(launch.launcher.launches.size(), 1u);
            EXPECT_EQ(launch.launcher.launches.front().program, c.started);
            EXPECT_TRUE(launch.launcher.launches.front().arguments.isEmpty());
            EXPECT_TRUE(dialogs.script.questions().empty());
        }
    }
}

// The row ending in a NUL and the row without one must both read as "C:\x\msinfo.exe", which shows
// that the last real character isn't cut off. A number such as 7 counts as not found, just like a
// missing value.
TEST_F(HelpWindows, GetKeyValueDropsOnlyATrailingNul) {
    const QString key = QStringLiteral("SOFTWARE\\Probe");
    const struct {
        common::RegVariant stored;
        bool found;
        QString read;
    } cases[] = {
        {QStringLiteral("C:\\x\\msinfo.exe") + QChar(u'\0'), true, QStringLiteral("C:\\x\\msinfo.exe")},
        {QStringLiteral("C:\\x\\msinfo.exe"), true, QStringLiteral("C:\\x\\msinfo.exe")},
        {qint32(7), false, {}},  // not a text
        {{}, false, {}},         // missing
    };
    for (const auto& c : cases) {
        common::reg_delete_tree(common::HKEY_LOCAL_MACHINE, key);
        // An empty variant stands for a missing value: nothing is written after the delete.
        if (!c.stored.is_empty())
            common::reg_save_setting(common::HKEY_LOCAL_MACHINE, key, QStringLiteral("PATH"), c.stored,
                                     c.stored.is_text() ? common::REG_SZ : common::REG_DWORD);
        // Starts with old text so that the failing rows prove the output is emptied, not merely
        // left alone.
        QString value = QStringLiteral("old");
        EXPECT_EQ(GetKeyValue(common::HKEY_LOCAL_MACHINE, key, QStringLiteral("PATH"), value), c.found);
        EXPECT_EQ(value, c.read);
    }
}

TEST_F(HelpWindows, TheContentsWindowReadsReadmeAgainAtEachOpening) {
    for (const char* language : {"English", "Deutsch"}) {
        language_state().current_language = QLatin1String(language);
        // The first pass leaves a copy behind. It has to go both for the missing-file check and
        // because QFile::copy refuses to overwrite.
        QFile::remove(places.program_dir() + QStringLiteral("/readme.txt"));
        frm_contents* contents = open_contents(*window);
        EXPECT_EQ(contents->windowTitle(), get_text(2101));
        // Without this, the comparison above would also pass if text 2101 were missing and both
        // sides were empty.
        EXPECT_FALSE(contents->windowTitle().isEmpty());
        EXPECT_TRUE(contents->txt_readme->toPlainText().isEmpty());  // missing: an empty box, no message
        EXPECT_TRUE(dialogs.script.questions().empty());
        ASSERT_TRUE(QFile::copy(testing_support::source_dir() + QStringLiteral("/data/readme.txt"),
                                places.program_dir() + QStringLiteral("/readme.txt")));
        // Opening again while the window is still there returns the same object, yet its text box
        // now shows the file that has just appeared.
        EXPECT_EQ(open_contents(*window), contents);
        EXPECT_TRUE(contents->txt_readme->toPlainText().contains(QStringLiteral("Help > Contents")));
        contents->close();
        // Carries out the pending deletion now, so the next language gets a new window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(contents_window(), nullptr);
        EXPECT_TRUE(main_window_state().active_dialog.isEmpty());
    }
}

}  // namespace
