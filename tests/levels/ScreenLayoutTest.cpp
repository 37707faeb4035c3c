/*
 * Checks the screen geometry the level tools rely on, by comparing computed boxes with
 * hand-derived ones. The parameterised test builds a layout for each width in the table and
 * compares the visible field and the four reserved zones, in field coordinates with y up. Two
 * further tests cover the list of widths to check and the distance and depth measures of a box.
 */
#include <gtest/gtest.h>

#include "ScreenLayout.h"

namespace {

using levels::Box;
using levels::ScreenLayout;

struct LayoutCase {
    const char* name;
    double width;
    // The part of the field on screen, never wider than the field: at width 960 the offset is
    // -120, yet the box stays 0 to 720, while the coin counter's left edge goes to -86.
    Box visible;
    Box coinCounter;
    Box bombPanel;
    double banner;
};

// The field is centred, so a screen point x lies at field x + (720 - width) / 2; the banner
// is 0.13 of the width; the coin plaque (252 x 111) stands at (160, 55.5 + banner) and the
// bomb panel (133 x 126) at (width - 100, 90 + banner) of the screen.
const LayoutCase kLayouts[] = {
    {"Narrow",
     1280 * 9 / 19.5,
     {64.615, 0, 655.385, 1280},
     {98.615, 76.8, 350.615, 187.8},
     {488.885, 103.8, 621.885, 229.8},
     76.8},
    {"Design", 720, {0, 0, 720, 1280}, {34, 93.6, 286, 204.6}, {553.5, 120.6, 686.5, 246.6}, 93.6},
    {"Wide", 960, {0, 0, 720, 1280}, {-86, 124.8, 166, 235.8}, {673.5, 151.8, 806.5, 277.8}, 124.8},
};

// The tolerance covers the rounding in the table, where 64.61538 is written as 64.615.
void expectBox(const Box& actual, const Box& expected) {
    EXPECT_NEAR(actual.left, expected.left, 0.01);
    EXPECT_NEAR(actual.bottom, expected.bottom, 0.01);
    EXPECT_NEAR(actual.right, expected.right, 0.01);
    EXPECT_NEAR(actual.top, expected.top, 0.01);
}

class ScreenLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ScreenLayoutTest, PlacesTheControlsWhereThePlayScreenShowsThem) {
    const LayoutCase& c = GetParam();
    ScreenLayout layout(c.width);
    expectBox(layout.visibleField(), c.visible);
    std::vector<ScreenLayout::Zone> zones = layout.reservedZones();
    // The order of the zones is part of the check, and a wrong count stops the test before the
    // indexing below.
    ASSERT_EQ(zones.size(), 4u);
    EXPECT_EQ(zones[0].name, "the top bar");
    EXPECT_NEAR(zones[0].box.bottom, 1280 - 98, 1e-9);
    EXPECT_EQ(zones[1].name, "the banner");
    EXPECT_NEAR(zones[1].box.top, c.banner, 0.01);
    EXPECT_EQ(zones[2].name, "the coin counter");
    expectBox(zones[2].box, c.coinCounter);
    EXPECT_EQ(zones[3].name, "the bomb panel");
    expectBox(zones[3].box, c.bombPanel);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenLayoutWidthsTest, RunFromTheNarrowestToTheWidestScreenInSmallSteps) {
    std::vector<double> widths = ScreenLayout::checkedWidths();
    ASSERT_GE(widths.size(), 3u);
    EXPECT_DOUBLE_EQ(widths.front(), ScreenLayout::kNarrowestWidth);
    EXPECT_DOUBLE_EQ(widths.back(), ScreenLayout::kWidestWidth);
    for (std::size_t i = 1; i < widths.size(); ++i) {
        EXPECT_GT(widths[i], widths[i - 1]);
        EXPECT_LE(widths[i] - widths[i - 1], 10);
    }
}

TEST(BoxTest, MeasuresHowFarAPointIsOutsideAndInside) {
    Box box{0, 0, 100, 50};
    EXPECT_DOUBLE_EQ(box.distance({150, 25}), 50);
    // The point is 3 right of the box and 4 above it, so the straight-line distance is 5.
    EXPECT_DOUBLE_EQ(box.distance({103, 54}), 5);
    EXPECT_DOUBLE_EQ(box.distance({40, 10}), 0);
    // Depth is measured to the nearest edge: here the bottom, 10 away, not the left, 40 away.
    // Outside the box it turns negative.
    EXPECT_DOUBLE_EQ(box.depth({40, 10}), 10);
    EXPECT_DOUBLE_EQ(box.depth({95, 25}), 5);
    EXPECT_LT(box.depth({-5, 25}), 0);
}

}  // namespace
