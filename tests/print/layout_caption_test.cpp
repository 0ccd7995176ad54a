#include "print/display_list.h"
#include "print/mod_label.h"
#include "print/picture_box.h"
#include "print/recording_surface.h"
#include "pdf_raster.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace tarvex;
using layout_testing::solid;

TEST(LayoutCaption, TurnedAndLevelTextStartWhereTheCaptionLengthPutsThem) {
    struct Case {
        QString caption;
        double twips_per_pixel;
        std::vector<double> turned, level;
        double height;
    };
    const Case cases[] = {
        {"Hello", 15, {4525, 2400}, {6000, 2200}, 360},
        {"", 15, {4525, 2900}, {6500, 2200}, 360},
        {QString(40, 'x'), 15, {4525, -1100}, {2500, 2200}, 360},
        {"Hello", 12, {4525, 2400}, {6000, 2200}, 360},        // 30 pixels high
        {"Odd", 1440.0 / 110, {4525, 2600}, {6200, 2200}, 28 * 1440.0 / 110},  // 27.5 pixels -> 28
    };
    for (const Case& c : cases) {
        RecordingSurface picX(8560, 5773);
        print_rotated_text(picX, c.caption, c.twips_per_pixel);
        const auto& calls = picX.calls();
        ASSERT_EQ(calls.size(), 3u) << qPrintable(c.caption);
        EXPECT_EQ(calls[0].name, "Cls") << "the earlier caption is cleared first";
        EXPECT_EQ(calls[1].args, c.turned) << qPrintable(c.caption);
        EXPECT_EQ(calls[1].font.escapement, 2700);
        EXPECT_EQ(calls[2].args, c.level) << qPrintable(c.caption);
        EXPECT_EQ(calls[2].font.escapement, 3600);
        for (const auto& text : {calls[1], calls[2]}) {
            EXPECT_EQ(text.text, c.caption);
            EXPECT_EQ(text.font.face, "Arial Black");
            EXPECT_DOUBLE_EQ(text.font.height, c.height) << c.twips_per_pixel;
        }
    }
}

TEST(LayoutCaption, RedrawingReplacesTheOldCaptionAndKeepsTheBackground) {
    PictureBox picX(8560, 5773);
    picX.set_picture(solid(QColor(200, 220, 255), 600, 400));
    print_rotated_text(picX, "First title", 15);
    print_rotated_text(picX, "Second", 15);
    ASSERT_EQ(picX.display_list().ops().size(), 2u);
    EXPECT_EQ(picX.display_list().ops()[0].text, "Second");
    EXPECT_EQ(picX.display_list().ops()[1].text, "Second");

    const QImage drawn = picX.image(15);
    EXPECT_EQ(drawn.size(), QSize(571, 385));
    EXPECT_EQ(drawn.pixelColor(5, 5), QColor(200, 220, 255)) << "the background stays";
    // The turned text runs downward from (4525, 2300): a tall, narrow band of ink.
    const QImage turned = drawn.copy(QRect(270, 140, 60, 120));
    const QRect ink = layout_testing::colour_box(turned, Qt::black);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), 2 * ink.width());
    // The level text lies along y 2200 from x 5900: a wide, low band.
    const QImage level = drawn.copy(QRect(390, 140, 180, 40));
    const QRect flat = layout_testing::colour_box(level, Qt::black);
    ASSERT_FALSE(flat.isEmpty());
    EXPECT_GT(flat.width(), 2 * flat.height());
}

TEST(LayoutCaption, AMissingFaceFallsBackToAHeavySansSerif) {
    platform::TextFont font;
    font.face = "Arial Black";
    font.height = 360;
    ASSERT_FALSE(QFontDatabase::hasFamily(font.face)) << "this machine has the face itself";
    const QFont chosen = caption_qfont(font, 24);
    const QFontInfo info(chosen);
    // The face actually used is one the machine has, sans-serif and heavy.
    EXPECT_TRUE(QFontDatabase::hasFamily(info.family())) << qPrintable(info.family());
    EXPECT_FALSE(info.family().contains("Serif") && !info.family().contains("Sans")) << qPrintable(info.family());
    EXPECT_FALSE(info.fixedPitch()) << qPrintable(info.family());
    EXPECT_GE(info.weight(), int(QFont::Bold)) << qPrintable(info.family());
    EXPECT_EQ(chosen.pixelSize(), 24);
    // Heavier strokes than the regular weight of the same face.
    QFont regular(info.family());
    regular.setPixelSize(24);
    EXPECT_GT(QFontMetrics(chosen).horizontalAdvance("MMMM"), QFontMetrics(regular).horizontalAdvance("MMMM"))
        << qPrintable(info.family());
}
