#include "editor_fixture.h"

#include "foundation/mod_settings.h"
#include "print/cover_type.h"
#include "print/mod_print_layout.h"
#include "print/mod_printer_setup.h"
#include "print/pdf_raster.h"
#include "print/program_layout_services.h"
#include "print/qprinter_surface.h"
#include "print/recording_surface.h"
#include "support/test_env.h"

#include <QRectF>
#include <cctype>
#include <utility>
#include <vector>

using namespace tarvex;
using namespace editor_testing;
using B = editor_box;
using P = preview_box;

// A template made in the editor, saved, committed to Templates.dat and read
// back prints where the editor's preview drew it: on a recorded page and on a
// PDF sheet, whose printable area lies inside a margin.
namespace {

struct RoundTripCase {
    const char* keyword;
    const char* mode;
    bool metric;
    std::vector<std::pair<editor_box, const char*>> typed;
    std::vector<centre_check> ticked;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.mode; }

// The cover type's letters, as CTest lists the case.
std::string test_name(const RoundTripCase& c) {
    std::string name;
    for (const char* p = c.mode; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

using C = centre_check;
const RoundTripCase round_trip_cases[] = {
    {"DVD", "DVD Full Cover", false,
     {{B::txt_dleft, "0.4"}, {B::txt_dtop, "0.6"}, {B::txt_dheight, "7.2"}, {B::txt_dwidth, "10.1"}}, {}},
    {"IN-Lay", "DVD No Fold In-Lay", false, {{B::txt_dheight, "5.9"}, {B::txt_dwidth, "9.3"}},
     {C::chk_dlcenter, C::chk_dtcenter}},
    {"MiniDisc", "Mini-Disc Case", true, {{B::txt_dheight, "108"}, {B::txt_dwidth, "121"}},
     {C::chk_dlcenter, C::chk_dtcenter}},
    {"VHS", "VHS Full Cover", false, {{B::txt_dheight, "7.25"}, {B::txt_dwidth, "8"}},
     {C::chk_dtcenter, C::chk_dlcenter}},
    {"ZipDisc", "ZIP Disc Case", false, {{B::txt_dheight, "3.9"}, {B::txt_dwidth, "7.3"}},
     {C::chk_dlcenter, C::chk_dtcenter}},
    {"DISC", "CD\\DVD Disc Label", false,
     {{B::txt_cddiameter, "4.6"}, {B::txt_innerdiameter, "1.5"}, {B::txt_cd1x, "0.5"}, {B::txt_cd1y, "1.2"},
      {B::txt_cd2x, "6"}, {B::txt_cd2y, "1.95"}},
     {C::chk_cdlcenter}},
    {"VCD CD JEWEL", "CD\\VCD Jewel Case", false,
     {{B::txt_vcd1x, "0.3"}, {B::txt_vcd1y, "1.5"}, {B::txt_vcd1h, "4.65"}, {B::txt_vcd1w, "5.9"},
      {B::txt_vcd2x, "6.2"}, {B::txt_vcd2y, "1.9"}, {B::txt_vcd2h, "4.72"}, {B::txt_vcd2w, "4.72"}},
     {}},
};

bool upright_page(const char* mode) {
    return find_cover_type(QString(mode))->orientation == platform::PageOrientation::portrait;
}

// A letter sheet as the recorded printer's page, lying down for the box covers.
RecordingSurface letter_page(const char* mode) {
    const bool upright = upright_page(mode);
    return RecordingSurface(upright ? 8.5 * 1440 : 11 * 1440, upright ? 11 * 1440 : 8.5 * 1440);
}

const QString title = QStringLiteral("Made in the editor");

class RoundTrip : public EditorTest, public ::testing::WithParamInterface<RoundTripCase> {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        reset_program_settings();
        layout_state() = {};
    }
    void TearDown() override {
        layout_state() = {};
        EditorTest::TearDown();
    }

    // Makes the template in the editor on letter paper; returns where the
    // preview shows its pictures, in twips of the printed page (an upright page
    // has the editor's X running down).
    std::vector<QRectF> edit(const RoundTripCase& c) {
        open_on(letter, c.keyword);
        editor().metric_units = c.metric;
        for (const auto& [box, text] : c.typed) type(box, text);
        for (centre_check check : c.ticked) set_centre_check(check, true);
        const bool upright = group_of_keyword(QString(c.keyword)) != editor_group::box_cover;
        std::vector<QRectF> shown;
        for (P p : upright ? std::vector<P>{P::pic_1, P::pic_2} : std::vector<P>{P::pic_full}) {
            const PreviewPanel& panel = preview_panel(p);
            EXPECT_TRUE(panel.shown()) << c.mode;
            const double f = editor().preview_factor;
            const QRectF paper(panel.left / f, panel.top / f, panel.width / f, panel.height / f);
            shown.push_back(upright ? QRectF(paper.top(), paper.left(), paper.height(), paper.width()) : paper);
        }
        return shown;
    }

    // Saves the template and commits the tables to Templates.dat and back.
    void save_and_commit(const RoundTripCase& c) {
        editor().title = title;
        ASSERT_EQ(save_template_record(), template_save_result::saved);
        ASSERT_TRUE(save_templates_dat());
        clear_template_tables();
        ASSERT_TRUE(load_templates_dat());
        const template_type family = family_by_keyword(QString(c.keyword)).value();
        ASSERT_EQ(find_template(family, title), 1) << c.mode;
        remembered_template_setting(family) = title;
    }

    LayoutOutcome print_on(platform::PrintSurface& page, const RoundTripCase& c) {
        return run_layout(LayoutJob{page, services, pictures, c.mode, QString()});
    }

    // Makes, saves and commits the template, then prints it on a recorded
    // letter page. `shown`: where the preview drew the pictures.
    RecordingSurface make_and_print(const RoundTripCase& c, std::vector<QRectF>& shown) {
        shown = edit(c);
        save_and_commit(c);
        RecordingSurface page = letter_page(c.mode);
        EXPECT_EQ(print_on(page, c), LayoutOutcome::drawn) << c.mode;
        EXPECT_EQ(page.calls_named("PaintPicture").size(), shown.size()) << c.mode;
        return page;
    }

    testing_support::TestPlaces places;
    ProgramLayoutServices services;
    CoverPictures pictures{layout_testing::solid(Qt::red), layout_testing::solid(Qt::green),
                           layout_testing::solid(Qt::blue), layout_testing::solid(Qt::yellow)};
};

QRectF painted(const RecordedCall& call) { return QRectF(call.args[0], call.args[1], call.args[2], call.args[3]); }

void expect_same_place(const QRectF& printed, const QRectF& drawn, double tolerance, const std::string& what) {
    EXPECT_NEAR(printed.left(), drawn.left(), tolerance) << what;
    EXPECT_NEAR(printed.top(), drawn.top(), tolerance) << what;
    EXPECT_NEAR(printed.right(), drawn.right(), tolerance) << what;
    EXPECT_NEAR(printed.bottom(), drawn.bottom(), tolerance) << what;
}

std::string picture_of(const RoundTripCase& c, size_t i) { return std::string(c.mode) + " picture " + std::to_string(i); }

// Whole twips on the page against the preview's fractions of a twip.
constexpr double twips_tolerance = 1.5;

TEST_P(RoundTrip, PrintsWhereTheEditorDrewIt) {
    const RoundTripCase& c = GetParam();
    std::vector<QRectF> shown;
    const RecordingSurface page = make_and_print(c, shown);
    ASSERT_FALSE(HasFailure());
    const auto paints = page.calls_named("PaintPicture");
    for (size_t i = 0; i < shown.size(); ++i)
        expect_same_place(painted(paints[i]), shown[i], twips_tolerance, picture_of(c, i));
    if (QString(c.keyword) == "DISC") {
        const auto holes = page.calls_named("Circle");
        ASSERT_EQ(holes.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_NEAR(holes[i].args[0], shown[i].center().x(), twips_tolerance);
            EXPECT_NEAR(holes[i].args[1], shown[i].center().y(), twips_tolerance);
            EXPECT_NEAR(holes[i].args[2], 0.75 * 1440, twips_tolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, RoundTrip, ::testing::ValuesIn(round_trip_cases),
                         [](const auto& info) { return test_name(info.param); });

class RoundTripPdf : public RoundTrip {};

TEST_P(RoundTripPdf, LandsOnTheSheetWhereTheEditorDrewIt) {
    const RoundTripCase& c = GetParam();
    std::vector<QRectF> shown;
    // Which picture the layout puts in which place, from a recorded run.
    const RecordingSurface recorded = make_and_print(c, shown);
    ASSERT_FALSE(HasFailure());
    const auto paints = recorded.calls_named("PaintPicture");

    constexpr int dpi = 100;
    const QString file = places.root() + "/cover.pdf";
    auto pdf = QPrinterSurface::pdf(file, 0.25);
    ASSERT_TRUE(pdf->setPaperSize(1));
    ASSERT_TRUE(pdf->setOrientation(find_cover_type(QString(c.mode))->orientation));
    ASSERT_TRUE(pdf->setPrintQuality(300));
    layout_state() = {};
    ASSERT_EQ(print_on(*pdf, c), LayoutOutcome::drawn);
    ASSERT_TRUE(pdf->EndDoc()) << pdf->error_text().toStdString();
    const QImage sheet = layout_testing::rasterise_pdf(file, dpi);
    ASSERT_FALSE(sheet.isNull());
    for (size_t i = 0; i < shown.size(); ++i) {
        // The editor measures from the sheet's edges, the printer from inside its
        // margin; edge pixels the picture only partly covers are counted in.
        const QRect box = layout_testing::colour_box(sheet, paints[i].picture.pixelColor(0, 0));
        ASSERT_FALSE(box.isEmpty()) << picture_of(c, i);
        const QRectF in_twips(QPointF(box.left(), box.top()) * 1440 / dpi,
                              QPointF(box.right() + 1, box.bottom() + 1) * 1440 / dpi);
        expect_same_place(in_twips, shown[i], 1.5 * 1440 / dpi, picture_of(c, i));
    }
}

// The families whose templates place the cover themselves rather than centring it.
INSTANTIATE_TEST_SUITE_P(Placed, RoundTripPdf,
                         ::testing::Values(round_trip_cases[0], round_trip_cases[5], round_trip_cases[6]),
                         [](const auto& info) { return test_name(info.param); });

}  // namespace
