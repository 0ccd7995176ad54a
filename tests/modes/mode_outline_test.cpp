/*
 * Checks where arrange_mode_controls puts the six lines of the cover outline for a cover type and
 * case type. Most tests work on a MainWindowLayout value alone: they start from the design layout
 * or from the result of an earlier call and compare line ends and visibility. The last test goes
 * through the menu and reads pixels of the real window, to show that the arranged lines are the
 * ones drawn. Coordinates count 1440 to the inch.
 */
#include "modes/mode_controls.h"
#include "modes_fixture.h"

#include <gtest/gtest.h>

using namespace tarvex;
using namespace modes_testing;

namespace {

// The left edge at 120 and the top at 480 are the same for all rows, so only the right and bottom
// edges are listed. The fields ending in 5 and 6 belong to lines[4] and lines[5].
struct Outline {
    const char* mode;
    const char* case_type;
    double right, bottom;
    double x5, y5_top, y5_bottom;
    bool visible5;
    double x6, y6_top, y6_bottom;  // kept rows give the design's end points
    bool visible6;
};

// Design marks: Line5 at 4175 and Line6 at 4625, 120 to 480.
const Outline rows[] = {
    {"CD\\DVD Disc Label", "", 8152, 4482, 4122, 480, 4482, true, 4150, 480, 4482, true},
    {"Mini-Disc Label", "", 8152, 4482, 4122, 480, 4482, true, 4150, 480, 4482, true},
    {"ZIP Disc Case", "", 8700, 4595, 4128, 120, 480, true, 4399, 120, 480, true},
    {"Mini-Disc Case", "", 8700, 5417, 4198, 120, 480, true, 4329, 120, 480, true},
    {"CD\\VCD Jewel Case", "", 9406, 4482, 4122, 480, 4482, true, 4200, 480, 4482, true},
    {"DVD Full Cover", "1 or 2 Disc Case", 8700, 6270, 4175, 120, 480, true, 4625, 120, 480, true},
    {"DVD Split Cover (Spline w/ Back)", "6 or 7 Disc Case", 8700, 6270, 4175, 120, 480, true, 4625, 120, 480, true},
    {"DVD Text Cover", "", 8700, 6270, 4175, 120, 480, true, 4625, 120, 480, true},
    {"DVD Full Cover", "3 Disc Case", 8700, 6004, 3998, 120, 480, true, 4802, 120, 480, true},
    {"DVD Full Cover", "4 or 5 Disc Case", 8700, 5751, 3789, 120, 480, true, 5011, 120, 480, true},
    {"DVD Full Cover", "6 or 7 Disc Case", 8700, 5468, 3580, 120, 480, true, 5220, 120, 480, true},
    {"DVD Full Cover", "Case Logic Insert", 8700, 5957, 4222, 120, 480, true, 4625, 120, 480, false},
    {"VHS Full Cover", "", 8700, 6937, 4000, 120, 480, true, 4800, 120, 480, true},
    {"DVD No Fold In-Lay", "", 8322, 6270, 4175, 120, 480, false, 4625, 120, 480, false},
    {"DVD Single Fold In-Lay", "", 8322, 6270, 4222, 120, 480, true, 4625, 120, 480, false},
};

std::vector<double> ends(const LineElement& l) { return {l.X1, l.Y1, l.X2, l.Y2}; }

// The layout is taken and returned by value, so a result can be handed to the next call to play a
// sequence of cover types without touching the earlier one.
MainWindowLayout arranged(const char* mode, const char* case_type, MainWindowLayout w = design_layout()) {
    arrange_mode_controls(w, QString::fromLatin1(mode), QString::fromLatin1(case_type));
    return w;
}

using ModeOutline = ModesTest;

}  // namespace

TEST_F(ModeOutline, EveryRowFromTheDesignState) {
    for (const Outline& r : rows) {
        SCOPED_TRACE(std::string(r.mode) + " / " + r.case_type);
        tarvex::reset_log();
        const MainWindowLayout w = arranged(r.mode, r.case_type);
        // The first four lines are the bottom, top, right and left edges. A jewel case has its
        // bottom edge from (120, 4482) to (9406, 4482) and its right edge from (9406, 480) down to
        // the same corner.
        EXPECT_EQ(ends(w.lines[0]), std::vector<double>({120, r.bottom, r.right, r.bottom}));
        EXPECT_EQ(ends(w.lines[1]), std::vector<double>({120, 480, r.right, 480}));
        EXPECT_EQ(ends(w.lines[2]), std::vector<double>({r.right, 480, r.right, r.bottom}));
        EXPECT_EQ(ends(w.lines[3]), std::vector<double>({120, 480, 120, r.bottom}));
        EXPECT_EQ(ends(w.lines[4]), std::vector<double>({r.x5, r.y5_top, r.x5, r.y5_bottom}));
        EXPECT_EQ(ends(w.lines[5]), std::vector<double>({r.x6, r.y6_top, r.x6, r.y6_bottom}));
        EXPECT_EQ(w.lines[4].Visible, r.visible5);
        EXPECT_EQ(w.lines[5].Visible, r.visible6);
        EXPECT_EQ(log_lines_with(QStringLiteral("T1007")).size(), 1);
    }
}

// Marks that one cover type hides keep their place and show again with the next type that uses them.
TEST_F(ModeOutline, KeptMarksAcrossSequences) {
    MainWindowLayout w = arranged("DVD Full Cover", "Case Logic Insert");
    EXPECT_EQ(w.lines[5].X1, 4625);
    w = arranged("DVD Full Cover", "6 or 7 Disc Case", w);
    EXPECT_EQ(w.lines[5].X1, 5220);
    EXPECT_TRUE(w.lines[5].Visible);

    // The single fold type moves Line5 from 4175 to 4222; the no fold type then hides it without
    // moving it back, so 4222 remains.
    w = arranged("DVD No Fold In-Lay", "", arranged("DVD Single Fold In-Lay", ""));
    EXPECT_EQ(w.lines[4].X1, 4222);
    EXPECT_FALSE(w.lines[4].Visible);
    w = arranged("DVD Full Cover", "3 Disc Case", w);
    EXPECT_EQ(w.lines[4].X1, 3998);
    EXPECT_EQ(w.lines[5].X1, 4802);
    EXPECT_TRUE(w.lines[4].Visible && w.lines[5].Visible);
}

TEST_F(ModeOutline, UnknownModesAndCasesChangeNoLineButLog) {
    // Starting from the VHS marks at 4000 and 4800, not the design's 4175 and 4625, also shows up
    // a fall back to the design positions.
    const MainWindowLayout start = arranged("VHS Full Cover", "");
    // The names are matched with their letter case, so "dvd full cover" is as unknown as
    // "Something Else".
    for (auto [mode, case_type] : {std::pair{"DVD Full Cover", "9 Disc Case"}, {"dvd full cover", "3 Disc Case"},
                                   {"Something Else", ""}}) {
        SCOPED_TRACE(mode);
        tarvex::reset_log();
        const MainWindowLayout w = arranged(mode, case_type, start);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(ends(w.lines[i]), ends(start.lines[i])) << "Line" << i + 1;
            EXPECT_EQ(w.lines[i].Visible, start.lines[i].Visible);
        }
        EXPECT_EQ(log_lines_with(QStringLiteral("T1007")).size(), 1);
    }
}

// The window draws the lines of its layout: a jewel case's divider runs
// down the outline, a hidden mark is not drawn.
TEST_F(ModeOutline, TheWindowDrawsTheArrangedLines) {
    window->mnu_mode_jewel->trigger();
    window->show();
    // The window has to handle its pending events before the grab, so that the picture shows the
    // new layout.
    QCoreApplication::processEvents();
    const int dx = window->logicalDpiX(), dy = window->logicalDpiY();
    // Turns a layout coordinate into a pixel: at 96 dpi 4122 gives 274.8, rounded to 275, and 3000
    // gives 200.
    const auto px = [](double t, int dpi) { return int(std::nearbyint(t * dpi / 1440.0)); };
    const QImage shot = window->client()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(px(4122, dx), px(3000, dy)), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(px(9406, dx), px(3000, dy)), QColor(Qt::black));
    window->mnu_mode_case_logic->trigger();
    QCoreApplication::processEvents();
    // Height 300 lies inside the mark's span of 120 to 480, so a Line6 that was still drawn would
    // be hit here.
    EXPECT_NE(window->client()->grab().toImage().pixelColor(px(4625, dx), px(300, dy)), QColor(Qt::black));
}
