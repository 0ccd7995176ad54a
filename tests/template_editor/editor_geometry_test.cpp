/*
 * Checks the editor's number formatting and parsing, and the conversion between its geometry and
 * the columns of a stored template. The editor measures from the sheet's left and top edges, while
 * the stored columns hold distances from the sheet's centre, with the sheet lying on its long
 * side. One table holds each template in both forms, and two parameterised tests run it in
 * opposite directions, so a row must hold both ways. The remaining tests cover fields outside the
 * family, empty cells and text that is no number.
 */
#include "template_editor/editor_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace tarvex;

namespace {

// Rounding follows the decimal digits, half away from zero, and not the binary value behind them.
// 2.675 is stored as slightly less than that, and plain binary rounding would give 2.67 instead of
// 2.68. A result that rounds to zero loses its minus sign, so -0.004 gives "0.00".
TEST(EditorNumbers, FormatFixedRoundsOnTheDigitsAsWritten) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {4.7, 2, "4.70"},         {4.7 * 25.4, 0, "119"},  {120 / 25.4, 2, "4.72"}, {4.72 * 25.4, 0, "120"},
        {0.845, 2, "0.85"},       {2.675, 2, "2.68"},      {119.5, 0, "120"},       {-1.235, 2, "-1.24"},
        {-0.004, 2, "0.00"},      {0, 2, "0.00"},          {12, 2, "12.00"},        {0.05, 0, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_fixed(c.value, c.decimals), c.text) << c.value;
}

// The shortest text is wanted, without padding, exponent or negative zero. Differences such as
// 4.135 - 0.25 must not show floating-point residue, because converted positions are kept as text.
TEST(EditorNumbers, NumberTextIsShortAndPlain) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {5.5 - 5.25, "0.25"}, {4.135 - 0.25, "3.885"}, {5.0, "5"}, {-0.5, "-0.5"}, {-0.0, "0"}, {0.00001, "0.00001"},
    };
    for (const Case& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.value;
}

// Formatting, parsing and formatting again must give the same text: 119.38 with no decimals is
// "119", which reads as 119 and is written as "119". The parser also takes a comma as the decimal
// mark, and gives no number for an empty string.
TEST(EditorNumbers, OneParserReadsWhatTheEditorWrites) {
    for (double v : {4.7, 0.845, -1.235, 119.38, 0.0})
        for (int d : {0, 2}) {
            const QString written = format_fixed(v, d);
            ASSERT_TRUE(editor_number(written)) << written.toStdString();
            EXPECT_EQ(format_fixed(*editor_number(written), d), written);
        }
    EXPECT_EQ(editor_number(u"4,75"), 4.75);
    EXPECT_FALSE(editor_number(u"abc"));
    EXPECT_FALSE(editor_number(u""));
}

// One template per family in both forms. Letter paper is 8.5 by 11 inches,
// A4 8.27 by 11.69.
struct ConversionCase {
    const char* what;
    template_type family;
    PaperSides paper;
    EditorGeometry editor;
    template_record stored;
};

// GoogleTest finds this by argument-dependent lookup and names the failing case by its label
// instead of dumping the bytes of the struct.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.what; }

editor_value v(const char* text) { return editor_value(QString::fromUtf8(text)); }

// Fills the four columns of a one-panel template; the second panel and the circles stay empty,
// which the column test relies on.
template_record stored_box(const char* x, const char* y, const char* h, const char* w) {
    template_record r;
    r.TopX1 = x, r.TopY1 = y, r.Height1 = h, r.Width1 = w;
    return r;
}

EditorGeometry geometry_of(const char* x, const char* y, const char* h, const char* w) {
    EditorGeometry e;
    e.TopX1 = v(x), e.TopY1 = v(y), e.Height1 = v(h), e.Width1 = v(w);
    return e;
}

ConversionCase disc_case() {
    // The editor's left edge becomes the stored Y and its top edge the stored X. On letter, TopY1
    // = 5.5 - 0.5 = 5 and TopX1 = 4.25 - 1.95 = 2.3. The second disc lies right of the centre, so
    // its distance is taken the other way round: TopY2 = 6 - 5.5 = 0.5. The diameters pass through
    // unchanged.
    ConversionCase c{"disc label", template_type::Disc, {8.5, 11}, {}, {}};
    c.editor.TopX1 = v("0.5"), c.editor.TopY1 = v("1.95"), c.editor.TopX2 = v("6"), c.editor.TopY2 = v("1.95");
    c.editor.Circle1 = v("4.6"), c.editor.Circle2 = v("1.5");
    c.stored.TopX1 = "2.3", c.stored.TopY1 = "5", c.stored.TopX2 = "2.3", c.stored.TopY2 = "0.5";
    c.stored.Circle1 = "4.6", c.stored.Circle2 = "1.5";
    return c;
}

// A back panel 5.9 across and 4.65 down in the editor, then a square front.
ConversionCase jewel_case() {
    // X and Y swap as for a disc, and height and width swap too, so the editor's 5.9 width is the
    // stored Height1. The first panel gives TopY1 = 5.5 - 0.3 = 5.2 and TopX1 = 4.25 - 1.5 = 2.75;
    // the second gives TopY2 = 6.2 - 5.5 = 0.7 and TopX2 = 4.25 - 1.9 = 2.35.
    ConversionCase c{"jewel case", template_type::Jewel, {8.5, 11}, {}, {}};
    c.editor.TopX1 = v("0.3"), c.editor.TopY1 = v("1.5"), c.editor.Width1 = v("5.9"), c.editor.Height1 = v("4.65");
    c.editor.TopX2 = v("6.2"), c.editor.TopY2 = v("1.9"), c.editor.Width2 = v("4.72"), c.editor.Height2 = v("4.72");
    c.stored.TopY1 = "5.2", c.stored.TopX1 = "2.75", c.stored.Height1 = "5.9", c.stored.Width1 = "4.65";
    c.stored.TopY2 = "0.7", c.stored.TopX2 = "2.35", c.stored.Height2 = "4.72", c.stored.Width2 = "4.72";
    return c;
}

// One-panel covers keep their axes: stored X is half the long side less the editor's left, and
// stored Y half the short side less its top. A4 gives 5.845 - 1 = 4.845 and 4.135 - 0.5 = 3.635. A
// cover starting past the centre gets negative values, as 5.5 - 6 = -0.5. Sizes are copied as
// text, so "4,5" keeps its comma.
const ConversionCase conversion_cases[] = {
    {"DVD on letter", template_type::DVD, {8.5, 11}, geometry_of("0.5", "0.25", "7.25", "10"),
     stored_box("5", "4", "7.25", "10")},
    {"in-lay on A4", template_type::Inlay, {8.27, 11.69}, geometry_of("1", "0.5", "5.9", "9.3"),
     stored_box("4.845", "3.635", "5.9", "9.3")},
    {"Mini-Disc on letter", template_type::MiniDisc_Jewel, {8.5, 11}, geometry_of("3.125", "2", "4.25", "4.75"),
     stored_box("2.375", "2.25", "4.25", "4.75")},
    {"VHS on legal", template_type::VHS, {8.5, 14}, geometry_of("3", "0.625", "7.25", "8"),
     stored_box("4", "3.625", "7.25", "8")},
    {"ZIP past the centre", template_type::ZipDisc, {8.5, 11}, geometry_of("6", "5", "3.9", "4,5"),
     stored_box("-0.5", "-0.75", "3.9", "4,5")},
    disc_case(),
    jewel_case(),
};

class Conversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, EditorValuesBecomeTheStoredColumns) {
    const ConversionCase& c = GetParam();
    // The record starts empty and all ten columns are compared, so a column written for the wrong
    // family fails too.
    template_record stored;
    to_stored_columns(c.family, c.editor, c.paper, stored);
    EXPECT_EQ(stored.TopX1, c.stored.TopX1);
    EXPECT_EQ(stored.TopY1, c.stored.TopY1);
    EXPECT_EQ(stored.Height1, c.stored.Height1);
    EXPECT_EQ(stored.Width1, c.stored.Width1);
    EXPECT_EQ(stored.TopX2, c.stored.TopX2);
    EXPECT_EQ(stored.TopY2, c.stored.TopY2);
    EXPECT_EQ(stored.Height2, c.stored.Height2);
    EXPECT_EQ(stored.Width2, c.stored.Width2);
    EXPECT_EQ(stored.Circle1, c.stored.Circle1);
    EXPECT_EQ(stored.Circle2, c.stored.Circle2);
}

TEST_P(Conversion, StoredColumnsBecomeTheEditorValues) {
    const ConversionCase& c = GetParam();
    EditorGeometry editor;
    to_editor_geometry(c.family, c.stored, c.paper, editor);
    EXPECT_EQ(editor, c.editor);
}

// Test names may hold only letters, digits and underscores, so the index is used instead of the
// label, which has spaces and hyphens.
INSTANTIATE_TEST_SUITE_P(Families, Conversion, ::testing::ValuesIn(conversion_cases),
                         [](const auto& info) { return std::to_string(info.index); });

// Each conversion writes its own family's fields and leaves the others, so a caller that reuses a
// record or geometry keeps what was there.
TEST(Conversion, OnlyTheFamilysFieldsAreTouched) {
    template_record stored;
    stored.Circle1 = "stale";
    stored.TopX2 = "left alone";
    to_stored_columns(template_type::DVD, geometry_of("0.5", "0.25", "7", "10"), {8.5, 11}, stored);
    EXPECT_EQ(stored.Circle1, "stale");
    EXPECT_EQ(stored.TopX2, "left alone");

    EditorGeometry editor;
    editor.Circle1 = v("4.6");
    to_editor_geometry(template_type::Jewel, jewel_case().stored, {8.5, 11}, editor);
    EXPECT_EQ(editor.Circle1, v("4.6"));
}

TEST(Conversion, EmptyStaysEmptyAndTextThatIsNoNumberChangesNothing) {
    // A single disc label: the second disc has no position, in either form.
    template_record single = disc_case().stored;
    single.TopX2.clear();
    single.TopY2.clear();
    // The target starts with a full second disc, so its position has to be cleared by the
    // conversion and cannot just happen to be empty. The way back starts from a full record for
    // the same reason.
    EditorGeometry editor = disc_case().editor;
    to_editor_geometry(template_type::Disc, single, {8.5, 11}, editor);
    EXPECT_TRUE(editor.TopX2.empty());
    EXPECT_TRUE(editor.TopY2.empty());
    template_record back = disc_case().stored;
    to_stored_columns(template_type::Disc, editor, {8.5, 11}, back);
    EXPECT_TRUE(back.TopX2.isEmpty());
    EXPECT_TRUE(back.TopY2.isEmpty());

    // A cell or a value that is no number leaves the other side as it was.
    template_record odd = stored_box("five", "4", "7", "10");
    // Each field is judged by itself: "five" leaves TopX1 at 0.5, while the good cell beside it
    // still replaces the 9 in TopY1 with 4.25 - 4 = 0.25.
    EditorGeometry kept = geometry_of("0.5", "9", "1", "1");
    to_editor_geometry(template_type::DVD, odd, {8.5, 11}, kept);
    EXPECT_EQ(kept.TopX1, v("0.5"));
    EXPECT_EQ(kept.TopY1, v("0.25"));
    template_record untouched = stored_box("5", "4", "7", "10");
    to_stored_columns(template_type::DVD, geometry_of("x", "0.25", "7", "10"), {8.5, 11}, untouched);
    EXPECT_EQ(untouched.TopX1, "5");
}

}  // namespace
