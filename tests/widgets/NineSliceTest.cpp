/*
 * Checks how a picture is cut into nine pieces and laid out over a box of another size. The tests
 * compare source and destination rectangles by index, and use the summed destination area to show
 * that the box is filled. They cover stretching, boxes too small for the caps, and insets that are
 * out of range or empty. Source rectangles count y from the top of the picture, destination
 * rectangles from the bottom of the box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CaseName.h"
#include "engine/ui/NineSlice.h"

using namespace engine;

namespace {

// Equals the box's area when the pieces tile it; a lone gap or overlap changes the sum.
float totalArea(const std::vector<NineSlicePiece>& pieces) {
    float area = 0;
    for (const auto& piece : pieces)
        area += piece.dest.size.width * piece.dest.size.height;
    return area;
}

TEST(NineSlice, CornersKeepTheirSizeEdgesStretchOneWay) {
    // A 121 x 111 picture whose centre is the single pixel (60, 55): caps 60/60 and 55/55.
    auto pieces = NineSlice::compute({121, 111}, Rect(60, 55, 1, 1), {540, 400});
    ASSERT_EQ(pieces.size(), 9u);
    // Top row first, left to right.
    EXPECT_EQ(pieces[0].source, Rect(0, 0, 60, 55));
    // The top row sits at 400 - 55 = 345 because destination y runs upwards.
    EXPECT_EQ(pieces[0].dest, Rect(0, 345, 60, 55));
    EXPECT_EQ(pieces[1].source, Rect(60, 0, 1, 55));
    EXPECT_EQ(pieces[1].dest, Rect(60, 345, 420, 55));
    EXPECT_EQ(pieces[2].dest, Rect(480, 345, 60, 55));
    EXPECT_EQ(pieces[4].source, Rect(60, 55, 1, 1));
    // The centre takes what the caps leave: 540 - 60 - 60 = 420 wide and 400 - 55 - 55 = 290 high.
    EXPECT_EQ(pieces[4].dest, Rect(60, 55, 420, 290));
    EXPECT_EQ(pieces[6].source, Rect(0, 56, 60, 55));
    EXPECT_EQ(pieces[6].dest, Rect(0, 0, 60, 55));
    EXPECT_EQ(pieces[8].source, Rect(61, 56, 60, 55));
    EXPECT_EQ(pieces[8].dest, Rect(480, 0, 60, 55));
    EXPECT_FLOAT_EQ(totalArea(pieces), 540 * 400);
}

struct ShrinkCase {
    const char* name;
    Size content;
    std::size_t pieces;
    Rect bottomLeftDest;
};

class NineSliceSmallBox : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(NineSliceSmallBox, CapsShrinkInProportionAndStillFillTheBox) {
    // Caps 30 left, 10 right, 20 top, 20 bottom around a 20 x 10 centre.
    auto pieces = NineSlice::compute({60, 50}, Rect(30, 20, 20, 10), GetParam().content);
    ASSERT_EQ(pieces.size(), GetParam().pieces);
    // Pieces come top row first, so the last one belongs to the bottom row even when some are
    // dropped.
    EXPECT_EQ(pieces.back().dest.origin.y, 0);
    EXPECT_FLOAT_EQ(totalArea(pieces), GetParam().content.width * GetParam().content.height);
    // Searched by position, since the corner's index changes with the number of pieces.
    auto corner = std::find_if(pieces.begin(), pieces.end(),
                               [](const NineSlicePiece& p) { return p.dest.origin == Vec2(); });
    ASSERT_NE(corner, pieces.end());
    EXPECT_EQ(corner->dest, GetParam().bottomLeftDest);
}

// Pieces without area are left out. Narrow is 20 wide for caps of 30 + 10, so they halve to 15 and
// 5 and the middle column goes, leaving 2 x 3 pieces; its height of 100 leaves the 20-high caps
// alone. NoCentre fits the caps exactly both ways, leaving 2 x 2.
INSTANTIATE_TEST_SUITE_P(Cases, NineSliceSmallBox,
                         ::testing::Values(ShrinkCase{"NoCentre", {40, 40}, 4, Rect(0, 0, 30, 20)},
                                           ShrinkCase{"Narrow", {20, 100}, 6, Rect(0, 0, 15, 20)},
                                           ShrinkCase{
                                               "LargeEnough", {100, 100}, 9, Rect(0, 0, 30, 20)}),
                         CaseName());

TEST(NineSlice, InsetsOutsideThePictureAreClampedAndEmptyInsetsMeanThirds) {
    // The insets span x 25..75 and y -5..45, of which only x 25..30 and y 0..30 lie on the
    // picture.
    auto clamped = NineSlice::compute({30, 30}, Rect(25, -5, 50, 50), {90, 90});
    for (const auto& piece : clamped) {
        EXPECT_GE(piece.source.getMinX(), 0);
        EXPECT_GE(piece.source.getMinY(), 0);
        EXPECT_LE(piece.source.getMaxX(), 30);
        EXPECT_LE(piece.source.getMaxY(), 30);
    }
    EXPECT_FLOAT_EQ(totalArea(clamped), 90 * 90);

    auto thirds = NineSlice::compute({30, 60}, Rect(), {100, 100});
    ASSERT_EQ(thirds.size(), 9u);
    // A third of 30 x 60 is 10 x 20, so the top-left cap starts at 100 - 20 = 80.
    EXPECT_EQ(thirds[0].dest, Rect(0, 80, 10, 20));
    EXPECT_EQ(thirds[4].source, Rect(10, 20, 10, 20));
}

}  // namespace
