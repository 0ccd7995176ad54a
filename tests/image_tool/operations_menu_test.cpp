/*
 * Runs the image tool's menu operations through their parameter dialogs and checks the picture,
 * the undo steps and the messages that result. The central helper schedules a callback, triggers
 * the menu item, and lets the callback fill in the open dialog and click OK or Cancel. Test
 * pictures carry their own coordinates as colours, so a pixel found after an operation tells where
 * it came from. Where a message is expected, its answer is queued before the command starts.
 */
#include "image_fixture.h"
#include "image_tool/frm_dialog.h"
#include "image_tool/image_operations.h"
#include "image_tool/mod_imgtool.h"
#include "support/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using platform::ImageType;

namespace {

// Red holds the column and green the row, so QColor(0, 0, 77) marks the old top left corner. The
// values repeat every 256 pixels: column 256 looks like column 0.
QImage coordinate_picture(int w, int h) {
    QImage picture(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.setPixelColor(x, y, QColor(x % 256, y % 256, 77));
    return picture;
}

// In the dialogs an index names a row, whatever kind of control stands there: resize has text
// boxes at 0 and 1, a list at 2 and a check box at 3.
class Operations : public ImageTool {
protected:
    void load(int w, int h) {
        // Loading with no_undo leaves the undo list empty, so the counts in the tests are those of
        // the operation alone.
        window->document.load(coordinate_picture(w, h), platform::no_undo, QStringLiteral("Load"), QStringLiteral("/p.png"),
                              ImageType::png);
    }
    // Runs a menu command whose dialog `fill` sets up and then leaves by OK or Cancel.
    void run(QAction* item, std::function<void(frm_dialog&)> fill, bool ok = true) {
        bool shown = false;
        // The command waits inside trigger() until its dialog closes, so the callback is queued
        // beforehand and runs from the dialog's own event loop. The reference to `shown` holds
        // because trigger() returns only afterwards.
        QTimer::singleShot(0, window, [this, fill, ok, &shown] {
            ASSERT_TRUE(window->frmDlg);
            shown = true;
            fill(*window->frmDlg);
            (ok ? window->frmDlg->cmdOK : window->frmDlg->cmdCancel)->click();
        });
        item->trigger();
        // Catches a command that never opened its dialog; the checks inside the callback would
        // otherwise be skipped unnoticed.
        EXPECT_TRUE(shown);
        EXPECT_FALSE(window->frmDlg) << "unloaded after the operation";
    }
};

}  // namespace

TEST_F(Operations, BorderThicknessIsWorkedOutBeforeRounding) {
    load(100, 80);
    run(window->mnu_addborder, [](frm_dialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Add Border"));
        EXPECT_EQ(d.txtText[0]->text(), QStringLiteral("1"));
        EXPECT_EQ(d.txtText[2]->text(), QStringLiteral("255"));
        d.txtText[0]->setText(QStringLiteral("1.5"));
        // Red is the lowest byte of a colour value, so 255 is pure red.
        frm_dialog::set_colour_value(d.cmdColor[1], 255);
    });
    // 100 + 2 * 1.5 = 103 and 80 + 3 = 83. Rounding the thickness to 2 first would give 104 x 84.
    // The old picture's offset is rounded by itself, from 1.5 to 2.
    EXPECT_EQ(window->document.picture().size(), QSize(103, 83));
    EXPECT_EQ(window->document.picture().pixelColor(1, 1), QColor(255, 0, 0));
    EXPECT_EQ(window->document.picture().pixelColor(2, 2), QColor(0, 0, 77)) << "the old corner at offset 2";
    EXPECT_EQ(window->document.undo_count(), 1);
}

TEST_F(Operations, ResizeCanvasTakesItsSizeOffsetsAndColour) {
    load(10, 10);
    run(window->mnu_resize_canvas, [](frm_dialog& d) {
        EXPECT_EQ(d.txtText[0]->text(), QStringLiteral("10"));
        EXPECT_EQ(d.txtText[1]->text(), QStringLiteral("10"));
        // Only the leading number counts, so "12px" is read as 12.
        d.txtText[0]->setText(QStringLiteral("12px"));
        d.txtText[1]->setText(QStringLiteral("14"));
        d.txtText[2]->setText(QStringLiteral("2"));
        d.txtText[3]->setText(QStringLiteral("4"));
        frm_dialog::set_colour_value(d.cmdColor[4], 16777215);
    });
    EXPECT_EQ(window->document.picture().size(), QSize(12, 14));
    // The old corner lands at the offsets, column 2 and row 4. Since 2 + 10 = 12 and 4 + 10 = 14,
    // the old picture ends at the right and bottom edges, and the new colour shows above and to
    // the left of it.
    EXPECT_EQ(window->document.picture().pixelColor(2, 4), QColor(0, 0, 77));
    EXPECT_EQ(window->document.picture().pixelColor(0, 0), QColor(255, 255, 255));
}

TEST_F(Operations, ResizePreselectsDecimateAndKeepsTheAspectRatio) {
    load(640, 480);
    run(window->mnu_resize, [](frm_dialog& d) {
        EXPECT_EQ(d.cmbCombo[2]->currentText(), QStringLiteral("Decimate"));
        EXPECT_EQ(d.cmbCombo[2]->count(), 22);
        EXPECT_TRUE(d.chkCheck[3]->isChecked());
        // The height follows as width * 480 / 640: 101 gives 75.75, rounded to 76, and text that
        // is no number counts as 0.
        const std::vector<std::pair<QString, QString>> widths = {{"100", "75"}, {"101", "76"}, {"abc", "0"}, {"320", "240"}};
        for (const auto& [width, height] : widths) {
            d.txtText[0]->setText(width);
            EXPECT_EQ(d.txtText[1]->text(), height) << width.toStdString();
        }
        // 120 * 640 / 480 = 160. Each box updates the other, so the change must not travel back
        // from the width and start a loop.
        d.txtText[1]->setText(QStringLiteral("120"));
        EXPECT_EQ(d.txtText[0]->text(), QStringLiteral("160")) << "the height leads the width, once";
        d.cmbCombo[2]->setCurrentIndex(15);
    });
    EXPECT_EQ(window->document.picture().size(), QSize(160, 120));
    EXPECT_EQ(window->document.undo_name(0), QStringLiteral("Resample"));
}

TEST_F(Operations, KeepAspectRatioRoundsHalvesToEvenAndOnlyWhenTicked) {
    load(10, 5);
    run(window->mnu_resize, [](frm_dialog& d) {
        // The ratio is one half: 3 gives 1.5 and becomes 2, 5 gives 2.5 and also becomes 2, 7
        // gives 3.5 and becomes 4. Rounding halves up would turn 2.5 into 3.
        const std::vector<std::pair<QString, QString>> widths = {{"3", "2"}, {"5", "2"}, {"7", "4"}};
        for (const auto& [width, height] : widths) {
            d.txtText[0]->setText(width);
            EXPECT_EQ(d.txtText[1]->text(), height) << width.toStdString();
        }
        d.chkCheck[3]->setChecked(false);
        d.txtText[0]->setText(QStringLiteral("9"));
        EXPECT_EQ(d.txtText[1]->text(), QStringLiteral("4"));
    }, false);
    EXPECT_EQ(window->document.picture().size(), QSize(10, 5)) << "cancelled";
    EXPECT_EQ(window->document.undo_count(), 0);
}

TEST_F(Operations, RotateByNinetyIsExact) {
    load(3, 2);
    const QImage before = window->document.picture();
    run(window->mnu_rotate, [](frm_dialog& d) { EXPECT_EQ(d.txtText[0]->text(), QStringLiteral("90")); });
    ASSERT_EQ(window->document.picture().size(), QSize(2, 3));
    // The old top left pixel ends up at the top right, so a positive angle turns clockwise.
    EXPECT_EQ(window->document.picture().pixelColor(1, 0), before.pixelColor(0, 0));
}

TEST_F(Operations, RefusedSizesAreReportedAndThePictureStays) {
    load(20, 10);
    // Zero, a huge area, a negative side and a number beyond any integer range each have to be
    // refused.
    const std::vector<std::pair<QString, QString>> sizes = {{"0", "0"}, {"100000", "100000"}, {"-5", "3"}, {"1e99", "1"}};
    for (const auto& [w, h] : sizes) {
        // Drops the previous round's questions and answers, so the message checked below belongs
        // to this size.
        dialogs.script.clear();
        dialogs.script.answer_message(platform::Answer::ok);
        // Copied: clang before 16 cannot capture a structured binding.
        run(window->mnu_resize_canvas, [width = w, height = h](frm_dialog& d) {
            d.txtText[0]->setText(width);
            d.txtText[1]->setText(height);
        });
        EXPECT_FALSE(error_text().isEmpty()) << w.toStdString();
        EXPECT_EQ(window->document.picture().size(), QSize(20, 10));
    }
    EXPECT_EQ(window->document.undo_count(), 0);
}

TEST_F(Operations, NewImageAsksAboutChangesFirstAndMakesThePicture) {
    load(20, 10);
    // Gives the document an unsaved change; that is what makes New ask first.
    window->document.draw_shape(platform::ImageDocument::Shape::line, {QPointF(0, 0), QPointF(5, 5)},
                                window->document.picture_drawing());
    dialogs.script.answer_message(platform::Answer::cancel);
    window->mnu_new->trigger();
    // Cancel ends the command before its parameter dialog is made.
    EXPECT_FALSE(window->frmDlg);
    EXPECT_EQ(window->document.picture().size(), QSize(20, 10));

    // Answers are used in order: No discards the changes and lets the dialog open, OK then closes
    // the error message.
    dialogs.script.answer_message(platform::Answer::no);
    dialogs.script.answer_message(platform::Answer::ok);
    run(window->mnu_new, [](frm_dialog& d) {
        EXPECT_EQ(d.cmbCombo[4]->currentText(), QStringLiteral("32-bit RGB w/ Alpha"));
        EXPECT_EQ(frm_dialog::colour_value(d.cmdColor[2]), 16777215);
        d.txtText[0]->setText(QStringLiteral("64"));
        d.txtText[1]->setText(QStringLiteral("32"));
        // The largest alpha is 255. The refusal comes after OK, and the old picture must survive
        // it.
        d.txtText[3]->setText(QStringLiteral("300"));
    });
    EXPECT_EQ(window->document.picture().size(), QSize(20, 10)) << "an alpha of 300 does not fit a byte";
    EXPECT_TRUE(error_text().contains(QStringLiteral("Overflow")));
}

TEST_F(Operations, SaveSettingsShowTheCurrentValuesAndRefuseBadOnes) {
    load(4, 4);
    platform::SaveSettings s;
    s.jpeg_quality = 66;
    // Compression 6 appears as LZW in the list, and choosing index 4 further down stores 4.
    s.tiff_compression = 6;
    s.bmp_rle = true;
    ASSERT_TRUE(window->document.set_save_settings(s));
    run(window->mnu_settings, [](frm_dialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Image Save Settings"));
        EXPECT_EQ(d.txtText[0]->text(), QStringLiteral("66"));
        EXPECT_EQ(d.cmbCombo[3]->currentText(), QStringLiteral("LZW"));
        EXPECT_TRUE(d.chkCheck[4]->isChecked());
        d.txtText[0]->setText(QStringLiteral("90"));
        d.chkCheck[2]->setChecked(true);
        d.cmbCombo[3]->setCurrentIndex(4);
    });
    EXPECT_EQ(window->document.save_settings().jpeg_quality, 90);
    EXPECT_TRUE(window->document.save_settings().jpeg_progressive);
    EXPECT_EQ(window->document.save_settings().tiff_compression, 4);

    dialogs.script.answer_message(platform::Answer::ok);
    // A quality of 500 is refused as a whole, and the 90 stored by the first run remains.
    run(window->mnu_settings, [](frm_dialog& d) { d.txtText[0]->setText(QStringLiteral("500")); });
    EXPECT_EQ(window->document.save_settings().jpeg_quality, 90);
    EXPECT_FALSE(error_text().isEmpty());
}

TEST_F(Operations, CropNeedsASelectionAndLeavesNone) {
    // With a made-up text for 3701, the check shows which message was fetched, independent of the
    // shipped wording.
    places.write(QStringLiteral("program/language.dat"), "[English]\r\n3701=T3701\r\n");
    load(10, 8);
    dialogs.script.answer_message(platform::Answer::ok);
    window->mnu_crop_selection->trigger();
    // Without a selection the command only informs the user; with one it crops without asking.
    ASSERT_EQ(dialogs.script.questions().size(), 1u);
    EXPECT_EQ(dialogs.script.questions()[0].text, QStringLiteral("T3701"));
    EXPECT_EQ(dialogs.script.questions()[0].icon, platform::Icon::information);
    window->document.set_selection(QRect(1, 1, 3, 2));
    window->mnu_crop_selection->trigger();
    EXPECT_EQ(window->document.picture().size(), QSize(3, 2));
    EXPECT_TRUE(window->document.selection().isEmpty());
}

// Pictures of each parameter dialog; the captions are the program's own, so
// German shows them too.
TEST_F(Operations, EachDialogIsKeptForALook) {
    load(320, 200);
    for (const auto& [language, op] : std::vector<std::pair<QString, ImageOperation>>{
             {"English", ImageOperation::add_border},     {"English", ImageOperation::resize_canvas},
             {"English", ImageOperation::resize},         {"English", ImageOperation::rotate},
             {"English", ImageOperation::image_save_settings}, {"Deutsch", ImageOperation::new_image},
             {"Deutsch", ImageOperation::resize}}) {
        // Built directly and shown without waiting, so no menu command or queued callback is
        // needed.
        frm_dialog d(window);
        d.setWindowTitle(operation_caption(op));
        ASSERT_TRUE(add_operation_rows(d, op, window->document, nullptr));
        d.show();
        testing_support::keep_screenshot(&d, QStringLiteral("param_dialog_") + operation_caption(op).remove(' ') +
                                                 QStringLiteral("_") + language);
        // Every caption fits left of its input.
        for (int row = 0; row < d.ControlCount; ++row) {
            QLabel* label = d.lblLabel[row];
            // Labels of unused rows stay hidden and have no width worth checking. isVisible() is
            // true only once the dialog itself is shown.
            if (!label->isVisible()) continue;
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
    }
}
