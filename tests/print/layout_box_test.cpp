/*
 * Checks where the one-picture cover layouts put their picture, by recording the drawing calls and
 * comparing them with worked coordinates. A test stores template rows for a family, names the
 * remembered one in services, and runs a job made from a recording surface and a cover type.
 * Results are read from the returned outcome, the recorded calls and the shared layout_state. That
 * state and the services live on between layouts in one test, so loops reset or overwrite them,
 * and planted marker values show that a layout left a field alone.
 */
#include "layout_fixture.h"

#include <gtest/gtest.h>

using namespace tarvex;
using namespace layout_testing;
using platform::ImageSlot;

namespace {

// One row of the placement table. A size is inches times 1440 units, or 480 in a preview, and the
// picture starts at (page - size) / 2: 4.75 inches give 6840, and (11520 - 6840) / 2 = 2340.
struct BoxCase {
    const char* mode;
    template_type family;
    double page_width, page_height;
    bool preview;
    // Kept as text because templates hold their measures as strings, which the layout has to
    // parse.
    const char* width_in;
    const char* height_in;
    std::vector<double> rect;   // x, y, width, height of the picture
    QColor picture;
};

// The colour tells which picture was drawn: the table's covers must show red, the text cover the
// drawing box's yellow.
const QColor red(Qt::red), yellow(Qt::yellow);

// Letter portrait printable area 11520 x 15120; landscape 15840 x 12240 (no margins).
const BoxCase box_cases[] = {
    {"Mini-Disc Case", template_type::MiniDisc_Jewel, 11520, 15120, false, "4.75", "4.25", {2340, 4500, 6840, 6120}, red},
    {"Mini-Disc Case", template_type::MiniDisc_Jewel, 4250, 5500, true, "4.75", "4.25", {985, 1730, 2280, 2040}, red},
    {"Mini-Disc Case", template_type::MiniDisc_Jewel, 11520, 15120, false, "9", "4.25", {-720, 4500, 12960, 6120}, red},
    {"ZIP Disc Case", template_type::ZipDisc, 11520, 15120, false, "4.75", "4.25", {2340, 4500, 6840, 6120}, red},
    {"ZIP Disc Case", template_type::ZipDisc, 11520, 15120, false, "9", "4.25", {-720, 4500, 12960, 6120}, red},
    {"ZIP Disc Case", template_type::ZipDisc, 4250, 5500, true, "9", "4.25", {-35, 1730, 4320, 2040}, red},
    {"DVD No Fold In-Lay", template_type::Inlay, 11520, 15120, false, "4.75", "4.25", {2340, 4500, 6840, 6120}, red},
    {"DVD No Fold In-Lay", template_type::Inlay, 11520, 15120, false, "9", "4.25", {0, 4500, 11520, 6120}, red},
    {"DVD No Fold In-Lay", template_type::Inlay, 4250, 5500, true, "9", "4.25", {0, 1730, 4250, 2040}, red},
    {"DVD Single Fold In-Lay", template_type::Inlay, 11520, 15120, false, "4.75", "4.25", {2340, 4500, 6840, 6120}, red},
    {"DVD Single Fold In-Lay", template_type::Inlay, 11520, 15120, false, "9", "4.25", {0, 4500, 11520, 6120}, red},
    {"DVD Single Fold In-Lay", template_type::Inlay, 4250, 5500, true, "4.75", "4.25", {985, 1730, 2280, 2040}, red},
    {"VHS Full Cover", template_type::VHS, 15840, 12240, false, "8", "7.5", {2160, 720, 11520, 10800}, red},
    {"VHS Full Cover", template_type::VHS, 15840, 12240, false, "12", "7.5", {0, 720, 15840, 10800}, red},
    {"VHS Full Cover", template_type::VHS, 15840, 12240, false, "8", "9", {2160, -360, 11520, 12960}, red},
    {"VHS Full Cover", template_type::VHS, 7000, 4250, true, "8", "7.5", {1580, 325, 3840, 3600}, red},
    {"VHS Full Cover", template_type::VHS, 4250, 5500, true, "9", "7.5", {0, 950, 4250, 3600}, red},
};

}  // namespace

class LayoutBox : public LayoutTest {};

// Pictures wider than the page go two ways. Mini-disc and ZIP cases keep their size and overhang
// equally: 9 inches on 11520 units start at (11520 - 12960) / 2 = -720. Inlays and the VHS cover
// are narrowed to the page and start at 0. Height is not squeezed: 9 inches on a VHS page of 12240
// put the top at -360.
TEST_F(LayoutBox, EveryBoxCoverIsCentredOrSqueezedAcross) {
    for (const BoxCase& c : box_cases) {
        // GoogleTest runs SetUp once before the test body, so it is called again to give each row
        // the fixture's setup.
        SetUp();
        // A far-off position shows that TopX1 and TopY1 do not move these covers.
        set_family(c.family, {area_template("Mine", "0.3", "9.7", c.height_in, c.width_in)});
        services.remembered[c.family] = "Mine";
        RecordingSurface surface(c.page_width, c.page_height, c.preview);
        const QString what = QStringLiteral("%1 %2 wide%3").arg(c.mode, c.width_in, c.preview ? " preview" : "");

        EXPECT_EQ(run_layout(job(surface, c.mode)), LayoutOutcome::drawn) << qPrintable(what);
        // An ASSERT, because the next line indexes the first call.
        ASSERT_EQ(surface.calls().size(), 1u) << qPrintable(what);
        const RecordedCall& call = surface.calls()[0];
        EXPECT_EQ(call.name, c.preview ? "place_image" : "PaintPicture") << qPrintable(what);
        if (c.preview) { EXPECT_EQ(call.slot, ImageSlot::img_full); }
        EXPECT_EQ(call.args, c.rect) << qPrintable(what);
        EXPECT_EQ(call.picture.pixelColor(0, 0), c.picture) << qPrintable(what);

        const LayoutState& s = layout_state();
        EXPECT_EQ(s.layout_scale, c.preview ? 480 : 1440);
        EXPECT_EQ((std::vector<double>{double(s.area_left), double(s.area_top), double(s.area_width),
                                       double(s.area_height)}),
                  c.rect)
            << "the area left for the marks: " << qPrintable(what);
        // The template corner is still worked out from the page centre, though it does not move
        // the picture. On the 11520 x 15120 page it is 5760 - 432 = 5328 across and 7560 - 13968 =
        // -6408 down.
        EXPECT_EQ(s.template_left, int32_t(std::nearbyint(c.page_width / 2 - 0.3 * s.layout_scale)));
        EXPECT_EQ(s.template_top, int32_t(std::nearbyint(c.page_height / 2 - 9.7 * s.layout_scale)));
        EXPECT_TRUE(services.log.isEmpty()) << qPrintable(services.log.join(';'));
    }
}

TEST_F(LayoutBox, TheTextCoverTakesAFixedAreaAndTheDrawingBox) {
    struct Case {
        double w, h;
        bool preview;
        std::vector<double> rect;
    };
    // The fixed area is 10.75 x 7.25 inches: 15480 x 10440 units in print, 5160 x 3480 in a
    // preview. It is centred, so (15840 - 15480) / 2 = 180; on a narrower page the width shrinks
    // to the page and the left edge is 0.
    const Case cases[] = {
        {15840, 12240, false, {180, 900, 15480, 10440}},
        {11520, 12240, false, {0, 900, 11520, 10440}},
        {7000, 4250, true, {920, 385, 5160, 3480}},
        {4250, 5500, true, {0, 1010, 4250, 3480}},
    };
    for (const Case& c : cases) {
        layout_state() = {};
        // A marker that stays only if the layout leaves the template position unwritten.
        layout_state().template_left = 77;
        RecordingSurface surface(c.w, c.h, c.preview);
        EXPECT_EQ(run_layout(job(surface, "DVD Text Cover")), LayoutOutcome::drawn);
        ASSERT_EQ(surface.calls().size(), 1u);
        EXPECT_EQ(surface.calls()[0].args, c.rect) << c.w;
        EXPECT_EQ(surface.calls()[0].picture.pixelColor(0, 0), yellow) << "the drawing box's picture";
        EXPECT_EQ(layout_state().template_left, 77) << "no template is involved";
        EXPECT_TRUE(services.questions.isEmpty());
    }
}

TEST_F(LayoutBox, EachValueIsRoundedOnceHalfToEven) {
    // 11521 / 2 - 3420 = 2340.5 -> 2340; 11523 / 2 - 3420 = 2341.5 -> 2342. Rounding
    // the half page first would give 2341 and 2342.
    for (auto [page, left] : {std::pair{11521.0, 2340}, std::pair{11523.0, 2342}}) {
        // 4.75 inches are 6840 units, half of them the 3420 above, so an odd page width puts the
        // left edge exactly on a tie.
        set_family(template_type::ZipDisc, {area_template("Z", "1", "1", "4.25", "4.75")});
        services.remembered[template_type::ZipDisc] = "Z";
        RecordingSurface surface(page, 15120);
        ASSERT_EQ(print_layout_zip_case(job(surface, "ZIP Disc Case")), LayoutOutcome::drawn);
        EXPECT_EQ(layout_state().area_left, left) << page;
    }
    // 2.5 inches x 1440 is exact; 0.00034722 inch x 1440 = 0.4999968 -> 0, not 1.
    set_family(template_type::ZipDisc, {area_template("Z", "1", "1", "0.00034722", "2.5")});
    RecordingSurface surface(11520, 15120);
    EXPECT_EQ(print_layout_zip_case(job(surface, "ZIP Disc Case")), LayoutOutcome::failed)
        << "a height that rounds to 0 draws nothing";
}

TEST_F(LayoutBox, TemplateLookupByExactNameWithFallbackToTheLastRow) {
    // Widths of 1, 2 and 3 inches become 1440, 2880 and 4320, so area_width alone tells which row
    // was picked.
    set_family(template_type::MiniDisc_Jewel, {area_template("First", "0", "0", "1", "1"),
                                              area_template("Second", "0", "0", "2", "2"),
                                              area_template("Last", "0", "0", "3", "3")});
    struct Case {
        const char* remembered;
        int32_t expected_width;
    };
    // Letter case and a trailing space both break the match, and an unmatched or empty name lands
    // on the last row's 4320.
    const Case cases[] = {{"Second", 2880}, {"second", 4320}, {"Second ", 4320}, {"", 4320}, {"First", 1440}};
    for (const Case& c : cases) {
        services.remembered[template_type::MiniDisc_Jewel] = c.remembered;
        RecordingSurface surface(11520, 15120);
        EXPECT_EQ(print_layout_minidisc_case(job(surface, "Mini-Disc Case")), LayoutOutcome::drawn);
        EXPECT_EQ(layout_state().area_width, c.expected_width) << c.remembered;
    }
}

TEST_F(LayoutBox, UntestedTemplatesAreAskedAboutWhenPrintingOnly) {
    const QString question =
        "This Template is not been tested yet.  It may produced unintended results, Do you still wish to print?";
    // The closing "False" marks the row as untested. It must also stay the last row, since the
    // fallback check below relies on that.
    set_family(template_type::VHS, {area_template("Other", "0", "0", "1", "1"),
                                    area_template("Untested", "0", "0", "7.5", "8", "False")});
    services.remembered[template_type::VHS] = "Untested";

    RecordingSurface preview(7000, 4250, true);
    EXPECT_EQ(print_layout_vhs_full(job(preview, "VHS Full Cover")), LayoutOutcome::drawn);
    EXPECT_TRUE(services.questions.isEmpty()) << "never asked in the preview";

    // A marker: a refused layout has to return before it writes the area.
    layout_state().area_width = 1234;
    services.answers = {false};
    RecordingSurface refused(15840, 12240);
    EXPECT_EQ(print_layout_vhs_full(job(refused, "VHS Full Cover")), LayoutOutcome::refused);
    EXPECT_EQ(services.questions, QStringList{question});
    EXPECT_TRUE(layout_state().template_refused);
    EXPECT_TRUE(refused.calls().empty());
    EXPECT_FALSE(refused.job_open()) << "nothing opened the job";
    EXPECT_EQ(layout_state().area_width, 1234) << "the previous layout's state stays";

    services.answers = {true};
    RecordingSurface accepted(15840, 12240);
    EXPECT_EQ(print_layout_vhs_full(job(accepted, "VHS Full Cover")), LayoutOutcome::drawn);
    EXPECT_EQ(accepted.calls().size(), 1u);

    // A remembered name that is missing falls back to the last row, and that row
    // is untested: it is asked about too, so it never prints unasked.
    services.remembered[template_type::VHS] = "Gone";
    // The same row was accepted just before, yet that answer does not carry over to the next job.
    services.answers = {false};
    RecordingSurface fallback(15840, 12240);
    EXPECT_EQ(print_layout_vhs_full(job(fallback, "VHS Full Cover")), LayoutOutcome::refused);
    // Questions add up over the test: one each for the refused, the accepted and the fallback job.
    EXPECT_EQ(services.questions.size(), 3);
}

TEST_F(LayoutBox, UnusableTemplateValuesFailWithTheLogLineAndDrawNothing) {
    struct Case {
        const char* what;
        std::vector<template_record> rows;
    };
    // An empty table has no last row to fall back to. The position must parse even though it does
    // not move this cover. 1e12 inches times 1440 is far past 2147483647, the largest 32-bit
    // value. Negative and zero sizes do parse but leave nothing to draw.
    const Case cases[] = {
        {"empty table", {}},
        {"empty width", {area_template("Mine", "1", "1", "4", "")}},
        {"text width", {area_template("Mine", "1", "1", "4", "wide")}},
        {"position not a number", {area_template("Mine", "x", "1", "4", "4")}},
        {"beyond 32 bits", {area_template("Mine", "1", "1", "4", "1e12")}},
        {"negative width", {area_template("Mine", "1", "1", "4", "-4")}},
        {"zero height", {area_template("Mine", "1", "1", "0", "4")}},
    };
    for (const Case& c : cases) {
        SetUp();
        set_family(template_type::MiniDisc_Jewel, c.rows);
        services.remembered[template_type::MiniDisc_Jewel] = "Mine";
        // Emptied after the setup, so the comparison below sees just what this layout logs.
        services.log.clear();
        RecordingSurface surface(11520, 15120);
        EXPECT_EQ(run_layout(job(surface, "Mini-Disc Case")), LayoutOutcome::failed) << c.what;
        EXPECT_TRUE(surface.calls().empty()) << c.what;
        EXPECT_EQ(services.log, QStringList{"2|T1110:  Mini-Disc Case"}) << c.what;
    }
}

TEST_F(LayoutBox, CommaDecimalsAreReadAsWell) {
    // Height comes before width here, so this is the table's 4.75 x 4.25 inch box and must give
    // the same rectangle.
    set_family(template_type::Inlay, {area_template("Mine", "1", "1", "4,25", "4,75")});
    services.remembered[template_type::Inlay] = "Mine";
    RecordingSurface surface(11520, 15120);
    EXPECT_EQ(run_layout(job(surface, "DVD No Fold In-Lay")), LayoutOutcome::drawn);
    EXPECT_EQ(surface.calls()[0].args, (std::vector<double>{2340, 4500, 6840, 6120}));
}

TEST_F(LayoutBox, InlayPreviewUsesTheTemplateNamedAfterTheCoverTypeOnlyWhenThereIsOne) {
    set_family(template_type::Inlay, {area_template("Chosen", "0", "0", "1", "1"),
                                      area_template("DVD Single Fold In-Lay", "0", "0", "2", "2")});
    services.remembered[template_type::Inlay] = "Chosen";
    RecordingSurface preview(7000, 4250, true);
    EXPECT_EQ(run_layout(job(preview, "DVD No Fold In-Lay")), LayoutOutcome::drawn);
    EXPECT_EQ(services.remembered[template_type::Inlay], "Chosen") << "no template of that name: choice kept";
    EXPECT_EQ(layout_state().area_width, 480);

    // Now a row bears the cover type's name, so the preview takes it and also writes it back as
    // the remembered choice. The width shows the switch: 2 x 480 = 960 instead of 480.
    EXPECT_EQ(run_layout(job(preview, "DVD Single Fold In-Lay")), LayoutOutcome::drawn);
    EXPECT_EQ(services.remembered[template_type::Inlay], "DVD Single Fold In-Lay");
    EXPECT_EQ(layout_state().area_width, 960);

    // Put back because the preview has just overwritten it; otherwise the printing check would
    // prove nothing.
    services.remembered[template_type::Inlay] = "Chosen";
    RecordingSurface printer(11520, 15120);
    EXPECT_EQ(run_layout(job(printer, "DVD Single Fold In-Lay")), LayoutOutcome::drawn);
    EXPECT_EQ(services.remembered[template_type::Inlay], "Chosen") << "printing keeps the user's choice";
}

TEST_F(LayoutBox, CoverTypesWithoutARoutineDrawNothing) {
    RecordingSurface surface(11520, 15120);
    // The lookup is exact, so a known name in lower case is as unknown as an empty one. The
    // outcome is no_routine, kept apart from the failed that unusable templates give.
    for (const char* mode : {"Mini-Disc Label", "mini-disc case", ""}) {
        EXPECT_EQ(layout_routine_for(mode), nullptr) << mode;
        EXPECT_EQ(run_layout(job(surface, mode)), LayoutOutcome::no_routine) << mode;
    }
    // One surface served all three runs, so this single check covers them together.
    EXPECT_TRUE(surface.calls().empty());
    EXPECT_EQ(layout_routine_for("CD\\VCD Jewel Case"), &print_layout_jewel_case);
    EXPECT_EQ(layout_routine_for("DVD Split Cover (Spline w/ Front)"), &print_layout_dvd_split_front);
}
