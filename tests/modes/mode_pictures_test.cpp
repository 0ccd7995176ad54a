/*
 * Checks how the pictures of a cover and their paths stay together when parts are swapped, when
 * the boxes are arranged and when the cover is printed. The first group works on a jewel case and
 * reads slots, paths, visible boxes and next_part after each step. The second group goes the whole
 * way from menu choice through opened pictures to the print window, then turns the PDF into an
 * image and looks for the colours on the sheet. Solid colours stand for the pictures throughout,
 * so a part can be recognised wherever it ends up.
 */
#include "modes_fixture.h"

#include <QFile>
#include <algorithm>
#include <numeric>
#include <vector>

using namespace tarvex;
using namespace modes_testing;

namespace {

// Starts each test in an empty jewel case, a two-part cover for which the reverse button is shown
// and enabled.
class Reverse : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        window->mnu_mode_jewel->trigger();
    }
};

TEST_F(Reverse, TwoPartsSwapWithTheirPathsAndSwapBack) {
    // An empty two-part cover takes the right part first.
    const QString b = open_new(QStringLiteral("back.jpg"), blue);
    // The second picture goes into the part still empty, so the red one is now on the left with
    // its path in picture_path_1, and the blue one on the right in picture_path_2.
    const QString a = open_new(QStringLiteral("front.jpg"), red);
    ASSERT_EQ(colour_of(cover_state().pictures.img_left), "red");
    ASSERT_TRUE(shown(window->cmd_reverse) && window->cmd_reverse->isEnabled());
    reset_log();

    window->cmd_reverse->click();
    const CoverState& c = cover_state();
    // With a on the left and b on the right, the swap gives b and a. The third value is the former
    // left path, which picture_path_swap still holds afterwards.
    EXPECT_EQ(QStringList({c.picture_path_1, c.picture_path_2, c.picture_path_swap}), QStringList({b, a, a}));
    EXPECT_EQ(colour_of(c.pictures.img_left), "blue");
    EXPECT_EQ(colour_of(c.pictures.img_right), "red");
    EXPECT_TRUE(shown(window->pic_left) && shown(window->pic_right));
    EXPECT_EQ(window->lbl_status->text(), "Swapped Images");
    EXPECT_TRUE(log_lines().contains("Swapped Imaged"));
    // One click arranges the boxes once; a second T1005 line would mean that the work was done
    // twice.
    EXPECT_EQ(log_lines_with(QStringLiteral("T1005")).size(), 1);

    window->cmd_reverse->click();
    EXPECT_EQ(QStringList({c.picture_path_1, c.picture_path_2}), QStringList({a, b}));
    EXPECT_EQ(colour_of(c.pictures.img_left), "red");
    EXPECT_EQ(colour_of(c.pictures.img_right), "blue");
}

// Follows a single picture from right to left and back. The empty side must lose its path, its
// picture and its box together, and next_part must point at the empty side each time.
TEST_F(Reverse, ALonePartChangesSidesAndTheNextPictureFillsTheOther) {
    const QString a = open_new(QStringLiteral("back.jpg"), red);
    const CoverState& c = cover_state();
    ASSERT_EQ(colour_of(c.pictures.img_right), "red");
    EXPECT_EQ(c.next_part, 1);

    window->cmd_reverse->click();
    // The path has moved to the left along with the picture, and the second path is now empty, so
    // the next picture belongs on the right.
    EXPECT_EQ(QStringList({c.picture_path_1, c.picture_path_2}), QStringList({a, QString()}));
    EXPECT_EQ(colour_of(c.pictures.img_left), "red");
    EXPECT_EQ(colour_of(c.pictures.img_right), "none");
    EXPECT_TRUE(shown(window->pic_left));
    EXPECT_FALSE(shown(window->pic_right));
    EXPECT_EQ(c.next_part, 2);

    window->cmd_reverse->click();
    EXPECT_EQ(QStringList({c.picture_path_1, c.picture_path_2}), QStringList({QString(), a}));
    EXPECT_EQ(colour_of(c.pictures.img_left), "none");
    EXPECT_EQ(colour_of(c.pictures.img_right), "red");
    EXPECT_FALSE(shown(window->pic_left));
    EXPECT_TRUE(shown(window->pic_right));
    EXPECT_EQ(c.next_part, 1);

    // After two swaps the lone picture is on the right again and next_part is 1, so this one must
    // land on the left.
    open_new(QStringLiteral("front.jpg"), blue);
    EXPECT_EQ(colour_of(c.pictures.img_left), "blue");
    EXPECT_TRUE(shown(window->pic_left));
}

// The pictures go with their paths even when the files are no longer there
// or no longer pictures: nothing is read again.
TEST_F(Reverse, PicturesStayWithTheirPathsWhenTheFilesChanged) {
    const QString b = open_new(QStringLiteral("back.jpg"), blue);
    const QString a = open_new(QStringLiteral("front.jpg"), red);
    // One file is removed and the other overwritten, so reading either of them again would lose
    // its colour.
    ASSERT_TRUE(QFile::remove(a));
    places.write(QStringLiteral("pictures/back.jpg"), "no longer a picture");
    window->cmd_reverse->click();
    const CoverState& c = cover_state();
    EXPECT_EQ(c.picture_path_1, b);
    EXPECT_EQ(colour_of(c.pictures.img_left), "blue");
    EXPECT_EQ(c.picture_path_2, a);
    EXPECT_EQ(colour_of(c.pictures.img_right), "red");
}

TEST_F(Reverse, AWholeCoverHasNothingToSwap) {
    window->mnu_mode_vhs_full->trigger();
    open_new(QStringLiteral("whole.jpg"), red);
    EXPECT_FALSE(window->cmd_reverse->isEnabled());
    EXPECT_FALSE(shown(window->cmd_reverse));
    // A text the program would not write itself shows that the failed swap leaves the status line
    // alone.
    window->lbl_status->setText(QStringLiteral("as it was"));
    reset_log();
    // Called directly because the button is disabled for a whole cover and a click would not reach
    // the function.
    reverse_parts();
    EXPECT_EQ(log_lines(), QStringList{"Failed to Swap Imageds"});
    EXPECT_EQ(window->lbl_status->text(), "as it was");
    EXPECT_EQ(colour_of(cover_state().pictures.img_full), "red");
}

// One combination of cover type and set paths, with the boxes, the next part and the pictures
// expected after apply_mode_images.
struct Arrangement {
    const char* mode;
    bool first, second;  // picture_path_1 / picture_path_2 set
    bool full, left, right, text;  // boxes shown afterwards
    int next_part;  // starts at 3, which no rule sets
    bool full_kept, parts_kept;  // img_full / img_left and img_right still hold their pictures
};

// In a two-part cover next_part becomes 2 if the left path is missing or stands alone, 1 if only
// the right one is set, and stays at 3 if both are. A whole cover shows its box only with a first
// path, but keeps its picture even while hidden. Each class drops the pictures of the other slots,
// and a text cover drops all three.
const Arrangement arrangements[] = {
    {"CD\\VCD Jewel Case", true, false, false, true, false, false, 2, false, true},
    {"CD\\VCD Jewel Case", false, false, false, false, false, false, 2, false, true},
    {"CD\\VCD Jewel Case", false, true, false, false, true, false, 1, false, true},
    {"CD\\VCD Jewel Case", true, true, false, true, true, false, 3, false, true},
    {"VHS Full Cover", false, false, false, false, false, false, 3, true, false},
    {"VHS Full Cover", true, true, true, false, false, false, 3, true, false},
    {"DVD Text Cover", true, true, false, false, false, true, 3, false, false},
    {"Mini-Disc Label", true, true, true, false, false, false, 3, true, false},
};

TEST_F(Reverse, TheBoxesOfTheCurrentClassShow) {
    for (const Arrangement& row : arrangements) {
        SCOPED_TRACE(std::string(row.mode) + (row.first ? " first" : "") + (row.second ? " second" : ""));
        // The mode is written straight into the state, so that apply_mode_images is tested without
        // the clearing that a menu choice may do.
        mode_state().applied_mode = QLatin1String(row.mode);
        CoverState& c = cover_state();
        c.picture_path_1 = row.first ? QStringLiteral("a.jpg") : QString();
        c.picture_path_2 = row.second ? QStringLiteral("b.jpg") : QString();
        // All three slots are filled for each row, since only then can the test see which of them
        // the class in use empties.
        set_cover_picture(CoverSlot::full, print_testing::solid_picture(red));
        set_cover_picture(CoverSlot::left, print_testing::solid_picture(red));
        set_cover_picture(CoverSlot::right, print_testing::solid_picture(blue));
        c.next_part = 3;
        apply_mode_images();
        EXPECT_EQ(shown(window->pic_full), row.full);
        EXPECT_EQ(shown(window->pic_left), row.left);
        EXPECT_EQ(shown(window->pic_right), row.right);
        EXPECT_EQ(shown(window->picX), row.text);
        EXPECT_EQ(c.next_part, row.next_part);
        EXPECT_EQ(!c.pictures.img_full.isNull(), row.full_kept);
        EXPECT_EQ(!c.pictures.img_left.isNull() && !c.pictures.img_right.isNull(), row.parts_kept);
    }
}

// --- Printing what the window shows -----------------------------------------

class PrintedModes : public ModesTest {
protected:
    // Sets up everything the print window reads, so that no test depends on stored choices.
    void SetUp() override {
        ModesTest::SetUp();
        ProgramSettings& s = program_settings();
        s.Show_A3 = s.Show_A4 = s.Show_A5 = s.Show_Legal = s.Show_Letter = true;
        s.No_8x11_Nag = true;
        s.paper_code = 5;
        s.Print_Copies = 1;
        s.Covers_Path = places.root() + QStringLiteral("/covers/");
        // Without cut and fold lines only the pictures are on the sheet; a text cover test below
        // counts dark pixels and expects none at first.
        s.CutLines = false;
        s.FoldLines = false;
        print_testing::use_template(template_type::Jewel, print_testing::jewel_template(QStringLiteral("Case")));
        // The print and preview items of the menu are used by these tests, so their commands must
        // be connected before the first trigger.
        connect_print_commands(*window);
    }
    // Prints through the print window onto the PDF printer; the PDF written.
    QString print_to_pdf() {
        // The folder is listed before printing, and the file that was not in that list is taken as
        // the result. A print that gives no new file name therefore returns an empty string, which
        // the callers check.
        const QStringList before = QDir(pdf_folder()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        window->mnu_print->trigger();
        frm_print* print = print_window();
        EXPECT_NE(print, nullptr);
        // An ASSERT cannot be used in a function that returns a value, so the null window is
        // reported by the EXPECT and left here.
        if (!print) return {};
        EXPECT_TRUE(print->select_printer(QStringLiteral("Print to PDF")));
        EXPECT_TRUE(print->select_quality(QStringLiteral("300dpi")));
        print->txt_copies->setText(QStringLiteral("1"));
        print->cmd_print->click();
        print_testing::let_unloaded_windows_go();
        for (const QString& name : QDir(pdf_folder()).entryList({QStringLiteral("*.pdf")}, QDir::Files))
            if (!before.contains(name)) return pdf_folder() + QStringLiteral("/") + name;
        return {};
    }
    // The columns of the pixels of about that colour, one entry a pixel.
    static std::vector<int> columns_near(const QImage& page, QColor colour, int tolerance) {
        std::vector<int> columns;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                // The limits are inclusive and apply to each channel by itself: 226 with a
                // tolerance of 6 takes in 220 to 232.
                if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
                    std::abs(c.blue() - colour.blue()) <= tolerance)
                    columns.push_back(x);
            }
        // A column appears once for each matching pixel in it, so the average of the list is
        // weighted by area, and its size is the number of pixels.
        return columns;
    }
    static int pixels_near(const QImage& page, QColor colour, int tolerance) {
        return int(columns_near(page, colour, tolerance).size());
    }
    // All three channels must be below 90, so greys softened at the edges of letters count only
    // when they are dark enough, and strong colours such as pure red do not count.
    static int dark_pixels(const QImage& page) {
        int n = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                if (c.red() < 90 && c.green() < 90 && c.blue() < 90) ++n;
            }
        return n;
    }
};

// Choose a jewel case from the menu, open two pictures, swap them, print:
// each picture lands on its panel of the sheet.
TEST_F(PrintedModes, AJewelCaseFromTheMenuPrintsItsSwappedParts) {
    window->mnu_mode_jewel->trigger();
    open_new(QStringLiteral("Back.jpg"), blue);  // an empty two-part cover takes the right part first
    open_new(QStringLiteral("Front.jpg"), green);
    // Before the click green is on the left and blue on the right; the sheet must show the swapped
    // order, with blue on the front panel.
    window->cmd_reverse->click();
    ASSERT_EQ(colour_of(cover_state().pictures.img_left), "blue");
    keep_screenshot(QStringLiteral("jewel_case"));

    const QString pdf = print_to_pdf();
    ASSERT_FALSE(pdf.isEmpty());
    const QImage page = layout_testing::rasterise_pdf(pdf, 20);
    ASSERT_FALSE(page.isNull());
    // 8.5 by 11 inches at 20 dots to the inch.
    EXPECT_EQ(page.size(), QSize(170, 220));  // a portrait letter sheet
    // The square front panel above, the wider back panel below it.
    const QRect front = layout_testing::colour_box(page, blue);
    const QRect back = layout_testing::colour_box(page, green);
    ASSERT_FALSE(front.isEmpty());
    ASSERT_FALSE(back.isEmpty());
    // The panel sizes are in inches: 4.72 times 20 is 94.4 pixels, and 5.9 times 20 is 118. Three
    // pixels of play allow for rounding and soft edges.
    EXPECT_NEAR(front.width(), 4.72 * 20, 3);
    EXPECT_NEAR(front.height(), 4.72 * 20, 3);
    EXPECT_NEAR(back.width(), 5.9 * 20, 3);
    EXPECT_NEAR(back.height(), 4.62 * 20, 3);
    EXPECT_LT(front.bottom(), back.top());
}

// A picture of any format opened into one part of a two-part cover leaves the
// other part as it is: a PNG or TIFF, converted to JPEG on the way, goes where
// a JPEG goes, into the next part, and the sheet carries both.
TEST_F(PrintedModes, APictureOfAnyFormatFillsItsPartAndTheOtherStays) {
    // Writes a small picture of one colour and gives its path. The format is passed by itself, so
    // the file's content does not depend on its suffix, and the folder is made first because
    // saving does not create it.
    const auto picture_as = [this](const QString& name, const char* format, QColor colour) {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = places.root() + QStringLiteral("/pictures/") + name;
        QDir().mkpath(places.root() + QStringLiteral("/pictures"));
        EXPECT_TRUE(image.save(path, format)) << name.toStdString();
        return path;
    };
    struct Format {
        const char* suffix;
        const char* writer;
    };
    window->mnu_mode_jewel->trigger();
    for (const Format& f : {Format{"png", "PNG"}, Format{"tif", "TIFF"}, Format{"jpg", "JPG"}}) {
        SCOPED_TRACE(f.suffix);
        // The cover is emptied for each format, because the pictures of the previous pass would
        // otherwise decide which part is filled next.
        clear_current_cover();
        apply_settings();  // an empty jewel case: the right part is filled first
        const CoverState& c = cover_state();
        open(picture_as(QStringLiteral("right.jpg"), "JPG", red));
        ASSERT_EQ(colour_of(c.pictures.img_right), "red");

        const QString suffix = QLatin1String(f.suffix);
        open(picture_as(QStringLiteral("left.") + suffix, f.writer, blue));
        EXPECT_EQ(colour_of(c.pictures.img_left), "blue");
        EXPECT_EQ(colour_of(c.pictures.img_right), "red") << "the right part stays";
        EXPECT_TRUE(shown(window->pic_left) && shown(window->pic_right));

        // With both parts filled the turn is back at the right part, so the third picture replaces
        // the red one and must leave the blue one alone.
        open(picture_as(QStringLiteral("right-again.") + suffix, f.writer, green));
        EXPECT_EQ(colour_of(c.pictures.img_left), "blue") << "the left part stays";
        EXPECT_EQ(colour_of(c.pictures.img_right), "green");

        apply_settings();  // the pictures carry over as the window holds them
        EXPECT_EQ(colour_of(c.pictures.img_left), "blue");
        EXPECT_EQ(colour_of(c.pictures.img_right), "green");
        const QString pdf = print_to_pdf();
        ASSERT_FALSE(pdf.isEmpty());
        const QImage page = layout_testing::rasterise_pdf(pdf, 20);
        EXPECT_FALSE(layout_testing::colour_box(page, blue).isEmpty());
        EXPECT_FALSE(layout_testing::colour_box(page, green).isEmpty());
    }
}

// The caption drawn on a text cover is what prints, also after the settings
// were applied again; a fresh text cover prints its stock picture alone.
TEST_F(PrintedModes, ATextCoverPrintsItsDrawnCaption) {
    window->mnu_dvd_text->trigger();
    // The two prints get different titles, and the test needs two separate files, since
    // print_to_pdf reports only a name that was not there before.
    cover_state().cover_title = QStringLiteral("Plain");
    const QString plain = print_to_pdf();
    ASSERT_FALSE(plain.isEmpty()) << messages().join("|").toStdString() << " / " << log_lines().join("|").toStdString();
    const QImage plain_page = layout_testing::rasterise_pdf(plain, 50);
    ASSERT_FALSE(plain_page.isNull());
    // The stock picture has no dark pixel, so any found after the caption is drawn must come from
    // its letters.
    EXPECT_EQ(dark_pixels(plain_page), 0);
    // The spine of the stock picture is on the sheet, in the middle of the
    // cover its frame outlines, where the case folds.
    const std::vector<int> spine = columns_near(plain_page, QColor(226, 226, 220), 6);
    EXPECT_GT(spine.size(), 100u);
    const std::vector<int> frame = columns_near(plain_page, QColor(190, 190, 184), 12);
    ASSERT_FALSE(frame.empty());
    const auto [left, right] = std::minmax_element(frame.begin(), frame.end());
    // The mean column of the spine's pixels is compared with the midpoint between the outermost
    // frame columns: a frame from 20 to 400 would need a spine around 210.
    const double spine_middle = std::accumulate(spine.begin(), spine.end(), 0.0) / double(spine.size());
    EXPECT_NEAR(spine_middle, (*left + *right) / 2.0, 1.0);  // a pixel at 50 dpi: half a millimetre

    window->txt_caption->setText(QStringLiteral("WWWWWWWW"));
    window->cmd_font->click();
    // Applying the settings between drawing and printing must keep the drawing and not start a
    // fresh text cover.
    apply_settings();
    cover_state().cover_title = QStringLiteral("Captioned");
    const QString captioned = print_to_pdf();
    ASSERT_FALSE(captioned.isEmpty());
    ASSERT_NE(captioned, plain);
    const QImage page = layout_testing::rasterise_pdf(captioned, 50);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(dark_pixels(page), 200);

    // The preview shows the same drawing.
    window->mnu_preview->trigger();
    frm_preview* preview = preview_window();
    ASSERT_NE(preview, nullptr);
    // In the preview a text cover's drawing sits in the slot of the whole picture, although the
    // window holds it apart in picX.
    const auto& placed = preview->pic_paper->page().slot(platform::ImageSlot::img_full);
    ASSERT_TRUE(placed.has_value());
    EXPECT_EQ(placed->picture, cover_state().pictures.picX);
}

}  // namespace
