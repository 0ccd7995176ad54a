/*
 * Checks a dialog that is built row by row at run time. AddControl() appends a label and, for a
 * known kind, an input; the tests then look at placing in twips, at the ControlChanged signal and
 * at how the dialog ends. The control lists are indexed by row, not by kind, so row 2 has its
 * colour button at cmdColor[2]. Colour choices come from scripted answers, and closing is tested
 * in a real exec() loop.
 */
#include "image_tool/frm_dialog.h"
#include "platform/dialogs_scripted.h"
#include "platform/window_twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

using tarvex::frm_dialog;
namespace layout = tarvex::dialog_layout;

namespace {

// Delivers the key straight to the widget and returns once it is handled, so neither focus nor an
// active window is needed.
void press(QWidget* w, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

struct Event {
    QWidget* control;
    int index;
};

// Keeps each ControlChanged signal in order of arrival. The connection holds this object's
// address, so a Recorded must stay in place as long as the dialog can signal. Create it before the
// first AddControl(), or signals sent while rows are added would be missed.
struct Recorded {
    explicit Recorded(frm_dialog& d) {
        QObject::connect(&d, &frm_dialog::ControlChanged, [this](QWidget* c, int i) { events.push_back({c, i}); });
    }
    std::vector<Event> events;
};

}  // namespace

TEST(ParameterDialogLayout, RowsAre445TwipsApartAndTheFormGrowsWithThem) {
    const std::vector<std::pair<int, double>> tops = {{0, 480}, {1, 925}, {2, 1370}, {5, 2705}};
    // Row 5 is at 480 + 5 * 445 = 2705.
    for (const auto& [row, top] : tops) EXPECT_EQ(layout::label_top(row), top) << row;
    const std::vector<std::pair<int, double>> heights = {{1, 1660}, {3, 2550}, {6, 3885}};
    // The first row is included in 1660, so six rows need 1660 + 5 * 445 = 3885.
    for (const auto& [rows, height] : heights) EXPECT_EQ(layout::client_height(rows), height) << rows;
}

TEST(ParameterDialog, EachKindMakesItsControlAndTheRowsStackBelowHiddenLabels) {
    frm_dialog d;
    d.AddControl(QStringLiteral("Width:"), 640, tarvex::dialog_text);
    d.AddControl(QStringLiteral("Keep:"), true, tarvex::dialog_check);
    d.AddControl(QStringLiteral("Color:"), 255, tarvex::dialog_colour);
    d.AddControl(QStringLiteral("Method:"), QString(), tarvex::dialog_list);
    d.AddControl(QStringLiteral("Pick:"), true, tarvex::dialog_option);
    // Kind 9 matches none of the controls, yet it takes a row and counts in ControlCount; just its
    // label shows.
    d.AddControl(QStringLiteral("Only a caption"), 0, 9);
    ASSERT_EQ(d.ControlCount, 6);
    EXPECT_EQ(d.txtText[0]->text(), QStringLiteral("640"));
    EXPECT_TRUE(d.chkCheck[1]->isChecked());
    EXPECT_EQ(d.chkCheck[1]->text(), QStringLiteral("Keep:"));
    EXPECT_FALSE(d.lblLabel[1]->isVisibleTo(&d)) << "the check box carries the caption";
    // Red is the low byte of a colour number, so 255 is pure red.
    EXPECT_EQ(frm_dialog::colour_value(d.cmdColor[2]), 255);
    EXPECT_EQ(d.cmbCombo[3]->count(), 0) << "the caller fills the list";
    EXPECT_TRUE(d.optOption[4]->isChecked());
    EXPECT_TRUE(d.lblLabel[5]->isVisibleTo(&d));
    // Hidden labels are placed as well, so a row's position never depends on its kind.
    for (int row = 0; row < 6; ++row) EXPECT_EQ(platform::twips_place(d.lblLabel[row]).top, layout::label_top(row)) << row;
    // In the first row the inputs keep their design place; later rows share the label's top.
    EXPECT_EQ(platform::twips_place(d.txtText[0]).top, 360);
    EXPECT_EQ(platform::twips_place(d.cmdColor[2]).top, layout::label_top(2));
    EXPECT_EQ(platform::twips_place(d.cmbCombo[3]).left, 2280);
    EXPECT_EQ(d.height(), platform::twips_to_pixels_y(&d, layout::client_height(6)));
    EXPECT_EQ(d.picBottom->y() + d.picBottom->height(), d.height()) << "the buttons stay at the bottom";
    // Row 1 holds a check box, so its text slot stays null; test a slot before using it for an
    // unknown row.
    EXPECT_EQ(d.txtText[1], nullptr);
}

TEST(ParameterDialog, ChangesAfterLoadingAreToldWithTheirRowButInitialValuesAreNot) {
    frm_dialog d;
    Recorded r(d);
    d.AddControl(QStringLiteral("Width:"), 640, tarvex::dialog_text);
    d.AddControl(QStringLiteral("Method:"), QString(), tarvex::dialog_list);
    d.AddControl(QStringLiteral("Keep:"), true, tarvex::dialog_check);
    d.AddControl(QStringLiteral("Pick:"), false, tarvex::dialog_option);
    // Setting 640 and the ticked box while adding rows must not look like the user's changes.
    EXPECT_TRUE(r.events.empty());
    d.cmbCombo[1]->addItems({QStringLiteral("a"), QStringLiteral("b")});  // selects "a": told
    d.txtText[0]->setText(QStringLiteral("100"));
    d.chkCheck[2]->setChecked(false);
    d.optOption[3]->setChecked(true);
    // Four controls were changed but three events came: the option button turns on without
    // telling.
    ASSERT_EQ(r.events.size(), 3u);
    EXPECT_EQ(r.events[0].control, d.cmbCombo[1]);
    EXPECT_EQ(r.events[0].index, 1);
    EXPECT_EQ(r.events[1].control, d.txtText[0]);
    EXPECT_EQ(r.events[1].index, 0);
    EXPECT_EQ(r.events[2].index, 2);
}

TEST(ParameterDialog, ACancelledColourKeepsTheColourAndStillTells) {
    platform::ScriptedDialogsScope dialogs;
    frm_dialog d;
    Recorded r(d);
    d.AddControl(QStringLiteral("Color:"), 0, tarvex::dialog_colour);
    // An empty answer stands for a cancelled colour dialog.
    dialogs.script.answer_colour(std::nullopt);
    d.cmdColor[0]->click();
    EXPECT_EQ(frm_dialog::colour_value(d.cmdColor[0]), 0);
    dialogs.script.answer_colour(QColor(1, 2, 3));
    d.cmdColor[0]->click();
    // The parts are packed as blue, green, red from the top: 196608 + 512 + 1 = 197121.
    EXPECT_EQ(frm_dialog::colour_value(d.cmdColor[0]), 65536 * 3 + 256 * 2 + 1);
    // One event for each click, so a listener can't take an event as proof that the colour
    // differs.
    EXPECT_EQ(r.events.size(), 2u);
    EXPECT_EQ(dialogs.script.unscripted(), 0);
}

// Each way of leaving the shown dialog, and what Cancelled says after it.
TEST(ParameterDialog, OkCancelEscapeAndTheCloseBoxHideItAndLeaveItToTheCaller) {
    const std::vector<std::pair<const char*, bool>> ways = {{"ok", false}, {"enter", false}, {"cancel", true},
                                                            {"escape", true}, {"close box", true}};
    for (const auto& [way, cancelled] : ways) {
        frm_dialog d;
        d.AddControl(QStringLiteral("Width:"), 1, tarvex::dialog_text);
        const QString how = QLatin1String(way);
        // exec() blocks until the dialog ends, so the action is queued first and runs once the
        // dialog's own event loop has started.
        QTimer::singleShot(0, &d, [&d, how] {
            if (how == QLatin1String("ok")) d.cmdOK->click();
            else if (how == QLatin1String("enter")) press(&d, Qt::Key_Return);
            else if (how == QLatin1String("cancel")) d.cmdCancel->click();
            else if (how == QLatin1String("escape")) press(&d, Qt::Key_Escape);
            else d.close();
        });
        d.exec();
        EXPECT_EQ(d.Cancelled, cancelled) << way;
        EXPECT_FALSE(d.isVisible()) << way;
        // Leaving the dialog hides it without destroying its controls, which is what lets a caller
        // fetch the input after exec().
        EXPECT_EQ(d.txtText[0]->text(), QStringLiteral("1")) << way << ": the rows can still be read";
    }
}
