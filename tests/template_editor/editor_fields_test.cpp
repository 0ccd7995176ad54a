/*
 * Checks the template editor's number boxes, driving the editor's state directly without a window.
 * Values live as text in inches in one shared editor state; showing writes them into the boxes in
 * inches or millimetres, and typing reads a box back into its value. Most tests pick a paper and
 * type through the fixture, set values or type into a box, then compare box text, value text and
 * preview panels. Tables of cases reset the editor before each case, because the state is global
 * and would otherwise carry over. The last tests cover how the chosen type and the panel's shape
 * pick frames, pictures and visible panels.
 */
#include "editor_fixture.h"

using namespace tarvex;
using namespace editor_testing;
using B = editor_box;

namespace {

class EditorFields : public EditorTest {};

// Inches are shown with two decimals and millimetres with none, so 4.7 becomes "4.70", or 4.7 x
// 25.4 = 119.38 and then "119". A disc's two diameters are the exception in inches: their text is
// shown as it stands, so "1.500" keeps its zeros. An empty value shows as an empty box and not as
// 0.
TEST_F(EditorFields, ValuesShowInTheChosenUnit) {
    struct Case {
        const char* type;
        bool metric;
        editor_value EditorGeometry::*field;
        const char* value;
        editor_box box;
        const char* shown;
    } cases[] = {
        {"DVD", false, &EditorGeometry::TopY1, "4.7", B::txt_dtop, "4.70"},
        {"DVD", true, &EditorGeometry::TopY1, "4.7", B::txt_dtop, "119"},
        {"IN-Lay", false, &EditorGeometry::Width1, "10", B::txt_dwidth, "10.00"},
        {"DISC", false, &EditorGeometry::Circle1, "4.6", B::txt_cddiameter, "4.6"},
        {"DISC", false, &EditorGeometry::Circle2, "1.500", B::txt_innerdiameter, "1.500"},
        {"DISC", true, &EditorGeometry::Circle1, "4.6", B::txt_cddiameter, "117"},
        {"DISC", false, &EditorGeometry::TopX2, "6", B::txt_cd2x, "6.00"},
        {"VCD CD JEWEL", false, &EditorGeometry::Height1, "4.755", B::txt_vcd1h, "4.76"},
        {"VCD CD JEWEL", true, &EditorGeometry::Width2, "4.72", B::txt_vcd2w, "120"},
        {"VCD CD JEWEL", true, &EditorGeometry::TopX2, "", B::txt_vcd2x, ""},
    };
    for (const Case& c : cases) {
        reset_template_editor();
        open_on(letter, c.type);
        // The value is written straight into the geometry, past the boxes, so what the box holds
        // afterwards can only come from show_template_values.
        values().*c.field = v(c.value);
        editor().metric_units = c.metric;
        show_template_values();
        EXPECT_EQ(text(c.box), c.shown) << c.type << " " << c.value << (c.metric ? " mm" : " in");
        EXPECT_EQ((values().*c.field).text(), c.value) << "showing never changes a value";
    }
}

TEST_F(EditorFields, TypedTextIsReadIntoItsValue) {
    struct Case {
        const char* type;
        bool metric;
        editor_box box;
        const char* typed;
        editor_value EditorGeometry::*field;
        const char* value;  // after typing; the value before was "1"
    } cases[] = {
        {"DVD", false, B::txt_dleft, "4.7", &EditorGeometry::TopX1, "4.7"},
        // The tables keep ".", whichever mark the user types.
        {"DVD", false, B::txt_dleft, "4,75", &EditorGeometry::TopX1, "4.75"},
        {"DVD", true, B::txt_dwidth, "120", &EditorGeometry::Width1, "4.72"},
        {"DVD", false, B::txt_dwidth, "5.", &EditorGeometry::Width1, "1"},
        {"DVD", false, B::txt_dtop, "abc", &EditorGeometry::TopY1, "1"},
        // Beyond any sheet, but the box's value: the save names it and its limits.
        {"DVD", false, B::txt_dtop, "5000", &EditorGeometry::TopY1, "5000"},
        {"DISC", false, B::txt_cd2y, "0.25", &EditorGeometry::TopY2, "0.25"},
        {"DISC", true, B::txt_innerdiameter, "38", &EditorGeometry::Circle2, "1.50"},
        {"VCD CD JEWEL", false, B::txt_vcd2x, "6.1", &EditorGeometry::TopX2, "6.1"},
        // A box of another group is not read.
        {"DISC", false, B::txt_dleft, "3", &EditorGeometry::TopX1, "1"},
        {"SELECT TEMPLATE TYPE", false, B::txt_dleft, "3", &EditorGeometry::TopX1, "1"},
    };
    for (const Case& c : cases) {
        reset_template_editor();
        open_on(letter, c.type);
        // Starting from "1" makes an ignored entry visible: a value that is still "1" was not
        // written, and one that was cleared would differ.
        values().*c.field = v("1");
        editor().metric_units = c.metric;
        type(c.box, c.typed);
        EXPECT_EQ((values().*c.field).text(), c.value) << c.type << " typed " << c.typed;
        // Only "abc" may raise the flag. "5." is not stored either, but it must not be marked as
        // wrong, since the user may be about to type the next digit.
        EXPECT_EQ(editor_box_state(c.box).not_a_number, QString(c.typed) == "abc") << c.typed;
    }
}

// Two decimals of an inch are enough to bring a whole millimetre back: 120 is stored as 4.72, and
// 4.72 x 25.4 = 119.888 rounds to 120 again.
TEST_F(EditorFields, MillimetresRoundTripAndShowAgain) {
    open_on(letter, "DVD");
    editor().metric_units = true;
    type(B::txt_dwidth, "120");
    EXPECT_EQ(values().Width1.text(), "4.72");
    show_template_values();
    EXPECT_EQ(text(B::txt_dwidth), "120");
}

// Typing in one box must read that box alone. Width1 is 4.755 because rounding would betray a read
// of it in either unit: it shows as 4.76 in inches and as 121 in millimetres, and both would come
// back as 4.76.
TEST_F(EditorFields, ValuesTheUserDidNotTouchNeverMove) {
    for (bool metric : {true, false}) {
        reset_template_editor();
        open_on(letter, "DVD");
        // The initialiser's order is left, top, height, width, so 7.25 is the height that gets
        // replaced and 4.755 the width that must stay.
        values() = EditorGeometry{v("0.5"), v("0.25"), v("7.25"), v("4.755"), {}, {}, {}, {}, {}, {}};
        editor().metric_units = metric;
        show_template_values();
        type(B::txt_dheight, metric ? "190" : "7.5");
        EXPECT_EQ(values().Height1.text(), metric ? "7.48" : "7.5");
        EXPECT_EQ(values().Width1.text(), "4.755") << (metric ? "mm" : "in");
        EXPECT_EQ(values().TopX1.text(), "0.5");
        EXPECT_EQ(values().TopY1.text(), "0.25");
    }
}

TEST_F(EditorFields, ShowingValuesNeverReadsThemBack) {
    // 4.7 in shows as 119 mm; read back it would become 4.69.
    open_on(letter, "DVD");
    values().Height1 = v("4.7");
    editor().metric_units = true;
    show_template_values();
    EXPECT_EQ(text(B::txt_dheight), "119");
    EXPECT_EQ(values().Height1.text(), "4.7");
    // The flag has to be on again after showing, otherwise later typing would be ignored as in the
    // next test.
    EXPECT_TRUE(editor().editor_ready);
}

// With editor_ready off, both directions stop. The typed "3" stays in the box but is not read into
// the value, and showing does not put the value's "1.00" over it.
TEST_F(EditorFields, NothingHappensWhileTheEditorIsNotReady) {
    open_on(letter, "DVD");
    values().TopX1 = v("1");
    editor().editor_ready = false;
    type(B::txt_dleft, "3");
    show_template_values();
    EXPECT_EQ(values().TopX1.text(), "1");
    EXPECT_EQ(text(B::txt_dleft), "3");
}

// A bad size or position hides the panel it belongs to, and a bad disc diameter hides both, since
// the two discs share it. The disc spacing and the second jewel panel's left position hide
// nothing.
TEST_F(EditorFields, TextThatIsNoNumberHidesItsPanelOnly) {
    struct Case {
        const char* type;
        editor_box box;
        std::vector<preview_box> hidden;
    } cases[] = {
        {"DVD", B::txt_dtop, {preview_box::pic_full}},
        {"DISC", B::txt_cd1x, {preview_box::pic_1}},
        {"DISC", B::txt_cd2y, {preview_box::pic_2}},
        {"DISC", B::txt_cddiameter, {preview_box::pic_1, preview_box::pic_2}},
        {"DISC", B::txt_atob, {}},
        {"VCD CD JEWEL", B::txt_vcd1w, {preview_box::pic_1}},
        {"VCD CD JEWEL", B::txt_vcd2h, {preview_box::pic_2}},
        {"VCD CD JEWEL", B::txt_vcd2x, {}},
    };
    for (const Case& c : cases) {
        reset_template_editor();
        open_on(letter, c.type);
        // All three panels are switched on, even those the type does not use, so that hiding one
        // too many is noticed as well as hiding one too few.
        for (PreviewPanel& p : editor().panels) p.visible = true;
        // A copy of the whole geometry, so the comparison after typing also catches a change to a
        // field other than the one typed into.
        const EditorGeometry before = values();
        type(c.box, "abc");
        for (preview_box p : {preview_box::pic_1, preview_box::pic_2, preview_box::pic_full}) {
            const bool expect_hidden = std::find(c.hidden.begin(), c.hidden.end(), p) != c.hidden.end();
            EXPECT_EQ(preview_panel(p).visible, !expect_hidden) << c.type << " box " << int(c.box) << " panel " << int(p);
        }
        EXPECT_EQ(values(), before);
        // A value again brings the hidden panels back (a disc's panels follow
        // its values whatever was typed).
        if (std::string_view(c.type) == "DISC") continue;
        type(c.box, "2");
        for (preview_box p : c.hidden) EXPECT_TRUE(preview_panel(p).visible) << c.type << " box " << int(c.box);
    }
}

// A negative spacing is replaced in the box as well as in disc_spacing, so the two stay in step.
TEST_F(EditorFields, NegativeSpacingBecomesHalfAnInch) {
    open_on(letter, "DISC");
    type(B::txt_atob, "-1");
    EXPECT_EQ(text(B::txt_atob), "0.5");
    EXPECT_EQ(editor().disc_spacing.text(), "0.5");
}

// Typing a front panel's height also fills its width, in the box and in the value, because a front
// is treated as square. The rule goes by the side recorded for each panel, so the second panel,
// marked as back, gets only its height.
TEST_F(EditorFields, AFrontPanelsWidthFollowsItsHeight) {
    open_on(letter, "VCD CD JEWEL");
    // The sides are set by hand so that the test depends on the height rule alone and not on how a
    // panel's side is worked out.
    editor().sides = {insert_side::front, insert_side::back};
    type(B::txt_vcd1h, "4.75");
    EXPECT_EQ(text(B::txt_vcd1w), "4.75");
    EXPECT_EQ(values().Height1.text(), "4.75");
    EXPECT_EQ(values().Width1.text(), "4.75");
    type(B::txt_vcd2h, "5.9");
    EXPECT_EQ(values().Height2.text(), "5.9");
    EXPECT_TRUE(values().Width2.empty()) << "a back panel keeps its own width";
}

// A nearly square panel is a front and a clearly oblong one a back. The cases place the limit
// between a difference of 0.2 (4.75 by 4.95, still front) and 0.25 (4.75 by 5.0, back), whichever
// side is longer. Sizes that are 0, empty or no number give no side and picture 0.
TEST_F(EditorFields, InsertSideFollowsThePanelsShape) {
    struct Case {
        const char* width;
        const char* height;
        insert_side side;
        int picture;
    } cases[] = {
        {"4.75", "4.9", insert_side::front, 3}, {"4.75", "4.95", insert_side::front, 3},
        {"4.75", "5.0", insert_side::back, 2},  {"5.0", "4.75", insert_side::back, 2},
        {"5.9", "4.65", insert_side::back, 2},  {"0", "0", insert_side::none, 0},
        {"", "", insert_side::none, 0},         {"abc", "4", insert_side::none, 0},
    };
    for (const Case& c : cases) {
        reset_template_editor();
        // Only the type's text is set, without a type change, so the frame and picture checked
        // below come from set_insert_side itself.
        editor().type_text = "VCD CD JEWEL";
        values().Width1 = v(c.width);
        values().Height1 = v(c.height);
        set_insert_side();
        EXPECT_EQ(editor().sides[0], c.side) << c.width << " x " << c.height;
        EXPECT_EQ(preview_panel(preview_box::pic_1).picture, c.picture) << c.width << " x " << c.height;
        EXPECT_EQ(editor().frames.fra_center_height, 10935);
        EXPECT_EQ(editor().frames.shown, group_frame::fra_vcd);
    }
}

// The frame height here is what set_insert_side gives on its own. A full type change ends with
// another one: a disc has 9855 here and 10000 in the type change test.
TEST_F(EditorFields, InsertSideSetsUpTheTypesFrameAndPictures) {
    struct Case {
        const char* type;
        int height;
        group_frame frame;
        bool full, one, two;
        int full_picture, one_picture;
    } cases[] = {
        {"DVD", 9855, group_frame::fra_dvd, true, false, false, 1, 0},
        {"DISC", 9855, group_frame::fra_cd, false, true, true, 0, 4},
        {"VHS", 0, group_frame::none, false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        reset_template_editor();
        editor().type_text = c.type;
        set_insert_side();
        EXPECT_EQ(editor().frames.fra_center_height, c.height) << c.type;
        EXPECT_EQ(editor().frames.shown, c.frame) << c.type;
        EXPECT_EQ(preview_panel(preview_box::pic_full).visible, c.full) << c.type;
        EXPECT_EQ(preview_panel(preview_box::pic_1).visible, c.one) << c.type;
        EXPECT_EQ(preview_panel(preview_box::pic_2).visible, c.two) << c.type;
        EXPECT_EQ(preview_panel(preview_box::pic_full).picture, c.full_picture) << c.type;
        EXPECT_EQ(preview_panel(preview_box::pic_1).picture, c.one_picture) << c.type;
    }
}

// With the prompt chosen no group of boxes is active, so a value that is present is not shown and
// an explicit read of a box does not overwrite it with the box's empty text. The editor still has
// to end up ready.
TEST_F(EditorFields, ThePromptShowsAndReadsNothing) {
    open_on(letter, template_type_prompt);
    values().TopX1 = v("1");
    show_template_values();
    for (const EditorBox& b : editor().boxes) EXPECT_TRUE(b.text.isEmpty());
    EXPECT_TRUE(editor().editor_ready);
    read_template_field(B::txt_dleft);
    EXPECT_EQ(values().TopX1.text(), "1");
}

TEST_F(EditorFields, TypeChangeShowsTheTypesFrameAndPreviewBoxes) {
    struct Case {
        const char* type;
        group_frame frame;
        int caption;
        int centre_height;
        bool full, one, two;
    } cases[] = {
        {"IN-Lay", group_frame::fra_dvd, 30203, 10000, true, false, false},
        {"DISC", group_frame::fra_cd, 0, 10000, false, true, true},
        {"VCD CD JEWEL", group_frame::fra_vcd, 0, 10000, false, true, true},
        {"SELECT TEMPLATE TYPE", group_frame::none, 0, 7825, false, false, false},
    };
    for (const Case& c : cases) {
        reset_template_editor();
        // No paper is chosen after the reset, so changing the type has to work before any paper is
        // known.
        change_template_type(c.type);
        EXPECT_TRUE(editor().editor_ready);
        EXPECT_EQ(editor().frames.shown, c.frame) << c.type;
        EXPECT_EQ(editor().frames.fra_dvd_caption, c.caption) << c.type;
        EXPECT_EQ(editor().frames.fra_center_height, c.centre_height) << c.type;
        EXPECT_EQ(preview_panel(preview_box::pic_full).visible, c.full) << c.type;
        EXPECT_EQ(preview_panel(preview_box::pic_1).visible, c.one) << c.type;
        EXPECT_EQ(preview_panel(preview_box::pic_2).visible, c.two) << c.type;
    }
}

}  // namespace
