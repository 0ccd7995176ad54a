/*
 * Checks the main window as its constructor leaves it: which controls exist and show, where they
 * stand, the outline of the cover, the stretched pictures and the timers. Positions are held in
 * twips and turned into pixels for the screen, so the tests compare the exact twips first and then
 * the rounded pixels, using px() for the expected side. Where drawing or the layout of a shown
 * window matters, the form is shown and the event loop run once before anything is measured.
 */
#include "shell/frm_main.h"
#include "platform/window_twips.h"

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using tarvex::frm_main;

namespace {

// Gives each table row a plain function to store as its kind check. qobject_cast also accepts
// derived classes, so a row names the least a control must be.
template <class Kind>
bool is(QObject* o) {
    return qobject_cast<Kind*>(o) != nullptr;
}

struct ControlCase {
    const char* name;
    std::function<bool(QObject*)> kind;
    bool shown;  // in the default cover type with no module and nothing loaded
};

// Pixels the way the screen shows a twips value: 1440 twips per logical inch.
int px(double twips, int dpi) { return static_cast<int>(std::nearbyint(twips * dpi / 1440.0)); }

}  // namespace

TEST(FrmMain, EveryNamedControlExistsWithItsKindAndDefaultVisibility) {
    frm_main form;
    const ControlCase cases[] = {
        {"pic_full", is<tarvex::PictureFrame>, false},   {"img_full", is<tarvex::StretchImage>, true},
        {"pic_left", is<tarvex::PictureFrame>, false},   {"img_left", is<tarvex::StretchImage>, true},
        {"pic_right", is<tarvex::PictureFrame>, false},  {"img_right", is<tarvex::StretchImage>, true},
        {"picX", is<tarvex::PictureFrame>, false},       {"lbl_txtcaption", is<QLabel>, false},
        {"txt_caption", is<QLineEdit>, false},         {"cmd_font", is<QPushButton>, false},
        {"stbar1", is<QStatusBar>, true},              {"lbl_status", is<QLabel>, true},
        {"probbar_single", is<QProgressBar>, false},   {"cmd_reverse", is<QPushButton>, false},
        {"cmd_print", is<QPushButton>, true},          {"cmd_download", is<QPushButton>, false},
        {"lbl_mode", is<QLabel>, true},                {"lbl_count", is<QLabel>, true},
        {"cmb_letter", is<QComboBox>, false},          {"txt_search", is<QLineEdit>, false},
        {"lst_covers", is<QTreeView>, false},        {"lst_multi", is<QTreeWidget>, false},
        {"multi_progress", is<QProgressBar>, false},   {"Drive1", is<QComboBox>, false},
        {"Dir1", is<QTreeView>, false},                {"File1", is<QListView>, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = form.findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(c.kind(w));
        // isHidden() reads the widget's own flag, while isVisible() would be false for every
        // control of a form that is not shown. That is why img_full counts as shown here although
        // the pic_full around it is hidden.
        EXPECT_EQ(!w->isHidden(), c.shown);
    }
    // The images sit in their picture boxes.
    EXPECT_EQ(form.img_full->parentWidget(), form.pic_full);
    EXPECT_EQ(form.img_left->parentWidget(), form.pic_left);
    EXPECT_EQ(form.img_right->parentWidget(), form.pic_right);
    // Hidden and unusable together where the layouts say so.
    for (QWidget* w : {static_cast<QWidget*>(form.cmd_reverse), static_cast<QWidget*>(form.Drive1),
                       static_cast<QWidget*>(form.Dir1), static_cast<QWidget*>(form.File1)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(form.cmd_print->isEnabled());
    // Lists that show rows with a sub-item: cover title and size, multi-list title and row status.
    EXPECT_EQ(form.lst_covers->model()->columnCount(), 2);
    EXPECT_EQ(form.lst_multi->columnCount(), 2);
}

TEST(FrmMain, ControlsStandAtTheirPlacesInTwipsAndPixels) {
    frm_main form;
    // Window 8910 x 7305 outer: client 8790 x 6615, the status bar 555 high at its bottom.
    struct Place {
        const char* name;
        double left, top, width, height;
    };
    // Places are relative to the parent, so img_full starts at 0, 0 inside pic_full. The status
    // bar's top is the client height less its own: 6615 - 555 = 6060. Controls from 8800
    // rightwards lie outside the 8790 wide client area until the window is widened.
    const Place places[] = {
        {"stbar1", 0, 6060, 8790, 555},        {"lbl_status", 120, 6240, 4860, 255},
        {"probbar_single", 5160, 6160, 2205, 360}, {"cmd_reverse", 6120, 6160, 1215, 360},
        {"cmd_print", 7440, 6160, 1335, 360},  {"cmd_download", 8880, 6160, 3880, 360},
        {"pic_full", 120, 480, 8595, 5803},    {"img_full", 0, 0, 8595, 5803},
        {"picX", 120, 480, 8560, 5773},        {"cmd_font", 4320, 6330, 1335, 330},
        {"txt_caption", 1440, 6360, 2745, 270}, {"lbl_txtcaption", 240, 6400, 1095, 255},
        {"lst_covers", 8800, 840, 4000, 5415}, {"cmb_letter", 8800, 480, 4000, 315},
        {"txt_search", 8800, 480, 4000, 315},  {"lbl_count", 8280, 120, 4500, 300},
        {"lst_multi", 120, 480, 8595, 5565},   {"multi_progress", 120, 6000, 8595, 285},
        {"Drive1", 8800, 480, 4000, 315},      {"Dir1", 8800, 840, 4000, 1890},
        {"File1", 8800, 2760, 4000, 3405},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.name);
        QWidget* w = form.findChild<QWidget*>(QString::fromLatin1(p.name));
        ASSERT_NE(w, nullptr);
        const platform::TwipsRect r = platform::twips_place(w);
        // Exact comparison of doubles is intended: the twips must come back as they were set, not
        // recomputed from pixels.
        EXPECT_EQ(r.left, p.left);
        EXPECT_EQ(r.top, p.top);
        EXPECT_EQ(r.width, p.width);
        EXPECT_EQ(r.height, p.height);
        const int dx = w->logicalDpiX(), dy = w->logicalDpiY();
        // Each edge is rounded by itself, not the width. At 96 dpi lst_covers runs from 8800 / 15
        // = 586.67, so 587, to 12800 / 15 = 853.33, so 853: 266 pixels, where rounding its width
        // of 4000 would give 267. The minus one is there because QRect's second corner is the last
        // pixel inside.
        EXPECT_EQ(w->geometry(), QRect(QPoint(px(p.left, dx), px(p.top, dy)),
                                       QPoint(px(p.left + p.width, dx) - 1, px(p.top + p.height, dy) - 1)));
    }
}

TEST(FrmMain, OuterSizeInTwipsMapsToTheClientAreaBelowTheMenuBar) {
    frm_main form;
    EXPECT_EQ(form.window_width_twips(), 8910);
    EXPECT_EQ(form.window_height_twips(), 7305);
    form.show();
    // The client area gets its size from the layout of the shown window, so events must run before
    // pixels are read.
    QCoreApplication::processEvents();
    const int dx = form.logicalDpiX(), dy = form.logicalDpiY();
    EXPECT_EQ(form.client()->size(), QSize(px(8790, dx), px(6615, dy)));

    // A module layout's height, not a whole number of pixels: kept exact, and
    // the status bar follows the bottom edge.
    form.set_window_height_twips(6222);
    form.set_window_width_twips(13707);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.window_height_twips(), 6222);
    EXPECT_EQ(form.window_width_twips(), 13707);
    // The outer height less 690 for frame and menu bar, less 555 for the bar itself: 4977. At 96
    // dpi the client height of 5532 twips is 368.8 pixels and shows as 369.
    EXPECT_EQ(platform::twips_place(form.stbar1).top, 6222 - 690 - 555);
    EXPECT_EQ(platform::twips_place(form.stbar1).width, 13707 - 120);
    EXPECT_EQ(form.client()->height(), px(6222 - 690, dy));

    // A size the user drags changes what is shown, not the layout: the
    // status bar stays along the bottom edge of the client area.
    form.resize(form.width() * 2, form.height() * 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.window_height_twips(), 6222);
    EXPECT_EQ(form.window_width_twips(), 13707);
    // QRect::bottom() is the last row inside the rectangle, hence height less one.
    EXPECT_EQ(form.stbar1->geometry().bottom(), form.client()->height() - 1);
    EXPECT_EQ(form.stbar1->width(), form.client()->width());
}

TEST(FrmMain, OutlineOfTheDefaultCoverIsDrawnOnTheClientArea) {
    frm_main form;
    // The first four lines frame the cover from 120, 480 to 8700, 6270. The last two are short
    // marks above the top edge, 450 twips apart.
    const tarvex::LineElement expected[] = {
        {120, 6270, 8700, 6270, true}, {120, 480, 8700, 480, true},   {8700, 480, 8700, 6270, true},
        {120, 480, 120, 6270, true},   {4175, 120, 4175, 480, true}, {4625, 120, 4625, 480, true},
    };
    const tarvex::LineElement* lines[] = {&form.Line1, &form.Line2, &form.Line3,
                                          &form.Line4, &form.Line5, &form.Line6};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(lines[i]->X1, expected[i].X1);
        EXPECT_EQ(lines[i]->Y1, expected[i].Y1);
        EXPECT_EQ(lines[i]->X2, expected[i].X2);
        EXPECT_EQ(lines[i]->Y2, expected[i].Y2);
        EXPECT_TRUE(lines[i]->Visible);
    }

    form.show();
    QCoreApplication::processEvents();
    const int dx = form.logicalDpiX(), dy = form.logicalDpiY();
    const QImage shot = form.client()->grab().toImage();
    // The first point lies on the top edge, Line2. The second is halfway up Line5, which runs from
    // 120 to 480. The third is well inside the frame, where nothing may be drawn.
    const QPoint on_top_edge(px(2000, dx), px(480, dy));
    const QPoint on_fold_mark(px(4175, dx), px(300, dy));
    const QPoint inside(px(2000, dx), px(2000, dy));
    EXPECT_EQ(shot.pixelColor(on_top_edge), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(on_fold_mark), QColor(Qt::black));
    EXPECT_NE(shot.pixelColor(inside), QColor(Qt::black));

    // A hidden mark is not drawn.
    form.Line5.Visible = false;
    form.redraw_lines();
    // The same point was black above, so a change here can only come from hiding Line5.
    EXPECT_NE(form.client()->grab().toImage().pixelColor(on_fold_mark), QColor(Qt::black));
}

TEST(FrmMain, StretchImageFillsItsWholeRectangle) {
    frm_main form;
    // One red and one blue pixel, twice as wide as high. Stretched without regard to proportion
    // they reach all corners; a picture kept in proportion would leave a margin where the samples
    // are taken.
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(1, 0, Qt::blue);
    tarvex::set_cover_picture(tarvex::CoverSlot::full, picture);
    form.pic_full->show();
    form.show();
    QCoreApplication::processEvents();
    const QImage shot = form.img_full->grab().toImage();
    EXPECT_EQ(shot.size(), form.img_full->size());
    // Samples near opposite corners stay away from the middle, where scaling may blend the two
    // colours.
    EXPECT_EQ(shot.pixelColor(5, shot.height() - 5), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(shot.width() - 5, 5), QColor(Qt::blue));

    // Pictures are set by slot and not through the form, so this both checks that an empty image
    // clears the slot and leaves no picture behind for later tests.
    tarvex::set_cover_picture(tarvex::CoverSlot::full, QImage());
    EXPECT_TRUE(form.img_full->picture().isNull());
}

TEST(FrmMain, TimersHaveTheirIntervalsAndWaitForTheirOwners) {
    frm_main form;
    const std::pair<QTimer*, int> timers[] = {
        {form.tmr_retrieve, 800}, {form.tmr_update, 1000}, {form.tmr_stats, 2000}};
    for (const auto& [timer, interval] : timers) {
        EXPECT_EQ(timer->interval(), interval);
        // Building the form must not start a timer; the code that needs one does that.
        EXPECT_FALSE(timer->isActive());
    }
    EXPECT_EQ(form.findChild<QTimer*>("tmr_retrieve"), form.tmr_retrieve);
}
