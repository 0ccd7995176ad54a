/*
 * Checks what ImageDocument's operations do to pixels, picture size and undo names, and how colour
 * numbers are packed. The geometry tests load a generated picture whose colours tell positions
 * apart, keep a copy of it, run an operation and compare chosen pixels with the copy at their
 * moved positions. Operations given an empty undo text are recorded under their own default name.
 */
#include "platform/image_document.h"
#include "platform/image_resample.h"

#include <QPainter>
#include <gtest/gtest.h>

using platform::ImageDocument;

namespace {

// A picture whose every pixel is different, so a misplaced pixel shows.
QImage numbered(int w, int h) {
    QImage picture(w, h, QImage::Format_RGB888);
    // Red repeats every 128 columns and green every 128 rows, because 10 times 128 is a multiple
    // of 256, so colours stay distinct up to 128 by 128.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.setPixelColor(x, y, QColor(x * 10 % 256, y * 10 % 256, (x + y * w) % 256));
    return picture;
}

struct Loaded {
    // No step is recorded, so the history holds just what the test itself does, and the file name
    // makes the picture start unmodified.
    explicit Loaded(QImage picture) { doc.load(picture, platform::no_undo, QStringLiteral("Load"), QStringLiteral("/p.png"), platform::ImageType::png); }
    ImageDocument doc;
};

}  // namespace

TEST(ImageOperations, BorderOfTenPutsTheOldPictureAtTenTen) {
    Loaded l(numbered(100, 80));
    const QImage before = l.doc.picture();
    QString error;
    ASSERT_TRUE(l.doc.resize_canvas(120, 100, QColor(0, 0, 255), 10, 10, QString(), &error)) << error.toStdString();
    EXPECT_EQ(l.doc.picture().size(), QSize(120, 100));
    EXPECT_EQ(l.doc.picture().pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_EQ(l.doc.picture().pixelColor(10, 10), before.pixelColor(0, 0));
    // The last old pixel (99, 79) moves by 10 each way to (109, 89); one further is fill again.
    EXPECT_EQ(l.doc.picture().pixelColor(109, 89), before.pixelColor(99, 79));
    EXPECT_EQ(l.doc.picture().pixelColor(110, 90), QColor(0, 0, 255));
    EXPECT_EQ(l.doc.undo_name(0), QStringLiteral("Resize Canvas"));
}

TEST(ImageOperations, ACanvasFillWithOpacityGivesThePictureAlpha) {
    Loaded l(numbered(4, 4));
    // 255 is pure red and 128 its alpha. The RGB888 source has no alpha, so the result must change
    // format or the fill would turn opaque.
    ASSERT_TRUE(l.doc.resize_canvas(6, 6, platform::make_colour(255, 128), 1, 1, QString(), nullptr));
    EXPECT_TRUE(l.doc.picture().hasAlphaChannel());
    EXPECT_EQ(l.doc.picture().pixelColor(0, 0), QColor(255, 0, 0, 128));
    EXPECT_EQ(l.doc.picture().pixelColor(1, 1).alpha(), 255);
}

TEST(ImageOperations, QuarterTurnsMovePixelsExactly) {
    Loaded l(numbered(3, 2));
    const QImage before = l.doc.picture();
    ASSERT_TRUE(l.doc.rotate(90, Qt::black, QString(), nullptr));
    const QImage& after = l.doc.picture();
    ASSERT_EQ(after.size(), QSize(2, 3));
    // Clockwise: the old bottom-left corner becomes the top-left one.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(after.pixelColor(1 - y, x), before.pixelColor(x, y)) << x << "," << y;
    // Minus 270 is the same quarter turn clockwise, so together with the first it makes 180
    // degrees and (2, 1), the far corner, lands at (0, 0).
    ASSERT_TRUE(l.doc.rotate(-270, Qt::black, QString(), nullptr));
    EXPECT_EQ(l.doc.picture().size(), QSize(3, 2));
    EXPECT_EQ(l.doc.picture().pixelColor(0, 0), before.pixelColor(2, 1)) << "a half turn in all";
    EXPECT_EQ(l.doc.undo_count(), 2);
}

TEST(ImageOperations, OtherAnglesGrowTheCanvasAndFillTheCorners) {
    Loaded l(numbered(100, 50));
    ASSERT_TRUE(l.doc.rotate(45, QColor(0, 255, 0), QString(), nullptr));
    // 100 times cos 45 plus 50 times sin 45 is about 106.1, which the tolerance of 1 around 107
    // covers.
    EXPECT_NEAR(l.doc.width(), 107, 1);
    EXPECT_NEAR(l.doc.height(), 107, 1);
    EXPECT_EQ(l.doc.picture().pixelColor(0, 0), QColor(0, 255, 0));

    // A picture's own transparent pixels stay transparent; only the corners take the fill.
    QImage clear(60, 40, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    Loaded see_through(clear);
    ASSERT_TRUE(see_through.doc.rotate(30, QColor(0, 255, 0), QString(), nullptr));
    const QImage& turned = see_through.doc.picture();
    EXPECT_EQ(turned.pixelColor(0, 0), QColor(0, 255, 0));
    EXPECT_EQ(turned.pixelColor(turned.width() / 2, turned.height() / 2).alpha(), 0);
}

TEST(ImageOperations, ResampleGivesTheAskedSizeWithEveryMethod) {
    Loaded l(numbered(40, 30));
    // The width differs per method, from 20 upwards, and the undo after each pass brings back the
    // 40 by 30 source, so every method starts from the same pixels.
    for (int method = 0; method < platform::resample_method_count; ++method) {
        QString error;
        ASSERT_TRUE(l.doc.resample(20 + method, 9, method, QString(), &error)) << method << error.toStdString();
        EXPECT_EQ(l.doc.picture().size(), QSize(20 + method, 9)) << method;
        l.doc.undo();
    }
    QString error;
    EXPECT_FALSE(l.doc.resample(20, 9, 22, QString(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(l.doc.picture().size(), QSize(40, 30));
}

TEST(ImageOperations, ResampleMethodsUseTheirFilters) {
    // 21 still has a filter; -1 and 22 lie outside the range and give an empty name.
    const std::vector<std::pair<int, const char*>> table = {
        {0, "Triangle"}, {3, "Point"},   {6, "Triangle"}, {8, "Triangle"}, {10, "Quadratic"}, {11, "Spline"},
        {14, "Triangle"}, {15, "Lanczos"}, {19, "Triangle"}, {21, "Catrom"}, {-1, ""}, {22, ""}};
    for (const auto& [method, name] : table) EXPECT_EQ(platform::resample_filter_name(method), QLatin1String(name)) << method;
}

TEST(ImageOperations, DecimateKeepsSinglePixelsOfAUniformPicture) {
    QImage solid(8, 8, QImage::Format_RGB888);
    solid.fill(QColor(10, 20, 30));
    Loaded l(solid);
    ASSERT_TRUE(l.doc.resample(3, 5, 3, QString(), nullptr));
    // (2, 4) is the last pixel of the 3 by 5 result. Picking single source pixels keeps the colour
    // exact whichever ones are picked.
    EXPECT_EQ(l.doc.picture().pixelColor(2, 4), QColor(10, 20, 30));
}

TEST(ImageOperations, ImpossibleSizesAreRefusedAndThePictureStays) {
    Loaded l(numbered(10, 10));
    // Zero, negative and overlong sides are refused, and so is 20000 by 20000, where each side is
    // shorter than 32768 but the area is 400 million pixels.
    const std::vector<std::pair<int, int>> sizes = {{0, 0}, {0, 5}, {5, -1}, {32768, 1}, {1, 40000}, {20000, 20000}};
    for (const auto& [w, h] : sizes) {
        QString error;
        EXPECT_FALSE(l.doc.resize_canvas(w, h, Qt::black, 0, 0, QString(), &error)) << w << "x" << h;
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(l.doc.resample(w, h, 3, QString(), &error)) << w << "x" << h;
        EXPECT_FALSE(l.doc.create(w, h, Qt::white, 1, QString(), &error)) << w << "x" << h;
    }
    EXPECT_EQ(l.doc.picture().size(), QSize(10, 10));
    EXPECT_EQ(l.doc.undo_count(), 0);
    EXPECT_FALSE(l.doc.modified());
}

TEST(ImageOperations, NewPictureOfEitherType) {
    ImageDocument doc;
    // The fourth argument is the type: 1 keeps the fill's alpha, 0 makes an opaque picture that
    // drops it, and 2 is refused.
    ASSERT_TRUE(doc.create(64, 48, QColor(255, 255, 255, 100), 1, QString(), nullptr));
    EXPECT_EQ(doc.picture().format(), QImage::Format_ARGB32);
    EXPECT_EQ(doc.picture().pixelColor(63, 47), QColor(255, 255, 255, 100));
    ASSERT_TRUE(doc.create(2, 3, QColor(255, 255, 255, 100), 0, QString(), nullptr));
    EXPECT_FALSE(doc.picture().hasAlphaChannel());
    EXPECT_EQ(doc.picture().pixelColor(1, 2), QColor(255, 255, 255));
    EXPECT_EQ(doc.undo_name(0), QStringLiteral("New Image"));
    EXPECT_EQ(doc.file_name(), QString());
    EXPECT_FALSE(doc.create(2, 3, Qt::white, 2, QString(), nullptr));
}

TEST(ImageOperations, CropKeepsTheSelectionAndClearsIt) {
    Loaded l(numbered(10, 8));
    const QImage before = l.doc.picture();
    // The rectangle spans columns 2 to 5 and rows 3 to 4. Its coordinates belong to the old
    // picture, so they mean nothing once the crop is done.
    l.doc.set_selection(QRect(2, 3, 4, 2));
    ASSERT_TRUE(l.doc.crop(l.doc.selection(), QString(), nullptr));
    EXPECT_EQ(l.doc.picture().size(), QSize(4, 2));
    EXPECT_EQ(l.doc.picture().pixelColor(0, 0), before.pixelColor(2, 3));
    EXPECT_TRUE(l.doc.selection().isEmpty());
    EXPECT_EQ(l.doc.undo_name(0), QStringLiteral("Crop"));
}

TEST(ImageOperations, MergeLaysTheOverlayAtItsPlace) {
    Loaded l(numbered(10, 10));
    QImage overlay(3, 2, QImage::Format_ARGB32);
    overlay.fill(QColor(1, 2, 3));
    overlay.setPixelColor(2, 1, Qt::transparent);
    const QImage before = l.doc.picture();
    ASSERT_TRUE(l.doc.merge(overlay, 4, 5, QString(), nullptr));
    EXPECT_EQ(l.doc.picture().pixelColor(4, 5), QColor(1, 2, 3));
    EXPECT_EQ(l.doc.picture().pixelColor(5, 6), QColor(1, 2, 3));
    // Overlay pixel (2, 1) is the hole, and with the overlay placed at (4, 5) it falls on (6, 6).
    EXPECT_EQ(l.doc.picture().pixelColor(6, 6), before.pixelColor(6, 6)) << "transparent parts show the picture";
    EXPECT_EQ(l.doc.picture().pixelColor(3, 5), before.pixelColor(3, 5));
    EXPECT_EQ(l.doc.undo_name(0), QStringLiteral("Merge"));
}

TEST(ImageOperations, TextIsOneStepAndAnEmptyPictureRefusesIt) {
    Loaded l(numbered(60, 30));
    platform::TextPlacement place;
    place.at = {2, 2};
    ASSERT_TRUE(l.doc.draw_text(QStringLiteral("Hi"), place, QString(), nullptr));
    EXPECT_EQ(l.doc.undo_name(0), QStringLiteral("Draw Text"));
    ImageDocument empty;
    QString error;
    EXPECT_FALSE(empty.draw_text(QStringLiteral("Hi"), place, QString(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ImageColours, LongValuesAreRedGreenBlueFromTheLowByte) {
    EXPECT_EQ(platform::colour_from_long(255), QColor(255, 0, 0));
    EXPECT_EQ(platform::colour_from_long(16777215), QColor(255, 255, 255));
    // 1 in the low byte is red, 2 in the next green and 3 in the third blue, 197121 in all.
    EXPECT_EQ(platform::colour_from_long(65536 * 3 + 256 * 2 + 1), QColor(1, 2, 3));
    EXPECT_EQ(platform::long_from_colour(QColor(1, 2, 3)), 65536 * 3 + 256 * 2 + 1);
    EXPECT_EQ(platform::make_colour(0, 128), QColor(0, 0, 0, 128));
}
