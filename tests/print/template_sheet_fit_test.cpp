#include "print/template_printable.h"

#include <gtest/gtest.h>
#include <vector>

// Whether a template's print areas lie on its sheet where the print puts them,
// and which column to change by how much when they do not.
using namespace tarvex;

namespace {

using R = template_record;

const QString a4 = QStringLiteral("A4, 210 x 297 mm");
const QString letter = QStringLiteral("8 1/2 x 11");

R box(const QString& paper, const char* x, const char* y, const char* height, const char* width) {
    R r;
    r.Template_Name = QStringLiteral("T");
    r.TopX1 = QLatin1String(x);
    r.TopY1 = QLatin1String(y);
    r.Height1 = QLatin1String(height);
    r.Width1 = QLatin1String(width);
    r.Paper_Size = paper;
    r.Certified = QStringLiteral("True");
    return r;
}

R jewel(const char* y2, const char* height2, const char* width2, const char* x2 = "2.96") {
    R r = box(letter, "2.36", "4.87", "4.72", "4.72");
    r.TopX2 = QLatin1String(x2);
    r.TopY2 = QLatin1String(y2);
    r.Height2 = QLatin1String(height2);
    r.Width2 = QLatin1String(width2);
    return r;
}

R disc(const char* diameter, const char* hole, const char* y2 = "0.19", bool second = true) {
    R r;
    r.Template_Name = QStringLiteral("D");
    r.TopX1 = QStringLiteral("2.31");
    r.TopY1 = QStringLiteral("4.81");
    if (second) {
        r.TopX2 = QStringLiteral("2.31");
        r.TopY2 = QLatin1String(y2);
    }
    r.Circle1 = QLatin1String(diameter);
    r.Circle2 = QLatin1String(hole);
    r.Paper_Size = letter;
    return r;
}

struct Case {
    const char* name;
    template_type family;
    R row;
    QString R::*column;  // null: fits
    double lowest, highest;
};

}  // namespace

TEST(TemplateSheet, FollowsThePaperAndTheOrientationTheCoverPrintsIn) {
    const PageExtent dvd = template_sheet(template_type::DVD, a4);
    EXPECT_NEAR(dvd.width, 297 / 25.4 * 1440, 0.01);  // lying across
    EXPECT_NEAR(dvd.height, 210 / 25.4 * 1440, 0.01);
    const PageExtent jewel_sheet = template_sheet(template_type::Jewel, letter);
    EXPECT_DOUBLE_EQ(jewel_sheet.width, 8.5 * 1440);  // upright
    EXPECT_DOUBLE_EQ(jewel_sheet.height, 11 * 1440);
    const PageExtent disc_sheet = template_sheet(template_type::Disc, letter);
    EXPECT_DOUBLE_EQ(disc_sheet.width, 8.5 * 1440);
}

TEST(TemplateSheet, NamesTheColumnThatPutsAnAreaOffTheSheetAndWhatFits) {
    const std::vector<Case> cases = {
        {"DVD as shipped", template_type::DVD, box(a4, "5.38", "3.63", "7.25", "10.75"), nullptr, 0, 0},
        // A cover wider than the sheet: no place makes it fit, so its width is at fault.
        {"DVD 14 wide", template_type::DVD, box(a4, "7.01", "3.63", "7.25", "14"), &R::Width1, 0.01, 11.69},
        {"DVD 100 wide", template_type::DVD, box(a4, "50", "3.63", "7.25", "100"), &R::Width1, 0.01, 11.69},
        {"DVD too high", template_type::DVD, box(a4, "5.38", "4.5", "9", "10.75"), &R::Height1, 0.01, 8.26},
        {"DVD past the right edge", template_type::DVD, box(a4, "3.84", "3.63", "7.25", "10.75"), &R::TopX1, 4.91,
         5.84},
        // The full cover is refused at the printer when its top is not a twip into the page.
        {"DVD on the top edge", template_type::DVD, box(a4, "5.38", "4.14", "7.25", "10.75"), &R::TopY1, 3.12, 4.13},
        // Two decimals as the file keeps them: 11.694 is wider than A4, 11.69 is not.
        {"DVD a shade too wide", template_type::DVD, box(a4, "5.845", "3.63", "7.25", "11.694"), &R::Width1, 0.01,
         11.69},
        {"DVD nearly the sheet's width", template_type::DVD, box(a4, "5.84", "3.63", "7.25", "11.68"), nullptr, 0, 0},
        // In-lays, VHS, Mini-Disc and ZIP covers are centred: their positions move nothing.
        {"VHS anywhere", template_type::VHS, box(a4, "50", "-20", "7.5", "9.63"), nullptr, 0, 0},
        {"VHS too wide", template_type::VHS, box(a4, "4.82", "3.75", "7.5", "12"), &R::Width1, 0.01, 11.69},
        {"Zip too high", template_type::ZipDisc, box(letter, "4.13", "2.07", "9", "8.25"), &R::Height1, 0.01, 8.5},
        {"jewel as shipped", template_type::Jewel, jewel("0.15", "4.65", "5.91"), nullptr, 0, 0},
        {"jewel back below the sheet", template_type::Jewel, jewel("2", "4.65", "5.91"), &R::TopY2, -5.5, 0.85},
        // A size is limited where its area stands: typed alone, the limit fits.
        {"jewel back too wide", template_type::Jewel, jewel("0.15", "4.65", "9"), &R::Width2, 0.01, 7.21},
        {"jewel front only", template_type::Jewel, jewel("0", "0", "0", "50"), nullptr, 0, 0},
        {"discs as shipped", template_type::Disc, disc("4.63", "1.63"), nullptr, 0, 0},
        {"hole as large as the disc", template_type::Disc, disc("4.63", "4.63"), &R::Circle2, 0, 4.62},
        {"second disc below the sheet", template_type::Disc, disc("4.63", "1.63", "2"), &R::TopY2, -5.5, 0.87},
        {"one disc", template_type::Disc, disc("4.63", "1.63", "", false), nullptr, 0, 0},
        {"disc wider than the sheet", template_type::Disc, disc("9", "1.63", "0.19", false), &R::Circle1, 0.01, 6.56},
        // Where no size puts it on the sheet, its place is at fault too: the sheet's side limits the size.
        {"disc wider than the sheet and off it", template_type::Disc, [] {
             R r = disc("9", "1.63", "0.19", false);
             r.TopX1 = QStringLiteral("-5");
             return r;
         }(), &R::Circle1, 0.01, 8.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fault = sheet_fault(c.family, c.row);
        if (!c.column) {
            EXPECT_FALSE(fault.has_value());
            continue;
        }
        ASSERT_TRUE(fault.has_value());
        EXPECT_TRUE(fault->column == c.column);
        EXPECT_DOUBLE_EQ(fault->value, *template_inches(c.row.*c.column));
        EXPECT_TRUE(fault->limited);
        EXPECT_NEAR(fault->lowest, c.lowest, 1e-9);
        EXPECT_NEAR(fault->highest, c.highest, 1e-9);
        // The limits themselves fit.
        for (double limit : {fault->lowest, fault->highest}) {
            R fixed = c.row;
            fixed.*c.column = QString::number(limit, 'f', 2);
            const auto again = sheet_fault(c.family, fixed);
            EXPECT_FALSE(again && again->column == c.column) << limit;
        }
    }
}
