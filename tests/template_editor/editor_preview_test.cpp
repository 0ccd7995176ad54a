/*
 * Checks that the template editor's preview draws covers to scale and that centring keeps preview,
 * values and text boxes in step. A typical test opens a type on a paper, sets values() directly,
 * calls redraw_template() and compares the panels with lengths scaled by drawn(); centring tests
 * go through set_centre_check() and type() and then read values and boxes back. The state is
 * shared through editor(), so loops over papers reset it first, and a paper must be chosen before
 * drawn() is called. The last tests cover the rectangle and image size a panel hands to its
 * widget.
 */
#include "editor_fixture.h"

#include <cmath>

using namespace tarvex;
using namespace editor_testing;
using B = editor_box;
using P = preview_box;

namespace {

class EditorPreview : public EditorTest {
protected:
    // Preview twips of a length in inches on the paper now chosen: the sheet's
    // short side spans the 6000-twip frame.
    static double drawn(double inches) { return inches * 6000 / editor().paper_width; }
};

TEST_F(EditorPreview, EachPaperSetsItsSizesFramesAndScale) {
    struct Case {
        const char* name;
        double width, height;
        // The long side of the sheet in whole preview twips: letter gives 11 * 6000 / 8.5 =
        // 7764.7, cut to 7764. The A sizes do not follow exactly from the rounded inches (A4 would
        // give 8481, not 8485), so the frames are listed and not computed.
        int frame;
        // Preview twips per twip of the real sheet, at 1440 to the inch: letter gives 6000 / (8.5
        // * 1440) = 0.4902.
        double factor;
    } cases[] = {
        {"8 1/2 x 11", 8.5, 11, 7764, 0.4902},          {"8 1/2 x 14", 8.5, 14, 9882, 0.4902},
        {"11 x 17", 11, 17, 9272, 0.3788},              {"A3, 297 x 420 mm", 11.69, 16.54, 8485, 0.3564},
        {"A4, 210 x 297 mm", 8.27, 11.69, 8485, 0.5038}, {"A5, 148 x 210 mm", 5.83, 8.27, 8513, 0.7147},
    };
    for (const Case& c : cases) {
        reset_template_editor();
        paper_click(c.name);
        const TemplateEditorState& s = editor();
        EXPECT_EQ(s.paper_text, c.name);
        EXPECT_EQ(s.paper_width, c.width) << c.name;
        EXPECT_EQ(s.paper_height, c.height) << c.name;
        EXPECT_EQ(s.frames.fra_paper_width, c.frame) << c.name;
        EXPECT_NEAR(s.preview_factor, c.factor, 0.00005) << c.name;
        EXPECT_EQ(s.frames.window_width, c.frame + 651) << c.name;
        EXPECT_EQ(s.frames.fra_center_width, c.frame + 396) << c.name;
        EXPECT_EQ(s.frames.settings_frame_width, c.frame) << c.name;
        // The frame's width cancels out, leaving (651 - 396) / 2 = 127.5 for every paper.
        EXPECT_DOUBLE_EQ(s.frames.fra_center_left, (c.frame + 651) / 2.0 - (c.frame + 396) / 2.0) << c.name;
    }
}

TEST_F(EditorPreview, AnUnknownPaperKeepsThePaperButLaysTheFramesOut) {
    paper_click(letter);
    // Spoiled on purpose: the right numbers further down can then only come from a layout run by
    // the unknown name, not be left over from the letter click.
    editor().frames.window_width = 1;
    editor().frames.fra_center_left = 0;
    paper_click("Letter");
    EXPECT_EQ(editor().paper_text, letter);
    EXPECT_EQ(editor().paper_width, 8.5);
    EXPECT_EQ(editor().frames.fra_paper_width, 7764);
    EXPECT_EQ(editor().frames.window_width, 7764 + 651);
    EXPECT_DOUBLE_EQ(editor().frames.fra_center_left, 127.5);
}

// Every type on every paper: the preview boxes lie where the values say, at the paper's scale.
TEST_F(EditorPreview, BoxesLieWhereTheValuesSayOnEveryPaper) {
    for (const editor_paper& paper : editor_papers()) {
        const QString name = paper.name;
        reset_template_editor();
        open_on(name, "ZipDisc");
        // The order is X, Y, height, width for the first area, the same for the second, then disc
        // diameter and hole diameter. Height comes before width, so 3.9 is the height here.
        values() = EditorGeometry{v("1"), v("0.5"), v("3.9"), v("7.3"), {}, {}, {}, {}, {}, {}};
        redraw_template();
        const PreviewPanel& full = preview_panel(P::pic_full);
        EXPECT_DOUBLE_EQ(full.left, drawn(1)) << paper.name;
        EXPECT_DOUBLE_EQ(full.top, drawn(0.5)) << paper.name;
        EXPECT_NEAR(full.width, drawn(7.3), 1e-9) << paper.name;
        EXPECT_NEAR(full.height, drawn(3.9), 1e-9) << paper.name;

        change_template_type("VCD CD JEWEL");
        values() = EditorGeometry{v("0.3"), v("1.5"), v("4.65"), v("5.9"), v("6.2"), v("1.9"), v("4.72"), v("4.72"), {}, {}};
        redraw_template();
        const PreviewPanel& p1 = preview_panel(P::pic_1);
        const PreviewPanel& p2 = preview_panel(P::pic_2);
        EXPECT_NEAR(p1.left, drawn(0.3), 1e-9) << paper.name;
        EXPECT_NEAR(p1.top, drawn(1.5), 1e-9) << paper.name;
        EXPECT_NEAR(p1.width, drawn(5.9), 1e-9) << paper.name;
        EXPECT_NEAR(p1.height, drawn(4.65), 1e-9) << paper.name;
        EXPECT_NEAR(p2.left, drawn(6.2), 1e-9) << paper.name;
        EXPECT_NEAR(p2.top, drawn(1.9), 1e-9) << paper.name;
        // The first jewel area is the back insert and the second the front.
        EXPECT_EQ(editor().sides[0], insert_side::back);
        EXPECT_EQ(editor().sides[1], insert_side::front);

        change_template_type("DISC");
        values() = EditorGeometry{v("0.5"), v("1.95"), {}, {}, v("6"), v("1.95"), {}, {}, v("4.6"), v("1.5")};
        redraw_template();
        // p1 and p2 are references to the panels the jewel case used, so they show the disc as
        // soon as it is redrawn.
        EXPECT_NEAR(p1.left, drawn(0.5), 1e-9) << paper.name;
        EXPECT_NEAR(p1.top, drawn(1.95), 1e-9) << paper.name;
        EXPECT_NEAR(p1.width, drawn(4.6), 1e-9) << paper.name;
        EXPECT_EQ(p1.height, p1.width);
        EXPECT_NEAR(p2.left, drawn(6), 1e-9) << paper.name;
        // The hole is drawn to scale like its disc.
        ASSERT_TRUE(p1.hole && p2.hole) << paper.name;
        // The value is a diameter but the panel holds a radius, hence the half.
        EXPECT_NEAR(*p1.hole, drawn(1.5) / 2, 1e-9) << paper.name;
        EXPECT_EQ(*p2.hole, *p1.hole);
    }
}

TEST_F(EditorPreview, HoleRadiusFollowsThePaper) {
    struct Case {
        const char* paper;
        // In preview twips, for a 1.5 inch hole: on letter 1.5 * 6000 / 8.5 / 2 = 529.41.
        double radius;
    } cases[] = {{"8 1/2 x 11", 529.41}, {"11 x 17", 409.09}, {"A5, 148 x 210 mm", 771.87}};
    for (const Case& c : cases) {
        reset_template_editor();
        open_on(c.paper, "DISC");
        // The second disc's X and Y are left empty, which means a single label.
        values() = EditorGeometry{v("0.5"), v("1.95"), {}, {}, {}, {}, {}, {}, v("4.6"), v("1.5")};
        redraw_template();
        ASSERT_TRUE(preview_panel(P::pic_1).hole) << c.paper;
        EXPECT_NEAR(*preview_panel(P::pic_1).hole, c.radius, 0.01) << c.paper;
        EXPECT_FALSE(preview_panel(P::pic_2).hole) << "no second disc, no second hole";
    }
}

TEST_F(EditorPreview, ACentredBoxCoverGetsItsValuesWrittenBack) {
    open_on(letter, "DVD");
    values() = EditorGeometry{v("0.2"), v("0.3"), v("5"), v("10"), {}, {}, {}, {}, {}, {}};
    show_template_values();
    set_centre_check(centre_check::chk_dtcenter, true);
    // The sheet lies on its side, 8.5 inches high: (8.5 - 5) / 2 = 1.75.
    EXPECT_EQ(values().TopY1.text(), "1.75");
    EXPECT_EQ(text(B::txt_dtop), "1.75");
    EXPECT_FALSE(editor_box_state(B::txt_dtop).enabled);
    EXPECT_DOUBLE_EQ(preview_panel(P::pic_full).top, 3000 - drawn(5) / 2);
    set_centre_check(centre_check::chk_dlcenter, true);
    EXPECT_EQ(values().TopX1.text(), "0.50");
    // Centred in the whole-twip frame, so the middle is 3882 and not drawn(5.5) = 3882.35. The
    // distance comes to 0.4995 inch, which is written as 0.50.
    EXPECT_DOUBLE_EQ(preview_panel(P::pic_full).left, 7764 / 2.0 - drawn(10) / 2);
    // A new size moves the centred cover: the boxes centring took over say where.
    type(B::txt_dwidth, "8");
    type(B::txt_dheight, "6");
    EXPECT_EQ(values().TopX1.text(), "1.50");
    EXPECT_EQ(text(B::txt_dleft), "1.50");
    EXPECT_EQ(text(B::txt_dtop), "1.25");
    // Switched off, the centred value stays and can be edited.
    set_centre_check(centre_check::chk_dtcenter, false);
    EXPECT_TRUE(editor_box_state(B::txt_dtop).enabled);
    EXPECT_EQ(values().TopY1.text(), "1.25");
    type(B::txt_dtop, "2");
    // Typed text is kept as typed, while centring writes two decimals.
    EXPECT_EQ(values().TopY1.text(), "2");
}

// Each test starts from the same pair of discs and measures it with gap(), which does not change
// when the pair moves as a whole.
class DiscCentring : public EditorPreview {
protected:
    // Two 4.6 inch discs with a 0.9 inch gap between them on letter paper.
    void SetUp() override {
        EditorPreview::SetUp();
        open_on(letter, "DISC");
        // The first disc ends at 0.5 + 4.6 = 5.1 and the second starts at 6, which leaves the 0.9.
        // The two Y values differ so that vertical centring has to move both discs to one height.
        values() = EditorGeometry{v("0.5"), v("0.2"), {}, {}, v("6"), v("1.3"), {}, {}, v("4.6"), v("1.5")};
        show_template_values();
    }
    // In preview twips, from the first disc's right edge to the second's left edge; negative when
    // they overlap.
    static double gap() {
        return preview_panel(P::pic_2).left - (preview_panel(P::pic_1).left + preview_panel(P::pic_1).width);
    }
};

TEST_F(DiscCentring, ThePairKeepsItsGapAroundTheCentreLine) {
    set_centre_check(centre_check::chk_cdlcenter, true);
    EXPECT_EQ(editor().disc_spacing.text(), "0.90");
    EXPECT_EQ(text(B::txt_atob), "0.90");
    EXPECT_NEAR(gap(), drawn(0.9), 1e-9);
    // The centre line runs through the middle of the gap, with about 317.6 twips on either side.
    EXPECT_NEAR(preview_panel(P::pic_2).left - 7764 / 2.0, 7764 / 2.0 - (preview_panel(P::pic_1).left + preview_panel(P::pic_1).width), 1e-9);
    // Dividing by drawn(1) turns preview twips back into inches: the discs land at 0.45 and 5.95.
    EXPECT_EQ(values().TopX1.text(), format_fixed(preview_panel(P::pic_1).left / drawn(1), 2));
    EXPECT_EQ(values().TopX2.text(), format_fixed(preview_panel(P::pic_2).left / drawn(1), 2));
    EXPECT_FALSE(editor_box_state(B::txt_cd1x).enabled);
    EXPECT_FALSE(editor_box_state(B::txt_cd2x).enabled);
    EXPECT_TRUE(editor_box_state(B::txt_atob).visible);
    EXPECT_TRUE(editor_box_state(B::txt_atob).enabled);
    type(B::txt_atob, "-1");  // no spacing below nothing: half an inch
    EXPECT_EQ(text(B::txt_cd1x), values().TopX1.text());
    EXPECT_EQ(text(B::txt_cd2x), values().TopX2.text());
    EXPECT_NEAR(gap(), drawn(0.5), 1e-9);
}

TEST_F(DiscCentring, WithNoSpacingTheDiscsTouchAtTheCentre) {
    set_centre_check(centre_check::chk_cdlcenter, true);
    // Zero is a spacing of its own and does not fall back to half an inch as a negative one does.
    type(B::txt_atob, "0");
    EXPECT_NEAR(gap(), 0, 1e-9);
    EXPECT_NEAR(preview_panel(P::pic_2).left, 7764 / 2.0, 1e-9);
}

TEST_F(DiscCentring, OverlappingDiscsGetHalfAnInch) {
    // The second disc now starts at 4, inside the first, which ends at 5.1. The measured gap of
    // -1.1 cannot be kept, so the default is used and shown as "0.5", without the second decimal
    // of a measured gap.
    values().TopX2 = v("4");
    set_centre_check(centre_check::chk_cdlcenter, true);
    EXPECT_EQ(editor().disc_spacing.text(), "0.5");
    EXPECT_NEAR(gap(), drawn(0.5), 1e-9);
}

TEST_F(DiscCentring, SwitchedOffTheSpacingGoes) {
    set_centre_check(centre_check::chk_cdlcenter, true);
    set_centre_check(centre_check::chk_cdlcenter, false);
    EXPECT_TRUE(editor().disc_spacing.empty());
    EXPECT_TRUE(text(B::txt_atob).isEmpty());
    EXPECT_FALSE(editor_box_state(B::txt_atob).visible);
    EXPECT_FALSE(editor_box_state(B::txt_atob).enabled);
    EXPECT_TRUE(editor_box_state(B::txt_cd1x).enabled);
    // The tolerance of a hundredth of an inch leaves room for the two-decimal rounding of the
    // positions centring wrote back.
    EXPECT_NEAR(gap(), drawn(0.9), 0.01 * drawn(1)) << "the discs stay where centring put them";
}

TEST_F(DiscCentring, EachDiscIsCentredTopToBottom) {
    set_centre_check(centre_check::chk_cdtcenter, true);
    // (8.5 - 4.6) / 2 = 1.95 for both discs, whatever their heights were before.
    EXPECT_EQ(values().TopY1.text(), "1.95");
    EXPECT_EQ(values().TopY2.text(), "1.95");
    EXPECT_DOUBLE_EQ(preview_panel(P::pic_1).top, 3000 - drawn(4.6) / 2);
    EXPECT_FALSE(editor_box_state(B::txt_cd1y).enabled);
    EXPECT_FALSE(editor_box_state(B::txt_cd2y).enabled);
    set_centre_check(centre_check::chk_cdtcenter, false);
    EXPECT_TRUE(editor_box_state(B::txt_cd1y).enabled);
}

TEST_F(DiscCentring, ASingleLabelStaysSingle) {
    // An empty position means there is no second disc. If centring filled it in, a second label
    // would appear that the template does not have.
    values().TopX2 = editor_value();
    values().TopY2 = editor_value();
    set_centre_check(centre_check::chk_cdtcenter, true);
    set_centre_check(centre_check::chk_cdlcenter, true);
    EXPECT_TRUE(values().TopX2.empty());
    EXPECT_TRUE(values().TopY2.empty());
    EXPECT_FALSE(preview_panel(P::pic_2).visible);
    EXPECT_EQ(values().TopY1.text(), "1.95");
}

TEST_F(EditorPreview, NothingIsDrawnWhileNotReadyButDiscVisibility) {
    open_on(letter, "DISC");
    // The second disc has a Y but no X, and that is enough to hide it.
    values() = EditorGeometry{v("0.5"), v("0.2"), {}, {}, {}, v("1.3"), {}, {}, v("4.6"), {}};
    editor().editor_ready = false;
    const auto before = editor().panels;
    // Switched on by hand so that the draw call has something to turn off: visibility is updated
    // even when the editor is not ready, positions and sizes are not.
    preview_panel(P::pic_2).visible = true;
    draw_disc_template();
    EXPECT_TRUE(preview_panel(P::pic_1).visible);
    EXPECT_FALSE(preview_panel(P::pic_2).visible);
    EXPECT_EQ(preview_panel(P::pic_1).left, before[0].left);
    EXPECT_EQ(preview_panel(P::pic_1).width, before[0].width);
    draw_box_template();
    draw_jewel_template();
    // In the saved panels, index 0 is pic_1 and index 2 is pic_full.
    EXPECT_EQ(preview_panel(P::pic_full).width, before[2].width);
    set_centre_check(centre_check::chk_cdtcenter, true);
    EXPECT_EQ(values().TopY1.text(), "0.2") << "disc centring waits for the editor";
}

TEST_F(EditorPreview, ThePromptDrawsNothingAndJewelsIgnoreCentring) {
    open_on(letter, template_type_prompt);
    values() = EditorGeometry{v("1"), v("1"), v("1"), v("1"), {}, {}, {}, {}, {}, {}};
    redraw_template();
    for (const PreviewPanel& p : editor().panels) {
        EXPECT_EQ(p.width, 0);
        EXPECT_FALSE(p.visible);
    }
    change_template_type("VCD CD JEWEL");
    // All four centring flags are set directly, without set_centre_check(), so only the redraw
    // could act on them. The value staying "0.3" shows that nothing was written back either.
    editor().centre = {true, true, true, true};
    values() = EditorGeometry{v("0.3"), v("1.5"), v("4.65"), v("5.9"), {}, {}, {}, {}, {}, {}};
    redraw_template();
    EXPECT_NEAR(preview_panel(P::pic_1).left, drawn(0.3), 1e-9);
    EXPECT_EQ(values().TopX1.text(), "0.3");
}

TEST_F(EditorPreview, WidgetsGetBoundedGeometryAndNoEmptyBoxes) {
    struct Case {
        double left, top, width, height;
        // Edges are rounded to whole twips (2000.5 becomes 2001) and held within 60000 either way.
        // A width or height that is zero, negative or not a number gives no rectangle at all.
        std::optional<QRect> shown;
    } cases[] = {
        {100.4, 200.6, 3000, 2000.5, QRect(100, 201, 3000, 2001)},
        {1e30, -1e30, 1e30, 50, QRect(60000, -60000, 60000, 50)},
        {0, 0, -5 * 1440, 100, std::nullopt},
        {0, 0, 100, 0, std::nullopt},
        {0, 0, 100, std::nan(""), std::nullopt},
    };
    for (const Case& c : cases) {
        PreviewPanel p;
        p.visible = true;
        p.left = c.left, p.top = c.top, p.width = c.width, p.height = c.height;
        EXPECT_EQ(p.shown(), c.shown) << c.left << " " << c.top << " " << c.width << " " << c.height;
        // A hidden panel gives no rectangle even when its numbers are good.
        p.visible = false;
        EXPECT_FALSE(p.shown());
    }
}

TEST_F(EditorPreview, ImagesFitInsideTheirBoxes) {
    open_on(letter, "DVD");
    values() = EditorGeometry{v("1"), v("1"), v("5"), v("10"), {}, {}, {}, {}, {}, {}};
    redraw_template();
    const PreviewPanel& full = preview_panel(P::pic_full);
    // The box is rounded first and then loses 30 each way: 7059 x 3529 becomes 7029 x 3499.
    EXPECT_EQ(full.image_size(), QSize(int(std::lround(drawn(10))) - 30, int(std::lround(drawn(5))) - 30));
    // A panel without a size gives 0 x 0, not -30 x -30.
    EXPECT_EQ(PreviewPanel{}.image_size(), QSize(0, 0));
}

}  // namespace
