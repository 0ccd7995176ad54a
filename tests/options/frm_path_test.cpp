/*
 * Exercises the folder chooser from its two text rules up to its use in the preferences window.
 * The first tests call the plain functions that tidy a chosen folder and pick a starting one; the
 * others build the dialog on a line edit, move it with show_folder and click its buttons. They
 * hold it to one contract: a choice goes into the line edit it was given, and the stored
 * Covers_Path stays as it was.
 */
#include "options/frm_path.h"

#include "options/frm_options.h"
#include "options_world.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

using namespace tarvex;

TEST(FolderChooser, AChosenFolderGetsOneClosingSlash) {
    // The root already ends in its slash and must not become "//". In the last case "." and "b/.."
    // cancel out before the slash is added, which gives "/a/c/".
    const std::pair<QString, QString> cases[] = {
        {"/", "/"}, {"/a/b", "/a/b/"}, {"/a//b/", "/a/b/"}, {"/a/./b/../c", "/a/c/"}};
    for (const auto& [folder, text] : cases) EXPECT_EQ(chosen_folder_text(folder), text) << folder.toStdString();
}

TEST(FolderChooser, OpensAtTheNearestFolderThatExists) {
    testing_support::TestPlaces places;
    const QString root = places.root();
    ASSERT_TRUE(QDir().mkpath(root + "/a/b"));
    ASSERT_TRUE(QDir().mkpath(root + "/fallback"));
    const QString fallback = root + "/fallback";
    // A path whose tail is missing resolves to its nearest existing parent, so a/missing/deeper
    // ends at a. An empty box and a drive-letter path lead to the fallback instead.
    const std::pair<QString, QString> cases[] = {
        {root + "/a/b/", root + "/a/b"},
        {root + "/a/missing/deeper/", root + "/a"},
        {"", fallback},
        {"C:\\Covers\\", fallback},
    };
    for (const auto& [box, start] : cases) EXPECT_EQ(chooser_start_folder(box, fallback), start) << box.toStdString();
    EXPECT_EQ(chooser_start_folder("", root + "/gone/too"), root) << "a missing fallback walks up as well";
}

class FrmPath : public options_test::OptionsWorld {};

TEST_F(FrmPath, SetPathWritesTheBoxAndNothingElse) {
    ASSERT_TRUE(QDir().mkpath(places.root() + "/a/b"));
    // Differs from both folders used here, so a write to the setting by the dialog would show in
    // the check below.
    program_settings().Covers_Path = "/kept/";
    QLineEdit box(places.root() + "/a/b/");
    frm_path chooser(&box, nullptr);
    EXPECT_EQ(chooser.windowTitle(), "Set Path");
    EXPECT_EQ(chooser.current_folder(), places.root() + "/a/b");
    chooser.show_folder(places.root() + "/a");
    chooser.cmd_set->click();
    EXPECT_EQ(box.text(), places.root() + "/a/");
    EXPECT_EQ(program_settings().Covers_Path, "/kept/");
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
}

TEST_F(FrmPath, CancelLeavesTheBoxAndAMissingFolderTouchesNoSetting) {
    ASSERT_TRUE(QDir().mkpath(places.root() + "/a"));
    program_settings().Covers_Path = "/kept/";
    // The chooser can only open at the existing parent of this folder, and cancelling must keep
    // the typed text rather than replace it with that parent.
    const QString typed = places.root() + "/a/not there/";
    QLineEdit box(typed);
    frm_path chooser(&box, nullptr);
    EXPECT_EQ(chooser.current_folder(), places.root() + "/a");
    chooser.cmd_cancel->click();
    EXPECT_EQ(box.text(), typed);
    EXPECT_EQ(program_settings().Covers_Path, "/kept/");
}

TEST_F(FrmPath, AnEmptyBoxOpensAtTheProgramsCoversFolder) {
    ASSERT_TRUE(QDir().mkpath(places.program_dir() + "/Covers"));
    QLineEdit box;
    frm_path chooser(&box, nullptr);
    EXPECT_EQ(chooser.current_folder(), places.program_dir() + "/Covers");
}

TEST_F(FrmPath, BrowseInThePreferencesFillsItsBox) {
    ASSERT_TRUE(QDir().mkpath(places.root() + "/picked"));
    program_settings().Alternate_Path = true;
    program_settings().Covers_Path = places.root() + "/picked/";
    frm_options dialog(window.get());
    QString seen;
    // The click on the browse button does not return until the modal chooser closes, so the steps
    // that drive the chooser are queued first and run inside its event loop.
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<frm_path*>(QApplication::activeModalWidget());
        // With no chooser open, seen stays empty and the comparison after the click fails, instead
        // of a null pointer being used.
        if (!chooser) return;
        seen = chooser->current_folder();
        chooser->show_folder(places.root());
        chooser->cmd_set->click();
    });
    dialog.show();
    dialog.cmd_broswe->click();
    EXPECT_EQ(seen, places.root() + "/picked");
    EXPECT_EQ(dialog.txt_coverpath->text(), places.root() + "/");
    EXPECT_EQ(program_settings().Covers_Path, places.root() + "/picked/") << "only Save stores it";
    dialog.cmd_close->click();
}

TEST_F(FrmPath, TheChooserForTheEye) {
    ASSERT_TRUE(QDir().mkpath(places.program_dir() + "/Covers/DVD-MOVIE"));
    for (const char* lang : {"English", "Deutsch"}) {
        use_language(lang);
        QLineEdit box(places.program_dir() + "/Covers/");
        frm_path chooser(&box, nullptr);
        chooser.show();
        testing_support::keep_screenshot(&chooser, QStringLiteral("frm_path_%1").arg(lang));
    }
}
