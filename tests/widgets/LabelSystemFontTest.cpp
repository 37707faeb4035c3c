/*
 * Renders short texts to RGBA bitmaps with the system font and checks where the ink lands, without
 * needing a window or GL. A helper reduces a bitmap, or a band of its rows, to the bounding box of
 * its ink, and the tests compare these boxes between alignments and box sizes. Bounds are loose
 * where they depend on glyph shapes and exact where they depend on layout, such as line heights
 * and fixed dimensions.
 */
#include <gtest/gtest.h>

#include "engine/scene/LabelSystemFont.h"

using namespace engine;

namespace {

// The columns (x range) and rows (y range, from the top) that hold any ink.
struct Ink {
    // The start values are reversed extremes, so the first inked pixel replaces all four. With no
    // ink, `right` and `bottom` stay at -1, which is how a caller recognises an empty result.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

// Scans rows from firstRow up to but not including endRow; a negative endRow means the full
// height. The result stays in whole-bitmap coordinates, not relative to firstRow.
Ink inkOf(const SystemFontBitmap& bitmap, int firstRow = 0, int endRow = -1) {
    Ink ink;
    if (endRow < 0) endRow = bitmap.height;
    for (int y = firstRow; y < endRow; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            // Byte 3 of each pixel is alpha. Pixels under half coverage are skipped, so faint
            // smoothed edges do not widen the box.
            if (bitmap.rgba[(static_cast<std::size_t>(y) * bitmap.width + x) * 4 + 3] < 128) {
                continue;
            }
            ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.top, y),
                   std::max(ink.bottom, y)};
        }
    }
    return ink;
}

SystemFontBitmap render(const std::string& text, TextHAlignment h = TextHAlignment::LEFT,
                        TextVAlignment v = TextVAlignment::TOP, Size dimensions = Size::ZERO) {
    auto bitmap =
        LabelSystemFont::render(text, LabelSystemFont::kDefaultFontFile, 32, h, v, dimensions);
    // A fatal assertion needs a void function, so a failed render is recorded here and the test
    // goes on with an empty bitmap.
    EXPECT_TRUE(bitmap.has_value());
    return bitmap.value_or(SystemFontBitmap{});
}

TEST(LabelSystemFont, DrawsWhiteInkInsideATightBox) {
    SystemFontBitmap bitmap = render("Hello");
    ASSERT_GT(bitmap.width, 40);
    ASSERT_GT(bitmap.height, 20);
    ASSERT_EQ(bitmap.rgba.size(), static_cast<std::size_t>(bitmap.width) * bitmap.height * 4);
    Ink ink = inkOf(bitmap);
    ASSERT_GE(ink.right, 0) << "no ink at all";
    // The ink nearly fills the width; DejaVu's side bearings are a few pixels.
    EXPECT_LE(ink.left, 4);
    EXPECT_GE(ink.right, bitmap.width - 5);
    // Colour is white even where nothing is drawn; the glyph's shape lives in alpha alone.
    for (std::size_t i = 0; i < bitmap.rgba.size(); i += 4) {
        ASSERT_EQ(bitmap.rgba[i], 255);
        ASSERT_EQ(bitmap.rgba[i + 1], 255);
        ASSERT_EQ(bitmap.rgba[i + 2], 255);
    }
}

TEST(LabelSystemFont, LinesStackAndAlign) {
    SystemFontBitmap one = render("ll");
    SystemFontBitmap left = render("llllllll\nll");
    SystemFontBitmap right = render("llllllll\nll", TextHAlignment::RIGHT);
    SystemFontBitmap centre = render("llllllll\nll", TextHAlignment::CENTER);
    // Exactly two line heights, which lets `half` serve as the first row of the second line below.
    ASSERT_EQ(left.height, 2 * one.height);
    int half = one.height;
    Ink leftSecond = inkOf(left, half), rightSecond = inkOf(right, half);
    Ink centreSecond = inkOf(centre, half);
    // The second line has 2 letters against 8, about a quarter of the width, so it fits wholly in
    // one half when aligned to a side.
    EXPECT_LT(leftSecond.right, left.width / 2);
    EXPECT_GT(rightSecond.left, right.width / 2);
    // Centred: as much room on either side, within a pixel of rounding.
    EXPECT_NEAR(centreSecond.left, centre.width - 1 - centreSecond.right, 2);
    // The first line is the same in all three.
    EXPECT_EQ(inkOf(left, 0, half).left, inkOf(right, 0, half).left);
}

TEST(LabelSystemFont, AFixedBoxPlacesTheTextByBothAlignments) {
    Size box(300, 200);
    SystemFontBitmap top = render("x", TextHAlignment::LEFT, TextVAlignment::TOP, box);
    SystemFontBitmap bottom = render("x", TextHAlignment::RIGHT, TextVAlignment::BOTTOM, box);
    ASSERT_EQ(top.width, 300);
    ASSERT_EQ(top.height, 200);
    Ink topInk = inkOf(top), bottomInk = inkOf(bottom);
    EXPECT_LT(topInk.bottom, 60);
    EXPECT_LT(topInk.right, 60);
    // The limits mirror the ones above: 200 - 60 = 140 and 300 - 60 = 240.
    EXPECT_GT(bottomInk.top, 140);
    EXPECT_GT(bottomInk.left, 240);
}

TEST(LabelSystemFont, EmptyTextIsAnEmptyPictureAndAMissingFontIsRefused) {
    SystemFontBitmap empty = render("");
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 0);
    // Called directly because the helper above would report the missing result as a failure.
    EXPECT_FALSE(LabelSystemFont::render("a", "/no/such/font.ttf", 20, TextHAlignment::LEFT,
                                         TextVAlignment::TOP, Size::ZERO)
                     .has_value());
    // Resolving a name falls back to the default font, whereas rendering with an explicit missing
    // path is refused.
    EXPECT_EQ(LabelSystemFont::resolveFontFile("Arial"), LabelSystemFont::kDefaultFontFile);
    EXPECT_EQ(LabelSystemFont::resolveFontFile("missing.ttf"), LabelSystemFont::kDefaultFontFile);
}

}  // namespace
