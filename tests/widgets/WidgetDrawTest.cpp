/*
 * Draws image views and loading bars into an offscreen frame and reads the pixels back. The
 * pictures are generated from flat areas of distinct colours, so a wrong cut or stretch shows as a
 * wrong colour at a known place. A test writes its picture, opens the frame, places the widget in
 * the frame's scene, steps once and only then looks at pixels. Rows of a generated picture count
 * down from the top, while those of the frame count up from the bottom.
 */
#include <gtest/gtest.h>

#include "support/AssetFolder.h"
#include "CaseName.h"
#include "OffscreenFrame.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"

using namespace engine;

namespace {

const Color4B kBlack{0, 0, 0, 255};
const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
const Color4B kYellow{255, 255, 0, 255}, kGray{128, 128, 128, 255}, kWhite{255, 255, 255, 255};

// A 9 x 9 panel: 3 x 3 corners red (top left), green (top right), blue (bottom left) and
// yellow (bottom right), gray edges, a white centre.
void writePanel(const AssetFolder& assets) {
    assets.writePng("over/panel.png", 9, 9, [](int x, int y) {
        bool left = x < 3, right = x >= 6, top = y < 3, bottom = y >= 6;
        // Corners are tested before edges, because a corner pixel also meets the edge condition in
        // the last line.
        if (top && left) return kRed;
        if (top && right) return kGreen;
        if (bottom && left) return kBlue;
        if (bottom && right) return kYellow;
        return left || right || top || bottom ? kGray : kWhite;
    });
}

struct SliceCase {
    const char* name;
    Size content;
};

class NineSliceDraw : public ::testing::TestWithParam<SliceCase> {};

TEST_P(NineSliceDraw, KeepsTheCornersUnscaledAndStretchesTheRest) {
    AssetFolder assets;
    writePanel(assets);
    OffscreenFrame frame(120, 100);
    ASSERT_TRUE(frame.valid());
    ImageView* panel = ImageView::create("over/panel.png");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(9, 9));
    panel->setScale9Enabled(true);
    // The rectangle names the centre cell: it starts 3 in from the sides and is 3 x 3, which
    // leaves borders of 3 in the 9 x 9 picture.
    panel->setCapInsets(Rect(3, 3, 3, 3));
    Size size = GetParam().content;
    panel->setContentSize(size);
    panel->setPosition(60, 50);
    frame.scene()->addChild(panel);
    frame.step();
    Rect box = panel->getBoundingBox();
    // The box's maximum lies one past the last pixel, hence the minus 1 below. The 60 x 40 panel
    // centred on (60, 50) covers x 30..90 and y 30..70, so left is 30, right 89, bottom 30 and top
    // 69.
    int left = static_cast<int>(box.getMinX()), bottom = static_cast<int>(box.getMinY());
    int right = static_cast<int>(box.getMaxX()) - 1, top = static_cast<int>(box.getMaxY()) - 1;
    // Each corner is 3 x 3 pixels of its colour, and the next pixel along either edge is not.
    struct Corner {
        // `x`, `y` is the outermost pixel of the corner, and `dx`, `dy` point from it into the
        // panel, so that one loop serves all four corners.
        int x, y, dx, dy;
        Color4B color;
    };
    for (const Corner& c :
         {Corner{left, top, 1, -1, kRed}, Corner{right, top, -1, -1, kGreen},
          Corner{left, bottom, 1, 1, kBlue}, Corner{right, bottom, -1, 1, kYellow}}) {
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                EXPECT_TRUE(near(frame.pixel(c.x + i * c.dx, c.y + j * c.dy), c.color))
                    << "corner pixel " << i << ", " << j << " from (" << c.x << ", " << c.y << ")";
            }
        }
        // Three steps inwards is the first pixel past the corner; a corner that had been scaled up
        // would still show its own colour there.
        EXPECT_TRUE(near(frame.pixel(c.x + 3 * c.dx, c.y + c.dy), kGray));
        EXPECT_TRUE(near(frame.pixel(c.x + c.dx, c.y + 3 * c.dy), kGray));
    }
    // The edges stretch along themselves only, the centre fills the rest.
    EXPECT_TRUE(near(frame.pixel(left + 1, bottom + static_cast<int>(size.height) / 2), kGray));
    EXPECT_TRUE(near(frame.pixel(left + static_cast<int>(size.width) / 2, top - 1), kGray));
    // These are opposite corners of the centre cell. In the strip, which is 10 high, the centre
    // has just 4 rows, and these two pixels lie in its first and last.
    EXPECT_TRUE(near(frame.pixel(left + 3, bottom + 3), kWhite));
    EXPECT_TRUE(near(frame.pixel(right - 3, top - 3), kWhite));
    // All pixels inside the box are painted, so there are no gaps between the nine parts, and none
    // outside it are, so nothing spills over.
    EXPECT_EQ(frame.countDiffering(box, kBlack), static_cast<int>(size.width * size.height));
    EXPECT_EQ(frame.countDifferingOutside(box, kBlack), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, NineSliceDraw,
                         ::testing::Values(SliceCase{"Panel", {60, 40}},
                                           SliceCase{"Strip", {100, 10}},
                                           SliceCase{"Column", {10, 80}}),
                         CaseName());

TEST(ImageViewDraw, WithoutNineSliceTheWholePictureStretches) {
    AssetFolder assets;
    writePanel(assets);
    OffscreenFrame frame(120, 100);
    ASSERT_TRUE(frame.valid());
    ImageView* panel = ImageView::create("over/panel.png");
    ASSERT_NE(panel, nullptr);
    // Ten times the picture's 9 x 9, so each of its pixels becomes a block of 10 x 10.
    panel->setContentSize({90, 90});
    panel->setPosition(60, 50);
    frame.scene()->addChild(panel);
    frame.step();
    // The red corner is now 30 x 30 from (15, 95) down to (45, 65).
    EXPECT_TRUE(near(frame.pixel(15 + 15, 95 - 15), kRed));
    // This is (20, 70), 5 in from the left and 25 down from the top. With unscaled corners it
    // would lie in the white centre.
    EXPECT_TRUE(near(frame.pixel(15 + 5, 95 - 25), kRed));
    EXPECT_TRUE(near(frame.pixel(60, 50), kWhite));
}

// The picture's 40 columns are counted by half: 75 percent shows 30 of them, which is all 20 red
// ones and 10 blue ones.
struct BarCase {
    const char* name;
    float percent;
    int redColumns;
    int blueColumns;
};

class LoadingBarDraw : public ::testing::TestWithParam<BarCase> {};

TEST_P(LoadingBarDraw, ShowsThatMuchOfItsPictureFromTheLeft) {
    AssetFolder assets;
    // Left half red, right half blue: a squeezed picture would show blue at any percent.
    assets.writePng("bar.png", 40, 10, [](int x, int) { return x < 20 ? kRed : kBlue; });
    OffscreenFrame frame(100, 60);
    ASSERT_TRUE(frame.valid());
    LoadingBar* bar = LoadingBar::create("bar.png", GetParam().percent);
    ASSERT_NE(bar, nullptr);
    bar->setPosition(50, 30);  // covers x 30..70, y 25..35
    frame.scene()->addChild(bar);
    frame.step();
    Rect redPart(30, 25, 20, 10), bluePart(50, 25, 20, 10);
    // A column is 10 pixels high. Counting each half by itself also shows that the bar fills from
    // the left.
    EXPECT_EQ(frame.countDiffering(redPart, kBlack), GetParam().redColumns * 10);
    EXPECT_EQ(frame.countDiffering(bluePart, kBlack), GetParam().blueColumns * 10);
    EXPECT_EQ(frame.countDifferingOutside(Rect(30, 25, 40, 10), kBlack), 0);
    // The last column shown is the picture's own column there, not a squeezed one.
    if (GetParam().blueColumns > 0) {
        EXPECT_TRUE(near(frame.pixel(50 + GetParam().blueColumns - 1, 30), kBlue));
    } else if (GetParam().redColumns > 0) {
        // At 25 percent this is x 39. The whole picture squeezed into 10 columns would be blue
        // there.
        EXPECT_TRUE(near(frame.pixel(30 + GetParam().redColumns - 1, 30), kRed));
    }
}

// Percentages outside 0 to 100 act like the nearer end: 250 shows the whole picture and -5 shows
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases, LoadingBarDraw,
                         ::testing::Values(BarCase{"Empty", 0, 0, 0}, BarCase{"Quarter", 25, 10, 0},
                                           BarCase{"Half", 50, 20, 0},
                                           BarCase{"ThreeQuarters", 75, 20, 10},
                                           BarCase{"Full", 100, 20, 20},
                                           BarCase{"AboveFull", 250, 20, 20},
                                           BarCase{"BelowEmpty", -5, 0, 0}),
                         CaseName());

}  // namespace
