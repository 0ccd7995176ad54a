/*
 * Starts the program on prepared settings and checks what the load leaves in the main window:
 * language, skin, letter list, picture browser and download section. Most tests go through
 * started(), which saves the changed settings and then runs Main, so registry values and files
 * must be in place before that call. A few build a bare frm_main instead and run a single load
 * step on it, to see that step alone. Settings, skin, log window and main form are reached through
 * global accessors, so tests that start more than once call restart() before each round and
 * force_unload() after it.
 */
#include "foundation/frm_logs.h"
#include "modes/mod_modes.h"
#include "shell/download_sections.h"
#include "shell/frm_main.h"
#include "shell/frm_main_load.h"
#include "shell/mod_main_commands.h"
#include "shell/mod_skins.h"
#include "shell/picture_browser.h"
#include "startup_world.h"
#include "support/screenshot.h"

#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <functional>

using namespace startup_testing;
using tarvex::frm_main;
using tarvex::program_settings;

namespace {

class MainLoad : public StartupWorld {
protected:
    // The base set-up runs first, and the skins are in the program folder before a test body
    // starts the program, so that a skin can be loaded by its bare file name.
    void SetUp() override {
        StartupWorld::SetUp();
        QDir().mkpath(places.program_dir() + "/skins");
        for (const char* skin : {"Paper.skn", "Slate.skn", "Meadow.skn"})
            copy(testing_support::source_dir() + "/data/skins/" + skin, places.program_dir() + "/skins/" + skin);
    }
    // The skin service and the log window are global and would carry over into the next test. They
    // are reset while the base's world still stands, so the base tear-down comes last.
    void TearDown() override {
        tarvex::skin_service().load(QString());
        tarvex::close_frm_logs_window();
        StartupWorld::TearDown();
    }
    // A start on settings.dat as `change` leaves the settings.
    frm_main& started(const std::function<void(tarvex::ProgramSettings&)>& change = {}) {
        // Calling an empty std::function throws, so a start without a change skips this and also
        // leaves the settings file as it is.
        if (change) {
            change(program_settings());
            tarvex::save_settings();
        }
        tarvex::Main({});
        // EXPECT_ and not ASSERT_: a fatal assertion returns without a value, which does not
        // compile in a function that returns a reference.
        EXPECT_TRUE(tarvex::main_form_loaded());
        return *tarvex::loaded_main_form();
    }
};

// The texts are kept in list order with repeats, so a comparison also notices a wrong order or an
// entry added twice.
QStringList items(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    return texts;
}

TEST_F(MainLoad, SetsUpTheWindowFromTheSettingsInTheUsersLanguage) {
    set_reg(hkcu, program_key, "user_language", "Deutsch");
    // The content is no picture and is not looked at. The write is there so that the Covers folder
    // exists, without which the folder list would not move to it.
    places.write("program/Covers/Heat_full.jpg", "x");
    frm_main& w = started([this](tarvex::ProgramSettings& s) {
        s.Current_Skin = "../../elsewhere/Slate.skn";  // only the name counts
        s.Cover_Segment = "K";
        s.Covers_Path = places.program_dir() + "/Covers/";
    });

    EXPECT_FALSE(w.styleSheet().isEmpty());
    EXPECT_EQ(w.styleSheet(), tarvex::skin_service().style_sheet());
    // The expected list is two fixed entries followed by A to Z, 28 in all.
    QStringList letters{"Complete List", "0-9"};
    for (char c = 'A'; c <= 'Z'; ++c) letters << QString(QLatin1Char(c));
    EXPECT_EQ(items(w.cmb_letter), letters);
    EXPECT_EQ(w.cmb_letter->currentText(), "K");
    w.form_setup();  // a second run does not add to the list
    EXPECT_EQ(items(w.cmb_letter), letters);
    EXPECT_FALSE(w.cmd_reverse->isEnabled());
    EXPECT_TRUE(w.lbl_status->text().isEmpty());  // the language is loaded
    EXPECT_TRUE(tarvex::cover_state().cover_title.isEmpty());
    EXPECT_EQ(w.mnu_file->title(), tarvex::get_text(101));
    EXPECT_EQ(w.mnu_file->title(), "&Datei");
    EXPECT_TRUE(w.mnu_zendrastats->isVisible());

    // Covers_Path ends in a slash but the browser reports the folder without one, hence cleanPath
    // on the expected side.
    EXPECT_EQ(tarvex::browser_folder(w), QDir::cleanPath(places.program_dir() + "/Covers"));
    EXPECT_EQ(tarvex::browser_file_folder(w), tarvex::browser_folder(w));
    EXPECT_EQ(w.Drive1->currentData().toString(), QStorageInfo(places.program_dir()).rootPath());
    // The hidden lists read no folder: their models come when they are first shown.
    EXPECT_EQ(w.Dir1->model(), nullptr);
    EXPECT_EQ(w.File1->model(), nullptr);
}

TEST_F(MainLoad, TheWindowStartsAtItsLoadSizeBeforeTheCoverTypeSizesIt) {
    // Built by hand, not through started(), so that the cover type has no chance to resize the
    // window. A newly built form is 8910 twips wide, so the 13000 can only come from
    // load_frm_main.
    frm_main w;
    tarvex::load_frm_main(w);
    EXPECT_EQ(w.window_height_twips(), 7305);
    EXPECT_EQ(w.window_width_twips(), 13000);
}

TEST_F(MainLoad, StatisticsItemIsHiddenWhenStatisticsAreOff) {
    EXPECT_FALSE(started([](tarvex::ProgramSettings& s) { s.No_Statistics = true; }).mnu_zendrastats->isVisible());
}

TEST_F(MainLoad, AMissingCoversFolderLeavesTheFolderListWhereItWas) {
    // The folder is never created. The load must then stay at the root of the drive and not end up
    // with an empty or invalid folder.
    frm_main& w = started([this](tarvex::ProgramSettings& s) { s.Covers_Path = places.program_dir() + "/nowhere/"; });
    EXPECT_EQ(tarvex::browser_folder(w), QStorageInfo(places.program_dir()).rootPath());
}

// The check mark the load gives the download sections, by the section key.
TEST_F(MainLoad, DownloadSectionCheckTable) {
    // The part before the dash picks the array and the rest picks the caption: "CD-XBOX" checks
    // XBOX in mnu_down_ctype. A key that matches nothing falls back to MOVIE in the DVD array,
    // even when its first part is known, as with "CD-NOSUCH". Case counts: "dvd-audio" gives MOVIE
    // although the DVD array has an AUDIO item.
    const struct {
        bool module_on;
        const char* section;
        const char* array;  // "" none checked
        const char* caption;
    } cases[] = {
        {true, "DVD-MOVIE", "mnu_down_dtype", "MOVIE"},   {true, "DVD-XBOX", "mnu_down_dtype", "XBOX"},
        {true, "JEWEL-PSX", "mnu_down_jtype", "PSX"},     {true, "CD-XBOX", "mnu_down_ctype", "XBOX"},
        {true, "dvd-audio", "mnu_down_dtype", "MOVIE"},   {true, "FOO", "mnu_down_dtype", "MOVIE"},
        {true, "CD-NOSUCH", "mnu_down_dtype", "MOVIE"},   {true, "", "mnu_down_dtype", "MOVIE"},
        {false, "CD-XBOX", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        // A new window for each case, so that no check mark is left over from the one before.
        frm_main w;
        if (c.module_on) tarvex::check_download_section_at_load(w, QString::fromLatin1(c.section));
        QStringList checked;
        // Every action of the window is searched, so a second mark anywhere makes the list too
        // long. The caption is added because the items of one array share their object name.
        for (QAction* a : w.findChildren<QAction*>())
            if (a->isChecked()) checked << a->objectName() + ":" + a->text();
        const QStringList expected =
            *c.array ? QStringList{QString::fromLatin1(c.array) + ":" + c.caption} : QStringList{};
        EXPECT_EQ(checked, expected);
    }
}

TEST_F(MainLoad, ADriveChoiceMovesTheFolderAndTheFileList) {
    frm_main w;
    tarvex::set_up_picture_browser(w);
    const QStringList drives = tarvex::browsable_drives();
    ASSERT_FALSE(drives.isEmpty());
    for (const QString& drive : drives) EXPECT_TRUE(QFileInfo(drive).isDir()) << drive.toStdString();
    // The path given is a folder inside the drive, yet the folder list is expected at the drive's
    // own value from the combo box.
    tarvex::set_browser_drive(w, places.program_dir());
    const QString drive = w.Drive1->currentData().toString();
    EXPECT_EQ(tarvex::browser_folder(w), drive);
    EXPECT_EQ(tarvex::browser_file_folder(w), drive);

    ASSERT_TRUE(tarvex::set_browser_folder(w, places.program_dir()));
    EXPECT_EQ(tarvex::browser_file_folder(w), places.program_dir());
    // A refused folder returns false and must leave the list where the last accepted call put it.
    EXPECT_FALSE(tarvex::set_browser_folder(w, places.program_dir() + "/missing"));
    EXPECT_EQ(tarvex::browser_folder(w), places.program_dir());
}

// The multi-print module's picture browser: folders with their sign, files
// by name alone, the covers folder in view, in each language.
TEST_F(MainLoad, ThePictureBrowserShowsFoldersWithASignAndFilesByName) {
    tarvex::CoverModesService modes;
    // Declared after the service it refers to, so it is destroyed first and the service outlives
    // its registration.
    const tarvex::CoverModesScope real_modes(modes);
    const QString covers = places.program_dir() + "/Covers";
    QDir().mkpath(covers + "/Thrillers");
    places.write("program/Covers/Night Train_full.jpg", "not read here");
    for (const char* language : {"English", "Deutsch"}) {
        restart();
        set_reg(hkcu, program_key, "user_language", language);
        // Started in the module, or switched to it later with the browser
        // hidden until then.
        const bool start_in_module = QString(language) == "English";
        frm_main& w = started([&](tarvex::ProgramSettings& s) {
            s.Covers_Path = covers + "/";
            s.multi_print_on = start_in_module;
        });
        if (!start_in_module) {
            EXPECT_FALSE(w.Dir1->isVisible());
            w.mnu_multiprint->trigger();
        }
        ASSERT_TRUE(w.File1->isVisible());
        // The model is only set when the list is first shown, so it is fetched after the
        // visibility check above.
        const QAbstractItemModel* files = w.File1->model();
        const QDeadlineTimer deadline(20000);
        // Folder and files are filled in through the event loop, so both conditions are polled for
        // up to 20 seconds. The single row expected afterwards also proves that the Thrillers
        // folder is not listed among the files.
        const auto listed = [&] {
            return tarvex::browser_file_folder(w) == covers && files->rowCount(w.File1->rootIndex()) > 0;
        };
        while (!listed() && !deadline.hasExpired()) QCoreApplication::processEvents();
        ASSERT_EQ(tarvex::browser_file_folder(w), covers);
        ASSERT_EQ(files->rowCount(w.File1->rootIndex()), 1);
        const QModelIndex file = files->index(0, 0, w.File1->rootIndex());
        EXPECT_EQ(file.data().toString(), "Night Train_full.jpg");
        EXPECT_TRUE(file.data(Qt::DecorationRole).value<QIcon>().isNull());
        const QModelIndex folder = w.Dir1->currentIndex();
        EXPECT_EQ(tarvex::browser_folder(w), covers);
        EXPECT_FALSE(folder.data(Qt::DecorationRole).value<QIcon>().isNull());
        // The folders around it arrive in the background, for a while; the
        // current one stays in view.
        const QDeadlineTimer settled(1000);
        while (!settled.hasExpired()) QCoreApplication::processEvents();
        const QRect row = w.Dir1->visualRect(w.Dir1->currentIndex());
        EXPECT_TRUE(w.Dir1->viewport()->rect().contains(row.center())) << "row at " << row.y();
        testing_support::keep_screenshot(&w, QStringLiteral("main_browser_%1").arg(language));
        // Ends this round's window; w refers to it and must not be used after this call.
        tarvex::force_unload();
    }
}

// Windows that their owners show without asking the skin service take the
// skin as they appear, and every skinned window follows a change of skin.
TEST_F(MainLoad, EverySkinnedWindowTakesTheSkinAndFollowsAChange) {
    frm_main& w = started();
    // The window is already up here, so its style sheet has to be replaced in place.
    ASSERT_TRUE(tarvex::skin_service().load("Slate.skn"));
    const QString slate = tarvex::skin_service().style_sheet();
    EXPECT_EQ(w.styleSheet(), slate);

    QWidget nag;
    // The object name decides whether a window is skinned, and it is set before show() because the
    // skin is applied as the window appears.
    nag.setObjectName("frm_nag");
    QWidget other;
    other.setObjectName("some_tool_window");
    nag.show();
    other.show();
    tarvex::frm_logs_window().show();
    EXPECT_EQ(nag.styleSheet(), slate);
    EXPECT_EQ(tarvex::frm_logs_window().styleSheet(), slate);
    EXPECT_TRUE(other.styleSheet().isEmpty());

    ASSERT_TRUE(tarvex::skin_service().load("Meadow.skn"));
    const QString meadow = tarvex::skin_service().style_sheet();
    EXPECT_NE(meadow, slate);
    for (QWidget* window : {static_cast<QWidget*>(&w), &nag, static_cast<QWidget*>(&tarvex::frm_logs_window())})
        EXPECT_EQ(window->styleSheet(), meadow) << window->objectName().toStdString();
    // A failed load does not keep the previous skin: Meadow is dropped from every skinned window.
    EXPECT_FALSE(tarvex::skin_service().load("Missing.skn"));
    EXPECT_TRUE(w.styleSheet().isEmpty());  // the standard look, everywhere
    EXPECT_TRUE(nag.styleSheet().isEmpty());
}

// Pictures of the loaded main window in each shipped language and skin, as
// the cover modes lay it out.
TEST_F(MainLoad, ScreenshotsInEachLanguageAndSkin) {
    tarvex::CoverModesService modes;
    const tarvex::CoverModesScope real_modes(modes);
    for (const char* language : {"English", "Deutsch"})
        for (const char* skin : {"Paper.skn", "Slate.skn", "Meadow.skn"}) {
            restart();
            set_reg(hkcu, program_key, "user_language", language);
            frm_main& w = started([skin](tarvex::ProgramSettings& s) { s.Current_Skin = skin; });
            EXPECT_EQ(w.mnu_file->title(), tarvex::get_text(101));
            testing_support::keep_screenshot(
                &w, QStringLiteral("main_%1_%2").arg(language, QString(skin).remove(".skn")));
            w.mnu_logs->setChecked(true);
            // setChecked() emits toggled but not triggered, so the command is called directly
            // after the mark is set.
            tarvex::logs_command(w);
            testing_support::keep_screenshot(
                &tarvex::frm_logs_window(), QStringLiteral("logs_%1_%2").arg(language, QString(skin).remove(".skn")));
            tarvex::force_unload();
        }
}

}  // namespace
