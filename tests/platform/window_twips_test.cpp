#include "platform/window_twips.h"

#include <QWidget>
#include <array>
#include <gtest/gtest.h>

using platform::TwipsRect;

namespace {

// The places below are in 15-twip pixels of a 96 DPI screen.
class WindowTwips : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(parent.logicalDpiX(), 96);
        ASSERT_EQ(parent.logicalDpiY(), 96);
    }
    QWidget parent;
    QWidget* control = new QWidget(&parent);
};

TEST_F(WindowTwips, EdgesRoundHalfToEvenAndTheSizeFollowsFromThem) {
    const struct {
        TwipsRect place;
        QRect expected;
    } cases[] = {
        {{1500, 300, 3000, 450}, {100, 20, 200, 30}},
        {{22.5, 37.5, 15, 15}, {2, 2, 0, 2}},      // 1.5 -> 2, 2.5 -> 2, 2.5 -> 2, 3.5 -> 4
        {{10, 0, 25, 15}, {1, 0, 1, 1}},           // the size alone would round to 2 pixels
        {{100, 100, -50, -50}, {7, 7, 0, 0}},      // no negative sizes
    };
    for (const auto& c : cases) {
        platform::place_twips(control, c.place);
        EXPECT_EQ(control->geometry(), c.expected) << c.place.left << "," << c.place.top;
    }
}

TEST_F(WindowTwips, ControlsThatTouchInTwipsTouchOnScreen) {
    QWidget* right = new QWidget(&parent);
    platform::place_twips(control, {10, 0, 100, 100});
    platform::place_twips(right, {110, 0, 100, 100});
    EXPECT_EQ(control->geometry().right() + 1, right->geometry().left());
}

TEST_F(WindowTwips, APlaceReadBackIsThePlaceSetAndOneEdgeChangesAlone) {
    platform::place_twips(control, {10, 20, 25, 35});
    TwipsRect r = platform::twips_place(control);
    EXPECT_EQ((std::array{r.left, r.top, r.width, r.height}), (std::array{10.0, 20.0, 25.0, 35.0}));

    platform::set_left_twips(control, 1500);
    platform::set_top_twips(control, 3000);
    platform::set_width_twips(control, 7);
    platform::set_height_twips(control, 1505);
    r = platform::twips_place(control);
    EXPECT_EQ((std::array{r.left, r.top, r.width, r.height}), (std::array{1500.0, 3000.0, 7.0, 1505.0}));
    EXPECT_EQ(control->geometry(), QRect(100, 200, 0, 100));
}

TEST_F(WindowTwips, AControlNeverPlacedInTwipsReadsItsPixels) {
    control->setGeometry(3, 4, 10, 20);
    const TwipsRect r = platform::twips_place(control);
    EXPECT_EQ((std::array{r.left, r.top, r.width, r.height}), (std::array{45.0, 60.0, 150.0, 300.0}));
}

TEST_F(WindowTwips, ClientAreaAndSinglePixelConversions) {
    platform::set_client_twips(&parent, 6975, 3862.5);
    EXPECT_EQ(parent.minimumSize(), QSize(465, 258));  // 257.5 -> 258
    EXPECT_EQ(parent.maximumSize(), QSize(465, 258));
    EXPECT_EQ(platform::twips_to_pixels_x(control, 37.5), 2);
    EXPECT_EQ(platform::twips_to_pixels_y(control, 52.5), 4);
    EXPECT_EQ(platform::pixels_to_twips_x(control, 7), 105.0);
    EXPECT_EQ(platform::pixels_to_twips_y(control, 8), 120.0);
}

}  // namespace
