#include "print/qprinter_surface.h"
#include "support/test_env.h"
#include "layout_fixture.h"
#include "pdf_raster.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tarvex;
using namespace layout_testing;
using testing_support::TestPlaces;

// Every cover type printed through the PDF printer and read back with pdftoppm:
// the pictures and a cut line must land where the layout's twips say, to within
// one device pixel of the raster.
namespace {

constexpr int raster_dpi = 100;
constexpr double margin_twips = 360;  // 0.25 inch printable-area margin

struct Picture {
    QColor colour;
    QRectF twips;
};

struct PdfCase {
    const char* mode;
    template_type family;
    platform::PageOrientation orientation;
    template_record row;
    const char* case_type = "";
    int paper = 1;  // Letter
};

// Keeps CTest's test list readable: the case is named by its cover type.
void PrintTo(const PdfCase& c, std::ostream* os) { *os << c.mode << ' ' << c.case_type; }

double px(double twips) { return sheet_pixel(twips, margin_twips, raster_dpi); }

bool dark(QColor c) { return c.red() < 110 && c.green() < 110 && c.blue() < 110; }

// Centres of the dark runs along a column (vertical) or a row of the raster.
std::vector<double> dark_runs(const QImage& image, int fixed, bool along_column) {
    std::vector<double> centres;
    const int n = along_column ? image.height() : image.width();
    int start = -1;
    for (int i = 0; i <= n; ++i) {
        const bool d = i < n && dark(along_column ? image.pixelColor(fixed, i) : image.pixelColor(i, fixed));
        if (d && start < 0) start = i;
        if (!d && start >= 0) {
            centres.push_back((start + i) / 2.0);
            start = -1;
        }
    }
    return centres;
}

// The pictures the layout state says were placed for this cover type.
std::vector<Picture> expected_pictures(const QString& mode) {
    const LayoutState& s = layout_state();
    const QRectF area(s.area_left, s.area_top, s.area_width, s.area_height);
    if (mode == "DVD Split Cover (Spline w/ Back)" || mode == "DVD Split Cover (Spline w/ Front)") {
        const double f1 = mode.contains("Back") ? 0.5233 : 0.4767;
        return {{Qt::green, QRectF(area.left(), area.top(), area.width() * f1, area.height())},
                {Qt::blue, QRectF(area.left() + area.width() * f1 + 1, area.top(), area.width() * (1 - f1),
                                  area.height())}};
    }
    if (mode == "CD\\VCD Jewel Case")
        return {{Qt::green, QRectF(s.template_left, s.template_top, s.template_width, s.template_height)},
                {Qt::blue, QRectF(s.template2_left, s.template2_top, s.template2_width, s.template2_height)}};
    if (mode == "CD\\DVD Disc Label") {
        const double d = s.disc_outer_diameter;
        return {{Qt::green, QRectF(s.template_left, s.template_top, d, d)},
                {Qt::blue, QRectF(s.template2_left, s.template2_top, d, d)}};
    }
    return {{mode == "DVD Text Cover" ? QColor(Qt::yellow) : QColor(Qt::red), area}};
}

class LayoutPdf : public LayoutTest {
protected:
    // Prints the cover once; returns the raster of the page.
    QImage print(const PdfCase& c, bool cut_lines, const QString& file) {
        auto pdf = QPrinterSurface::pdf(file, 0.25);
        EXPECT_TRUE(pdf->setPaperSize(c.paper));
        EXPECT_TRUE(pdf->setOrientation(c.orientation));
        EXPECT_TRUE(pdf->setPrintQuality(300));
        pdf->setDrawWidth(5);
        layout_state() = {};
        layout_state().printer_line_width = 5;
        services.cut_lines = cut_lines;
        const LayoutJob j = job(*pdf, c.mode, c.case_type);
        EXPECT_EQ(run_layout(j), LayoutOutcome::drawn) << c.mode;
        if (QString(c.mode) != "CD\\DVD Disc Label") draw_cut_lines(j);
        EXPECT_TRUE(pdf->EndDoc()) << qPrintable(pdf->error_text());
        return rasterise_pdf(file, raster_dpi);
    }
};

template_record row(const char* x, const char* y, const char* h, const char* w) {
    return area_template("T", x, y, h, w);
}

template_record pdf_jewel_row() {
    template_record r = area_template("T", "2.36", "5", "4.72", "4.72");
    r.TopX2 = "2.95", r.TopY2 = "0.25", r.Height2 = "4.65", r.Width2 = "5.9";
    return r;
}

template_record pdf_disc_row() {
    template_record r = area_template("T", "2.3", "4.9", "", "");
    r.TopX2 = "2.3", r.TopY2 = "0.2", r.Circle1 = "4.6", r.Circle2 = "1.5";
    return r;
}

QImage pictures_for_case_logic() {
    static const QImage scan = solid(Qt::red, 941, 672);
    return scan;
}

const auto landscape = platform::PageOrientation::landscape;
const auto portrait = platform::PageOrientation::portrait;

}  // namespace

namespace {

const PdfCase pdf_cases[] = {
    {"Mini-Disc Case", template_type::MiniDisc_Jewel, landscape, row("0", "0", "4.25", "4.75")},
    {"ZIP Disc Case", template_type::ZipDisc, landscape, row("0", "0", "3.9", "7.3")},
    {"DVD No Fold In-Lay", template_type::Inlay, landscape, row("0", "0", "5.9", "9.3")},
    {"DVD Single Fold In-Lay", template_type::Inlay, landscape, row("0", "0", "5.5", "8.1")},
    {"VHS Full Cover", template_type::VHS, landscape, row("0", "0", "7.25", "8")},
    {"DVD Text Cover", template_type::DVD, landscape, row("0", "0", "1", "1"), "", 5},
    {"DVD Full Cover", template_type::DVD, landscape, row("4.9", "3.6", "7", "9.8")},
    {"DVD Full Cover", template_type::DVD, landscape, row("4.9", "3.6", "7", "9.8"), "Case Logic Insert"},
    {"DVD Split Cover (Spline w/ Back)", template_type::DVD, landscape, row("0", "0", "7", "9.8")},
    {"DVD Split Cover (Spline w/ Front)", template_type::DVD, landscape, row("0", "0", "7", "9.8")},
    {"CD\\VCD Jewel Case", template_type::Jewel, portrait, pdf_jewel_row()},
    {"CD\\DVD Disc Label", template_type::Disc, portrait, pdf_disc_row()},
};

}  // namespace

class LayoutPdfEach : public LayoutPdf, public ::testing::WithParamInterface<PdfCase> {};

TEST_P(LayoutPdfEach, CoverLandsWhereItsTwipsSay) {
    const PdfCase& c = GetParam();
    TestPlaces places;
    int n = 0;
    // A scan as wide as the cover at 15 twips per pixel (9.8 inches).
    pictures.img_full = pictures_for_case_logic();
    set_family(c.family, {c.row});
    services.remembered[c.family] = "T";
    const QString mode = c.mode;
    const std::string what = std::string(c.mode) + " " + c.case_type;
    // Without cut lines the picture's edges are clean.
    const QImage page = print(c, false, places.root() + QString("/p%1.pdf").arg(++n));
    ASSERT_FALSE(page.isNull()) << what;
    const bool case_logic = QString(c.case_type) == "Case Logic Insert";
    std::vector<Picture> pictures = expected_pictures(mode);
    if (case_logic) {
        // Two 5-inch panels from strips of the picture; the second strip runs
        // past the picture's right edge and is cut there. One colour, so the
        // two panels show as one box.
        const LayoutState& s = layout_state();
        platform::SourceRect first, second;
        first.width = 0.57 * s.area_width;
        second.x = 0.67 * s.area_width;
        second.width = s.area_width / 2.0;
        const auto a = platform::paint_mapping(pictures_for_case_logic(), s.area_left, s.area_top, 7200,
                                               s.area_height, first);
        const auto b = platform::paint_mapping(pictures_for_case_logic(), s.area_left + s.area_width / 2.0,
                                               s.area_top, 7200, s.area_height, second);
        ASSERT_TRUE(a && b);
        EXPECT_LT(b->target.width(), 7200) << "the strip was clipped";
        pictures = {{Qt::red, a->target.united(b->target)}};
    }
    for (const Picture& p : pictures) {
        const QRect box = colour_box(page, p.colour);
        ASSERT_FALSE(box.isEmpty()) << what;
        EXPECT_NEAR(box.left(), px(p.twips.left()), 1.0) << what;
        EXPECT_NEAR(box.top(), px(p.twips.top()), 1.0) << what;
        EXPECT_NEAR(box.right() + 1, px(p.twips.right()), 1.0) << what;
        EXPECT_NEAR(box.bottom() + 1, px(p.twips.bottom()), 1.0) << what;
    }
    if (mode == "CD\\DVD Disc Label") {
        const LayoutState& s = layout_state();
        const double d = s.disc_outer_diameter;
        const QPointF centre(px(s.template_left + d / 2), px(s.template_top + d / 2));
        EXPECT_EQ(page.pixelColor(centre.toPoint()), QColor(Qt::white)) << "the hole";
        const double ring = px(s.template_left + d / 2 + s.disc_inner_diameter / 2.0 + 100);
        EXPECT_TRUE(near_colour(page.pixelColor(int(ring), int(centre.y())), Qt::green)) << "around the hole";
        return;
    }

    const QImage marked = print(c, true, places.root() + QString("/m%1.pdf").arg(++n));
    ASSERT_FALSE(marked.isNull()) << what;
    const LayoutState& s = layout_state();
    if (mode == "CD\\VCD Jewel Case") {
        // The top edge of panel 1, drawn on the panel's edge.
        const auto runs = dark_runs(marked, int(px(s.template_left + s.template_width / 2.0)), true);
        ASSERT_FALSE(runs.empty()) << what;
        EXPECT_NEAR(runs.front() + 0.5, px(s.template_top), 1.0) << what;
        return;
    }
    // The top cut line, where it crosses the page left of the cover, and the
    // left cut line above the cover.
    const auto across = dark_runs(marked, int(px(s.area_left / 2.0)), true);
    ASSERT_GE(across.size(), 2u) << what;
    EXPECT_NEAR(across.front() + 0.5, px(s.cut_line_top), 1.0) << what;
    EXPECT_NEAR(across.back() + 0.5, px(s.cut_line_bottom - 5), 1.0) << what;
    const auto down = dark_runs(marked, int(px(s.area_top / 2.0)), false);
    ASSERT_GE(down.size(), 2u) << what;
    EXPECT_NEAR(down.front() + 0.5, px(s.cut_line_left), 1.0) << what;
}

INSTANTIATE_TEST_SUITE_P(CoverTypes, LayoutPdfEach, ::testing::ValuesIn(pdf_cases),
                         [](const ::testing::TestParamInfo<PdfCase>& info) {
                             QString name = QString(info.param.mode) + info.param.case_type;
                             name.remove(QRegularExpression("[^A-Za-z0-9]"));
                             return name.toStdString();
                         });
