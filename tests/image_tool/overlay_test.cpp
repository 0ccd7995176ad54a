/*
 * Covers the two things the image tool can place over a picture: an overlay image, dragged and
 * then merged by a double click, and text, previewed and then drawn by a dialog. The fixtures load
 * a plain green picture, so blue pixels mark the overlay and anything not green marks ink. Many
 * checks grab the viewport and compare what is on screen with what reaches the document. The text
 * fixture builds on the overlay one, and a separate test renders text straight into an image to
 * measure its alignment.
 */
#include "image_fixture.h"
#include "image_tool/frm_img_text.h"
#include "support/controls_fit.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

using platform::ImageType;
using platform::MouseTool;

namespace {

// Compared exactly with grabbed and stored pixels, so both need to survive in RGB888 unchanged.
const QColor green(0, 200, 0);
const QColor blue(0, 0, 255);

QImage filled(int w, int h, QColor colour) {
    QImage picture(w, h, QImage::Format_RGB888);
    picture.fill(colour);
    return picture;
}

// Starts each test with a shown window, a 300 x 200 green picture without an undo step, and a blue
// 20 x 10 overlay file ready to be chosen.
class Overlay : public ImageTool {
protected:
    void SetUp() override {
        ImageTool::SetUp();
        // The shipped texts, so the kept pictures show real captions.
        QFile::remove(places.program_dir() + QStringLiteral("/language.dat"));
        ASSERT_TRUE(QFile::copy(testing_support::source_dir() + QStringLiteral("/data/language.dat"),
                                places.program_dir() + QStringLiteral("/language.dat")));
        // Comes after the copy so that the captions are set with the new language file in place.
        window->form_setup();
        window->resize(640, 480);
        window->show();
        window->document.load(filled(300, 200, green), platform::no_undo, QStringLiteral("Load"),
                              QStringLiteral("/p.png"), ImageType::png);
        overlay_file = file(QStringLiteral("over.png"), picture_bytes("png", blue, {20, 10}));
    }
    // The overlay command with the file the user picks (none: Cancel).
    void choose_overlay(const QString& path, bool refused = false) {
        // The order matches the command: a message first, then the file dialog, then, for an
        // unreadable file, the error message. An empty list of files stands for Cancel.
        dialogs.script.answer_message(platform::Answer::ok);
        dialogs.script.answer_open(path.isEmpty() ? QStringList() : QStringList{path});
        if (refused) dialogs.script.answer_message(platform::Answer::ok);
        window->mnu_overlay_image->trigger();
    }
    // Takes viewport coordinates. A release reports no button as held, as a real one would.
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent event(type, at, window->ImgX->viewport()->mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(window->ImgX->viewport(), &event);
    }
    // The top-left window point where `colour` shows first.
    std::optional<QPoint> shown_at(QColor colour) {
        // Grabbing paints the viewport, overlay included, so the search sees what the user sees.
        // Rows are scanned from the top, hence the first match of an upright rectangle is its top
        // left corner. Without a match the result is empty.
        const QImage shot = window->ImgX->viewport()->grab().toImage();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == colour) return QPoint(x, y);
        return std::nullopt;
    }
    QString overlay_file;
};

}  // namespace

TEST_F(Overlay, CancelAndUnreadableFilesChangeNothing) {
    // Cancel in the file dialog: no overlay begins and the mouse tool stays as it was.
    choose_overlay(QString());
    EXPECT_FALSE(window->overlay_active());
    EXPECT_EQ(window->ImgX->mouse_tool(), MouseTool::select);
    choose_overlay(file(QStringLiteral("bad.png"), "not a picture"), true);
    EXPECT_FALSE(window->overlay_active());
    EXPECT_EQ(window->ImgX->mouse_tool(), MouseTool::select);
    EXPECT_FALSE(error_text().isEmpty());
    window->ImgX_DblClick();
    EXPECT_EQ(window->document.undo_count(), 0) << "a double click without an overlay does nothing";
}

TEST_F(Overlay, ChoosingAgainKeepsTheUsersToolAndEdgesDoNotPickItUp) {
    window->cmbMouseTool->setCurrentIndex(9);  // Rectangle
    choose_overlay(overlay_file);
    EXPECT_TRUE(window->overlay_active());
    // While an overlay is active the view's own tool is off, so a drag moves the overlay and draws
    // no rectangle.
    EXPECT_EQ(window->ImgX->mouse_tool(), MouseTool::none);
    // At this point the active tool is already none. Remembering that as the user's tool would
    // lose the rectangle, which has to return after the merge.
    choose_overlay(overlay_file);
    // A press exactly on the left or top edge, and the right button with Pan, start nothing.
    emit window->ImgX->mouse_down(Qt::LeftButton, Qt::NoModifier, 0, 5);
    emit window->ImgX->mouse_move(Qt::LeftButton, Qt::NoModifier, 50, 50);
    EXPECT_EQ(window->overlay_position(), QPoint(0, 0));
    window->ImgX->set_mouse_tool(MouseTool::pan);
    emit window->ImgX->mouse_down(Qt::RightButton, Qt::NoModifier, 5, 5);
    emit window->ImgX->mouse_move(Qt::RightButton, Qt::NoModifier, 50, 50);
    EXPECT_EQ(window->overlay_position(), QPoint(0, 0));
    // Grabbed at (5, 5) and dropped at (50, 60), the overlay moves from (0, 0) by 45 and 55.
    emit window->ImgX->mouse_down(Qt::LeftButton, Qt::NoModifier, 5, 5);
    emit window->ImgX->mouse_move(Qt::LeftButton, Qt::NoModifier, 50, 60);
    emit window->ImgX->mouse_up(Qt::LeftButton, Qt::NoModifier, 50, 60);
    EXPECT_EQ(window->overlay_position(), QPoint(45, 55));
    // The double click merges the overlay, ends it and gives the user's tool back. Column 44, just
    // left of the merged image, must still be green.
    window->ImgX_DblClick();
    EXPECT_EQ(window->ImgX->mouse_tool(), MouseTool::rectangle);
    EXPECT_EQ(window->document.picture().pixelColor(45, 55), blue);
    EXPECT_EQ(window->document.picture().pixelColor(44, 55), green);
    EXPECT_EQ(window->document.undo_name(0), QStringLiteral("Merge"));
}

// Dragged with the mouse at 100 % and at 300 % with the view scrolled: the
// overlay is merged exactly where it was shown.
TEST_F(Overlay, WhatIsShownPlacedIsWhatIsMerged) {
    for (const auto& [zoom, scroll] : std::vector<std::pair<double, QPoint>>{{1.0, {0, 0}}, {3.0, {60, 30}}}) {
        // A fresh green picture removes the blue merged in the previous round, which shown_at()
        // would otherwise find.
        window->document.load(filled(300, 200, green), QString(), QStringLiteral("Load"));
        window->ImgX->set_zoom(zoom);
        window->ImgX->set_scroll_position(scroll);
        ASSERT_EQ(window->ImgX->scroll_position(), scroll);
        choose_overlay(overlay_file);
        const auto start = shown_at(blue);
        ASSERT_TRUE(start) << zoom;
        // Five window pixels inside the corner, because a press on the edge itself does not pick
        // the overlay up.
        const QPointF grip = QPointF(*start) + QPointF(5, 5);
        mouse(QEvent::MouseButtonPress, grip);
        // At 300 % neither 31 nor 17 is a multiple of 3, so the drop falls between picture pixels
        // and the shown and merged places must round alike.
        mouse(QEvent::MouseMove, grip + QPointF(31, 17));
        mouse(QEvent::MouseButtonRelease, grip + QPointF(31, 17));
        const auto shown = shown_at(blue);
        ASSERT_TRUE(shown);
        testing_support::keep_screenshot(window, QStringLiteral("image_tool_overlay_zoom%1").arg(zoom));
        // Half a pixel leads to the middle of the window pixel. Its corner could lie on the border
        // of two picture pixels, where a tiny error would make floor() pick the wrong one.
        const QPointF picture = window->ImgX->window_to_picture(QPointF(*shown) + QPointF(0.5, 0.5));
        const QPoint expected(int(std::floor(picture.x())), int(std::floor(picture.y())));
        EXPECT_EQ(expected, window->overlay_position()) << zoom;
        mouse(QEvent::MouseButtonDblClick, grip + QPointF(31, 17));
        const QImage& merged = window->document.picture();
        // The overlay is 20 x 10, so offset (19, 9) is its last pixel, and (20, 10) and (-1, -1)
        // lie just outside.
        EXPECT_EQ(merged.pixelColor(expected), blue) << zoom;
        EXPECT_EQ(merged.pixelColor(expected - QPoint(1, 1)), green) << zoom;
        EXPECT_EQ(merged.pixelColor(expected + QPoint(19, 9)), blue) << zoom;
        EXPECT_EQ(merged.pixelColor(expected + QPoint(20, 10)), green) << zoom;
    }
}

// A new overlay starts in sight: where the last one was left, unless the view
// has been scrolled away from there.
TEST_F(Overlay, ANewOverlayStartsWhereTheUserCanSeeIt) {
    window->ImgX->set_zoom(4.0);
    choose_overlay(overlay_file);
    ASSERT_TRUE(shown_at(blue));
    window->ImgX_DblClick();
    // Far beyond the range on purpose; the view stops at its end.
    window->ImgX->set_scroll_position({10000, 10000});  // to the bottom right corner
    ASSERT_FALSE(shown_at(blue)) << "the merged one is out of sight";
    choose_overlay(overlay_file);
    EXPECT_TRUE(shown_at(blue));
    // At 4.0 the picture is 1200 wide. In a window of 640 the visible part then starts at (1200 -
    // 640) / 4 = 140 or later, so a position near the first overlay would fail.
    EXPECT_GE(window->overlay_position().x(), 100);
}

// Adds a text dialog made for the fixture's window.
class TextDialog : public Overlay {
protected:
    void SetUp() override {
        Overlay::SetUp();
        dialog = new frm_img_text(*window);
    }
    void TearDown() override {
        // The dialog was built from the window, so it goes first, before the base class ends.
        // Tests that replace it must store the new one here.
        delete dialog;
        Overlay::TearDown();
    }
    frm_img_text* dialog = nullptr;
};

TEST_F(TextDialog, OpensWithItsValues) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Draw Text"));
    EXPECT_EQ(dialog->txtSingle->text(), QStringLiteral("ImgX!"));
    EXPECT_TRUE(dialog->txtMulti->toPlainText().startsWith(QStringLiteral("Advanced Imaging for a Low Price!\n\nOne")));
    EXPECT_EQ(dialog->lstFontSize->currentText(), QStringLiteral("12"));
    EXPECT_EQ(dialog->lstWeight->currentIndex(), 0);
    // The font may not be installed; findText() then gives -1 and the first font is expected.
    const int times = dialog->lstFonts->findText(QStringLiteral("Times New Roman"));
    EXPECT_EQ(dialog->lstFonts->currentIndex(), times >= 0 ? times : 0);
    EXPECT_TRUE(dialog->txtW->isReadOnly());
    dialog->chkMultiline->setChecked(true);
    EXPECT_FALSE(dialog->txtW->isReadOnly());
    // isVisibleTo() tells whether the control would show along with the dialog, which is itself
    // never shown here.
    EXPECT_FALSE(dialog->txtSingle->isVisibleTo(dialog));
    EXPECT_TRUE(dialog->lstAlign->isVisibleTo(dialog));
}

TEST_F(TextDialog, SettingsGoInOrderAndStopAtTheFirstBadOne) {
    // A reference to the document's live settings, so what the dialog stores shows here directly.
    platform::TextSettings& s = window->document.text_settings();
    s.alpha = 7;
    s.antialias = 3;
    dialog->chkItalic->setChecked(true);
    dialog->lstWeight->setCurrentIndex(7);
    // Alpha has to fit a byte, so 300 stops the run. Italic and weight are stored before it, the
    // antialias value after it is not reached.
    dialog->txtAlpha->setText(QStringLiteral("300"));
    dialog->txtAntialias->setText(QStringLiteral("0"));
    dialogs.script.answer_message(platform::Answer::ok);
    EXPECT_FALSE(dialog->apply_text_settings());
    EXPECT_TRUE(s.italic);
    EXPECT_EQ(s.weight, 7);
    EXPECT_EQ(platform::text_weight(s.weight), QFont::Bold);
    EXPECT_EQ(s.alpha, 7) << "alpha and what follows stay";
    EXPECT_EQ(s.antialias, 3);
    EXPECT_TRUE(error_text().contains(QStringLiteral("Overflow")));

    const std::vector<QString> sizes = {"abc", "0", "100000"};
    for (const QString& size : sizes) {
        s.size = 12;
        // Cleared so that a refilled name proves the font was stored before the run stopped, while
        // the size keeps its 12.
        s.font_name.clear();
        dialog->lstFontSize->setCurrentText(size);
        dialogs.script.answer_message(platform::Answer::ok);
        EXPECT_FALSE(dialog->apply_text_settings()) << size.toStdString();
        EXPECT_EQ(s.font_name, dialog->lstFonts->currentText());
        EXPECT_EQ(s.size, 12) << size.toStdString();
    }
}

TEST_F(TextDialog, ThePreviewWritesTheBlockSizeBack) {
    QImage canvas(300, 200, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    dialog->txtW->setText(QStringLiteral("100.7"));
    dialog->txtH->setText(QStringLiteral("55"));
    dialog->Draw(painter);
    // For a single line the preview puts the rounded width back, 100.7 as 101, and resets the
    // height to 0.
    EXPECT_EQ(dialog->txtW->text(), QStringLiteral("101"));
    EXPECT_EQ(dialog->txtH->text(), QStringLiteral("0"));
    dialog->chkMultiline->setChecked(true);
    // A height of 0 lets the block grow with its lines; the preview then writes the height it
    // needed into the box.
    dialog->txtH->setText(QStringLiteral("0"));
    dialog->Draw(painter);
    EXPECT_GT(dialog->txtH->text().toInt(), 20) << "the block is as high as its lines";
}

TEST_F(TextDialog, OkDrawsOneStepCancelNothing) {
    dialog->txtX->setText(QStringLiteral("10"));
    dialog->txtY->setText(QStringLiteral("10"));
    dialog->lstFontSize->setCurrentText(QStringLiteral("36"));
    dialog->cmdOK_Click();
    EXPECT_EQ(window->document.undo_name(0), QStringLiteral("Draw Text"));
    EXPECT_EQ(window->document.picture().pixelColor(5, 5), green);
    const QImage& p = window->document.picture();
    bool ink = false;
    // Looks for one pixel that is not green near the text's position and stops at the first. The
    // exact shapes depend on the installed fonts.
    for (int y = 10; y < 60 && !ink; ++y)
        for (int x = 10; x < 120 && !ink; ++x) ink = p.pixelColor(x, y) != green;
    EXPECT_TRUE(ink);
    // A new dialog stands for opening it again. Cancel must add nothing, so the count stays at the
    // one step drawn by OK.
    delete dialog;
    dialog = new frm_img_text(*window);
    dialog->cmdCancel->click();
    EXPECT_EQ(window->document.undo_count(), 1);
}

// Ink of a block drawn with each alignment, over its first line and over all.
TEST(TextAlignment, EachAlignmentPlacesTheLines) {
    const QString text = QStringLiteral("Wide words fill a line while tiny ones wrap around the edge of a narrow block");
    // Returns the leftmost and rightmost inked columns over the first `rows` rows, or over the
    // whole block when `rows` is 0. With no ink it returns 400 and -1.
    const auto ink = [&](platform::TextAlign align, int rows) {
        QImage picture(400, 200, QImage::Format_RGB888);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        platform::TextSettings s;
        s.size = 14;
        s.antialias = 0;
        // The block starts at column 50 and is 300 wide, so its edges are 50 and 350 and its
        // middle is 200. The bounds below allow a few pixels for the space around the letters.
        platform::TextPlacement place{{50, 10}, true, 300, 0, align};
        const QSize used = platform::render_text(painter, s, text, place);
        painter.end();
        int left = 400, right = -1;
        const int bottom = rows > 0 ? 10 + rows : 10 + used.height();
        for (int y = 10; y < bottom; ++y)
            for (int x = 0; x < 400; ++x)
                if (picture.pixelColor(x, y) != QColor(Qt::white)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::pair(left, right);
    };
    // Two rows short of a line's height, to keep the second line's ink out of the measurement.
    const int line = QFontMetrics(platform::text_font({})).height() - 2;
    const auto [l_left, l_right] = ink(platform::TextAlign::left, line);
    EXPECT_LE(l_left, 53);
    EXPECT_LT(l_right, 340) << "the first line of the left block ends short of the edge";
    // Measured over all lines: even the longest must stay clear of the left edge.
    const auto [r_left, r_right] = ink(platform::TextAlign::right, 0);
    EXPECT_GE(r_right, 345);
    EXPECT_GT(r_left, 53);
    const auto [c_left, c_right] = ink(platform::TextAlign::center, line);
    EXPECT_NEAR((c_left + c_right) / 2.0, 200, 3);
    const auto [j_left, j_right] = ink(platform::TextAlign::justified, line);
    EXPECT_LE(j_left, 53);
    EXPECT_GE(j_right, 345) << "a justified line reaches both edges";
}

// The tool with a block of text previewed, and the text dialog, in both
// languages: the preview draws the block where X, Y and W put it and nowhere
// else, and the dialog shows its captions whole with no control over another.
TEST_F(TextDialog, ThePreviewShowsTheBlockInPlaceAndTheDialogReadsWhole) {
    const QColor canvas(30, 30, 120);
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Deutsch")}) {
        SCOPED_TRACE(language.toStdString());
        language_state().current_language = language;
        window->form_setup();
        window->document.load(filled(300, 200, green), QString(), QStringLiteral("Load"));
        // Leaves a 10 pixel border in another colour, which puts the green picture at (10, 10).
        window->document.resize_canvas(320, 220, canvas, 10, 10, QString(), nullptr);
        // A dialog made after the language change, so its captions are in that language.
        delete dialog;
        dialog = new frm_img_text(*window);
        // Connects the dialog to the view, which then paints its text as a preview.
        window->open_overlay_dialog = dialog;
        dialog->chkMultiline->setChecked(true);
        dialog->txtX->setText(QStringLiteral("30"));
        dialog->txtY->setText(QStringLiteral("40"));
        dialog->txtW->setText(QStringLiteral("220"));
        dialog->lstAlign->setCurrentIndex(3);
        dialog->lstFontSize->setCurrentText(QStringLiteral("14"));
        window->ImgX->set_zoom(1.5);
        window->ImgX->redraw();
        const QImage shot = window->ImgX->viewport()->grab().toImage();  // paints the preview
        // Read only after the grab, since painting the preview is what fills in the height.
        const int height = dialog->txtH->text().toInt();
        EXPECT_GT(height, 40) << "a block of several lines";
        const QRect block = window->ImgX->picture_to_window(QRectF(30, 40, 220, height)).toAlignedRect();
        const QRect picture = window->ImgX->picture_to_window(QRectF(10, 10, 300, 200)).toAlignedRect();
        int inside = 0, outside = 0;
        // Stays two pixels inside the picture's edges, where scaling by 1.5 can blend the border
        // colour into the green and look like ink.
        for (int y = picture.top() + 2; y < picture.bottom() - 1; ++y)
            for (int x = picture.left() + 2; x < picture.right() - 1; ++x) {
                if (shot.pixelColor(x, y) == green) continue;
                // Two pixels of tolerance around the block, for rounding and for letters that
                // reach slightly past their box.
                if (block.adjusted(-2, -2, 2, 2).contains(x, y)) ++inside;
                else ++outside;
            }
        EXPECT_GT(inside, block.width() * 2) << "the text shows in its block";
        EXPECT_EQ(outside, 0) << "nothing is drawn beyond the block";
        testing_support::keep_screenshot(window, QStringLiteral("image_tool_text_preview_") + language);
        dialog->show();
        QCoreApplication::processEvents();  // the dialog's layout
        testing_support::expect_texts_fit(dialog);
        testing_support::expect_controls_apart(dialog);
        testing_support::keep_screenshot(dialog, QStringLiteral("image_tool_text_dialog_") + language);
        dialog->hide();
        // The next round deletes this dialog, so the window must not keep pointing to it.
        window->open_overlay_dialog = nullptr;
    }
}
