/*
 * Drives the image tool window from opening a picture to saving, exporting and printing it. The
 * fixture supplies the window, temporary places and scripted dialogs; answers must be queued
 * before the action that asks for them, and the list of questions shows afterwards what was asked.
 * Several tests replace the fixture's window, because place and captions are taken up when a
 * window is made. Settings, cover, language and log are program-wide state, which tests set before
 * an action and inspect after it.
 */
#include "image_fixture.h"
#include "image_tool/mod_imgtool.h"
#include "common/mod_reg.h"
#include "platform/image_tool_service.h"
#include "platform/names.h"
#include "platform/paths.h"
#include "print/mod_print.h"
#include "support/message_box_shot.h"
#include "support/screenshot.h"
#include "support/print_world.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

using namespace tarvex;
using namespace print_testing;
using platform::Answer;
using platform::ImageType;


TEST(ImageToolTables, FilterIndexesExtensionsAndTypeCodes) {
    const std::vector<std::tuple<int, QString, ImageType>> table = {
        {1, "jpg", ImageType::jpeg}, {2, "png", ImageType::png},  {3, "psd", ImageType::psd},
        {4, "tif", ImageType::tiff}, {5, "pcx", ImageType::pcx},  {6, "tga", ImageType::tga},
        {7, "wbmp", ImageType::wbmp}, {8, "bmp", ImageType::bmp}, {9, "wmf", ImageType::wmf},
        {10, "emf", ImageType::emf}, {0, "", ImageType::other},   {11, "", ImageType::other},
    };
    // 0 and 11 lie just outside the ten types and give an empty extension and the type other, not
    // an error.
    for (const auto& [index, extension, type] : table) {
        EXPECT_EQ(ext_for_filter_index(index).extension, extension) << index;
        EXPECT_EQ(ext_for_filter_index(index).type, type) << index;
        // Two indexes lead to other, so the way back can't be checked by row; it is checked once
        // below and gives 0.
        if (type != ImageType::other) {
            EXPECT_EQ(filter_index_for_type(type), index);
        }
    }
    EXPECT_EQ(filter_index_for_type(ImageType::other), 0);
}

TEST(ImageToolTables, StatusLineAndPercent) {
    // X and Y take five places each and the colour parts four, counting the space behind the
    // number, so the text doesn't jump as the pointer moves.
    EXPECT_EQ(status_line({5, 12, 0, 255, 0, 7, 255, 32}),
              QStringLiteral("X:5    Y:12   Pal:0   R:255 G:0   B:7   A:255 ColorDepth: 32bpp"));
    // A five-digit value fills its column, and a space must still part it from the next label.
    EXPECT_TRUE(status_line({12345, 0, 0, 0, 0, 0, 0, 24}).startsWith(QStringLiteral("X:12345 Y:0   ")));
    // Exact halves go to the even number: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives
    // 38, and 1 of 200 is 0.5 and gives 0. A total of zero or less gives no percentage, which also
    // avoids a division by zero.
    const std::vector<std::tuple<qint64, qint64, std::optional<int>>> percents = {
        {1, 8, 12}, {3, 8, 38}, {1, 200, 0}, {5, 0, std::nullopt}, {5, -1, std::nullopt}, {8, 8, 100}};
    for (const auto& [read, total, expected] : percents) EXPECT_EQ(download_percent(read, total), expected);
}

TEST_F(ImageTool, LoadsWithItsCaptionsPlaceAndLists) {
    EXPECT_EQ(window->cmbZoom->currentText(), QStringLiteral("100%"));
    EXPECT_EQ(window->cmbMouseTool->currentText(), QStringLiteral("Select"));
    EXPECT_EQ(window->ImgX->mouse_tool(), platform::MouseTool::select);
    EXPECT_EQ(window->cmbZoomStyle->currentText(), QStringLiteral("None"));
    // No picture is loaded yet, so whatever works on one is off, while New remains available.
    for (QMenu* m : {window->mnu_edit, window->mnu_image, window->mnu_Draw}) EXPECT_FALSE(m->menuAction()->isEnabled());
    EXPECT_FALSE(window->mnu_export->isEnabled());
    EXPECT_FALSE(window->mnu_floodfill->isVisible());
    EXPECT_TRUE(window->mnu_new->isEnabled());
    EXPECT_FALSE(window->mnu_floodfill->isEnabled()) << "no fill behind it";
    EXPECT_EQ(window->lblStatus->text(), QStringLiteral("Status"));
}

TEST_F(ImageTool, ThePlaceIsStoredAndReadBack) {
    window->move(0, 0);
    window->show();
    window->move(45, 30);
    ASSERT_TRUE(window->close());
    const auto read = [](const char* name) {
        return common::reg_text(common::reg_get_setting(common::HKEY_CURRENT_USER, platform::names::program_key,
                                                        QLatin1String(name)));
    };
    // Closing is what writes the place, so the value is looked up only after close() has
    // succeeded.
    EXPECT_FALSE(read("frm_imgtool_top").isEmpty());
    EXPECT_EQ(host.active_dialog, QString());
    // Both coordinates are made negative, as if the window had been left beyond the top left
    // corner.
    common::reg_save_setting(common::HKEY_CURRENT_USER, platform::names::program_key, QStringLiteral("frm_imgtool_top"),
                             QStringLiteral("-300"), common::REG_SZ);
    common::reg_save_setting(common::HKEY_CURRENT_USER, platform::names::program_key, QStringLiteral("frm_imgtool_left"),
                             QStringLiteral("-300"), common::REG_SZ);
    // The place is read while a window is made, so it takes a new one to see the changed values;
    // each -300 becomes 0.
    window = new frm_imgtool();
    EXPECT_EQ(window->pos(), QPoint(0, 0));
}

TEST_F(ImageTool, OpenIsOneUndoStepAndABadFileKeepsThePicture) {
    const QString good = file(QStringLiteral("red.png"), png_bytes(Qt::red));
    open(good);
    ASSERT_FALSE(window->document.empty());
    // Loading counts as an undo step itself, so a fresh picture has one step and not none.
    EXPECT_EQ(window->document.undo_count(), 1);
    EXPECT_EQ(window->document.undo_name(0), QStringLiteral("Load ") + good);
    EXPECT_EQ(window->document.type(), ImageType::png);
    EXPECT_TRUE(window->mnu_image->menuAction()->isEnabled());
    // Right after loading, the line describes the pixel at 0, 0, before any pointer movement.
    EXPECT_TRUE(window->lblStatus->text().startsWith(QStringLiteral("X:0    Y:0    Pal:0   R:255 G:0   B:0   A:255")))
        << window->lblStatus->text().toStdString();

    // Twenty bytes keep the 8-byte PNG signature but end inside the first chunk, so the file looks
    // like a PNG and still can't be decoded.
    const QString broken = file(QStringLiteral("broken.png"), png_bytes(Qt::blue).left(20));
    dialogs.script.answer_open({broken});
    // This answers the error box that the failed load brings up.
    dialogs.script.answer_message(Answer::ok);
    window->mnu_open->trigger();
    EXPECT_TRUE(error_text().startsWith(QStringLiteral("Error: "))) << error_text().toStdString();
    EXPECT_TRUE(error_text().endsWith(QStringLiteral("\nSource: Open")));
    // The file must be decoded before the document is touched, or the failure would cost the user
    // the picture and its undo steps.
    EXPECT_EQ(window->document.file_name(), good);
    EXPECT_EQ(window->document.undo_count(), 1);

    // An empty list is a cancelled dialog. No message answer is queued, as cancelling is no error.
    dialogs.script.answer_open({});
    window->mnu_open->trigger();
    EXPECT_EQ(window->document.file_name(), good) << "a cancelled dialog keeps the picture";
}

// The colour under the pointer shows in its box whatever the skin; undoing the
// load leaves no picture, and its redo stays in reach through the Edit menu.
TEST_F(ImageTool, TheColourBoxShowsThePixelAndTheLoadCanBeRedone) {
    window->setStyleSheet(QStringLiteral("QLabel { background: transparent; }"));  // as every skin has it
    open(file(QStringLiteral("red.png"), png_bytes(Qt::red)));
    ASSERT_FALSE(window->picPixelColor->pixmap().isNull());
    // The colour is looked for in the label's pixmap, which a transparent background from a style
    // sheet doesn't hide.
    EXPECT_EQ(window->picPixelColor->pixmap().toImage().pixelColor(2, 2), QColor(Qt::red));
    ASSERT_TRUE(window->document.undo(1));
    EXPECT_TRUE(window->document.empty());
    // The Image menu follows the picture, but Edit must stay on while there is something to redo,
    // or the load couldn't be brought back.
    EXPECT_FALSE(window->mnu_image->menuAction()->isEnabled());
    ASSERT_TRUE(window->mnu_edit->menuAction()->isEnabled());
    // Runs before the redo entries are read; the undone load should be the one entry.
    window->mnu_unredo_click();
    const QList<QAction*> redo = window->mnuEditRedo->actions();
    ASSERT_EQ(redo.size(), 1);
    redo[0]->trigger();
    EXPECT_FALSE(window->document.empty());
    EXPECT_TRUE(window->mnu_image->menuAction()->isEnabled());
}

TEST_F(ImageTool, SaveAsWritesEachTypeAndPreselectsTheCurrentOne) {
    open(file(QStringLiteral("red.png"), png_bytes(Qt::red)));
    for (int index = 1; index <= 10; ++index) {
        const FilterType chosen = ext_for_filter_index(index);
        SCOPED_TRACE(chosen.extension.toStdString());
        // The name has no extension, so the one expected on the written file must come from the
        // chosen filter index.
        const QString target = places.root() + QStringLiteral("/out/picture") + QString::number(index);
        // The folder is made here because saving into a missing one fails.
        QDir().mkpath(places.root() + QStringLiteral("/out"));
        // Marks where this save's question will stand in the list, which grows through the whole
        // test.
        const int before = int(dialogs.script.questions().size());
        dialogs.script.answer_save(target, index);
        ASSERT_TRUE(window->save_image_as());
        const auto& asked = dialogs.script.questions()[size_t(before)];
        EXPECT_EQ(asked.text, QString::fromLatin1(image_save_filter));
        const QString written = target + QLatin1Char('.') + chosen.extension;
        EXPECT_EQ(window->document.file_name(), written);
        EXPECT_EQ(window->document.type(), chosen.type);
        // The file is read back from disk, so a right name with the wrong contents would show.
        const auto decoded = platform::ImageCodec::load_file(written);
        EXPECT_TRUE(decoded.ok()) << decoded.error.toStdString();
        EXPECT_EQ(decoded.type, chosen.type);
        // The first round has no earlier save in this loop to compare with.
        if (index > 1) {
            EXPECT_EQ(asked.filter_index, index - 1) << "the type of the last save is preselected";
        }
    }
    // Save writes the same file again without asking.
    const size_t asked = dialogs.script.questions().size();
    // No answer is queued: the document already has a file name and type from the last Save As.
    EXPECT_TRUE(window->save_image());
    EXPECT_EQ(dialogs.script.questions().size(), asked);
    // The open list keeps its own entry: entry 10 of the save list is no entry
    // of the open list's, and 8 would show PCX files only.
    open(file(QStringLiteral("blue.png"), png_bytes(Qt::blue)));
    ASSERT_EQ(dialogs.script.questions().size(), asked + 1);
    EXPECT_EQ(dialogs.script.questions()[asked].filter_index, 1);
}

TEST_F(ImageTool, SaveOfANewPictureAsksForANameAndFailuresAreReported) {
    // This picture came from no file, so Save has no name to write to and must ask for one.
    window->document.load(solid_picture(Qt::green, 5, 5), QString(), QStringLiteral("Acquire"));
    // An empty name cancels the dialog; Save then returns false and the picture stays, with no
    // error box.
    dialogs.script.answer_save(QString());
    EXPECT_FALSE(window->save_image());
    EXPECT_EQ(dialogs.script.questions().back().kind, platform::DialogKind::save_file);
    EXPECT_FALSE(window->document.empty());

    // The folder doesn't exist, so the dialog is answered but the writing fails; the message
    // answer below is for the error box.
    dialogs.script.answer_save(places.root() + QStringLiteral("/no/such/folder/p.png"), 2);
    dialogs.script.answer_message(Answer::ok);
    EXPECT_FALSE(window->save_image());
    EXPECT_TRUE(error_text().endsWith(QStringLiteral("Source: Save As"))) << error_text().toStdString();
    // A failed save must leave the changed mark on, or closing would drop the picture without a
    // question.
    EXPECT_TRUE(window->document.modified());
}

TEST_F(ImageTool, ClosingAChangedPictureAsks) {
    struct Case {
        bool changed;
        std::vector<std::pair<Answer, QString>> answers;  // message answer, then a save name ("" cancels)
        bool closes;
        bool saved;
    };
    // Each row lists the answers in the order they are asked for. Only Yes leads on to a Save As,
    // because the save is refused or completed before the window may close.
    const std::vector<Case> cases = {
        {false, {}, true, false},
        {true, {{Answer::no, {}}}, true, false},
        {true, {{Answer::cancel, {}}}, false, false},
        {true, {{Answer::yes, "saved"}}, true, true},
        {true, {{Answer::yes, ""}}, false, false},  // Save As cancelled: the picture stays
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        // A row whose close was refused leaves a window behind. Where the window has already gone,
        // the pointer is null and the delete does nothing.
        delete window.data();
        window = new frm_imgtool();
        window->show();
        open(file(QStringLiteral("p%1.png").arg(n), png_bytes(Qt::red)));
        // Changing the mode is enough to mark the picture as changed.
        if (c.changed) window->document.convert_mode(6);
        const size_t before = dialogs.script.questions().size();
        const QString target = places.root() + QStringLiteral("/saved%1.png").arg(n);
        for (const auto& [answer, name] : c.answers) {
            dialogs.script.answer_message(answer);
            // Index 2 is PNG, in line with the target's extension.
            if (answer == Answer::yes) dialogs.script.answer_save(name.isEmpty() ? QString() : target, 2);
        }
        EXPECT_EQ(window->close(), c.closes);
        if (c.changed) {
            ASSERT_GT(dialogs.script.questions().size(), before);
            // The question about saving has to come first, ahead of any Save As dialog.
            const auto& q = dialogs.script.questions()[before];
            EXPECT_EQ(q.buttons, platform::Buttons::yes_no_cancel);
            EXPECT_TRUE(q.text.endsWith(QStringLiteral(" has changed.\n\nWould you like to save it?")));
        } else {
            EXPECT_EQ(dialogs.script.questions().size(), before);
        }
        EXPECT_EQ(QFile::exists(target), c.saved);
        // No answer may be left over: that would mean a dialog the row expects never came up, and
        // the answer would go to the next row.
        EXPECT_EQ(dialogs.script.pending(), 0u);
        ++n;
    }
    // A picture that came from no file is named as such.
    QImage pasted(8, 8, QImage::Format_RGB32);
    pasted.fill(Qt::blue);
    // The last row refused to close, so its window is still there to take this picture.
    window->document.load(pasted, QString(), QStringLiteral("Paste"));
    const size_t before = dialogs.script.questions().size();
    dialogs.script.answer_message(Answer::cancel);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(dialogs.script.questions().size(), before + 1);
    // Without a file name the text still needs a subject, so it falls back to "The picture".
    EXPECT_EQ(dialogs.script.questions()[before].text, "The picture has changed.\n\nWould you like to save it?");
}

TEST_F(ImageTool, ExportPutsThePictureIntoTheCoverAndItPrints) {
    // The cover type decides which picture slot is filled; for this one it is img_full, checked
    // below.
    program_settings().Mode = QStringLiteral("DVD Full Cover");
    window->show();
    open(file(QStringLiteral("cover.png"), png_bytes(QColor(10, 200, 30), {60, 40})));
    window->document.convert_mode(6);  // changed, yet the export closes without asking
    window->mnu_export->trigger();
    const QString temp = places.program_dir() + QStringLiteral("/temp.jpg");
    ASSERT_TRUE(QFile::exists(temp));
    // JPEG data starts with these two bytes, so the PNG was encoded anew and not just copied under
    // another name.
    EXPECT_TRUE(testing_support::read_all(temp).startsWith("\xFF\xD8"));
    EXPECT_EQ(cover_state().picture_path_1, temp);
    // The cover holds the picture itself at its full 60 x 40, not merely the path.
    EXPECT_EQ(cover_state().pictures.img_full.size(), QSize(60, 40));
    // The cover and the log name the picture the user chose, not the export file.
    EXPECT_EQ(cover_state().cover_title, "cover.png");
    EXPECT_EQ(log_state().rows.back().message, get_text(1075) + QStringLiteral(" \"cover.png\""));
    EXPECT_TRUE(window.isNull() || !window->isVisible()) << "the tool closes";
    EXPECT_EQ(error_text(), QString());
    // Printing right after the export shows that the picture reaches the page without any further
    // step.
    ASSERT_EQ(print_cover(), PrintOutcome::printed);
    EXPECT_GE(recorder.last->calls_named("PaintPicture").size(), 1u);
}

// The DVD text cover takes no picture: the user reads that, by the cover
// type's name, not that the picture could not be loaded; the picture stays in
// the tool.
TEST_F(ImageTool, ExportIntoACoverTypeWithoutPicturesSaysSo) {
    // QFile::copy() doesn't overwrite, so an existing language file has to go first.
    QFile::remove(places.program_dir() + QStringLiteral("/language.dat"));
    ASSERT_TRUE(QFile::copy(testing_support::source_dir() + QStringLiteral("/data/language.dat"),
                            places.program_dir() + QStringLiteral("/language.dat")));
    program_settings().Mode = QStringLiteral("DVD Text Cover");
    cover_state().image_class = picture_class::text_cover;
    window->show();
    open(file(QStringLiteral("cover.png"), png_bytes(QColor(10, 200, 30), {60, 40})));
    for (const QString language : {"English", "Deutsch"}) {
        SCOPED_TRACE(language.toStdString());
        language_state().current_language = language;
        // Drops the questions of the previous language, so that entry 0 is this round's message.
        dialogs.script.clear();
        dialogs.script.answer_message(Answer::ok);
        window->mnu_export->trigger();
        // Built after the language is set, since get_text() answers in the current one; text 213
        // is the cover type's name put into the message.
        const QString why = get_text(30721).arg(get_text(213));
        // The second half matters: every string contains the empty one, so a missing name would
        // pass the first check.
        EXPECT_TRUE(why.contains(get_text(213)) && get_text(213) != QString()) << why.toStdString();
        ASSERT_EQ(dialogs.script.questions().size(), 1u);
        EXPECT_EQ(dialogs.script.questions()[0].text, why);
        EXPECT_EQ(log_state().rows.back().message, get_text(1077) + QStringLiteral(" \"cover.png\": ") + why);
        // Neither the picture nor its path may reach the cover, or it would hold a picture its
        // type can't show.
        EXPECT_FALSE(cover_state().picture_loaded);
        EXPECT_TRUE(cover_state().picture_path_1.isEmpty());
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible()) << "the picture stays in the tool";
        EXPECT_FALSE(window->document.empty());

        // As the user sees it.
        const QString seen = testing_support::shoot_message_box(QStringLiteral("export_no_picture_") + language,
                                                                [&] { window->mnu_export->trigger(); });
        EXPECT_EQ(seen, why);
    }
    // The language is shared by the whole program, so it is set back for whatever runs next.
    language_state().current_language = QStringLiteral("English");
}

TEST_F(ImageTool, AFailedExportLeavesTheCoverAndTheToolAsTheyWere) {
    // temp.jpg cannot be replaced: a folder of that name stands in the way.
    const QString temp = places.program_dir() + QStringLiteral("/temp.jpg");
    ASSERT_TRUE(QDir().mkpath(temp));
    window->show();
    open(file(QStringLiteral("cover.png"), png_bytes(Qt::red)));
    dialogs.script.answer_message(Answer::ok);
    window->mnu_export->trigger();
    EXPECT_TRUE(error_text().endsWith(QStringLiteral("Source: Export"))) << error_text().toStdString();
    // The export must write its file before it changes the cover; otherwise the cover would now
    // name a picture that was never written.
    EXPECT_TRUE(cover_state().picture_path_1.isEmpty());
    EXPECT_TRUE(cover_state().pictures.img_full.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->document.empty());
}

// With TARVEX_SCREENSHOT_DIR set (under xvfb-run), pictures of the window in
// English and German are kept for a look.
TEST_F(ImageTool, TheWindowShowsTheShippedTexts) {
    QFile::remove(places.program_dir() + QStringLiteral("/language.dat"));
    ASSERT_TRUE(QFile::copy(testing_support::source_dir() + QStringLiteral("/data/language.dat"),
                            places.program_dir() + QStringLiteral("/language.dat")));
    for (const auto& [language, caption, file_menu] :
         std::vector<std::tuple<QString, QString, QString>>{{"English", "Cover Tool", "&File"},
                                                            {"Deutsch", "Cover-Werkzeug", "&Datei"}}) {
        // Has to come before the window is made, because the captions are taken from the language
        // current at that time.
        language_state().current_language = language;
        delete window.data();
        window = new frm_imgtool();
        EXPECT_EQ(window->windowTitle(), caption);
        EXPECT_EQ(window->mnu_file->title(), file_menu);
        window->document.load(solid_picture(QColor(200, 60, 40), 300, 200),
                              QString(), QStringLiteral("Load"), QStringLiteral("/p.png"), ImageType::png);
        window->show();
        testing_support::keep_screenshot(window, QStringLiteral("image_tool_") + language);
        const QString folder = qEnvironmentVariable("TARVEX_SCREENSHOT_DIR");
        // The caption checks above run either way; just the menu picture needs the folder.
        if (folder.isEmpty()) continue;
        // The File menu open, to see its captions.
        window->mnu_file->popup(window->mapToGlobal(QPoint(0, 0)));
        // Lets the menu be shown and painted before it is grabbed.
        QCoreApplication::processEvents();
        window->mnu_file->grab().save(folder + QStringLiteral("/image_tool_file_menu_") + language + QStringLiteral(".png"));
        window->mnu_file->hide();
    }
}

TEST_F(ImageTool, TheCoverToolCommandShowsOneSkinnedWindowAndLogsIt) {
    // With the fixture's window gone, the command has to make one itself.
    delete window.data();
    platform::show_image_tool();
    frm_imgtool* shown = image_tool_window();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(host.skinned, 1);
    EXPECT_TRUE(log_lines().contains(QStringLiteral("Loaded Cover Tool")));
    platform::show_image_tool();
    // Comparing the pointers shows that the window is reused, so a picture being edited isn't left
    // behind in a second one.
    EXPECT_EQ(image_tool_window(), shown) << "a second command brings the same window forward";
    // Hands the window to the fixture's pointer, which lost its own at the start of the test.
    window = shown;
}
