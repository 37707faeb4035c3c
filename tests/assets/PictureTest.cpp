#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AssetManifest.h"
#include "AssetTree.h"
#include "Picture.h"

namespace {

std::string testName(const ::testing::TestParamInfo<manifest::Picture>& info) {
    std::string out;
    for (char c : info.param.name)
        out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

class PictureFile : public ::testing::TestWithParam<manifest::Picture> {};

TEST_P(PictureFile, ExistsAtTheSizeTheGameReliesOnAndShowsSomething) {
    const manifest::Picture& expected = GetParam();
    const Picture p(asset_tree::path(expected.name));
    ASSERT_TRUE(p.valid()) << expected.name << " is missing or not a picture";
    if (expected.width > 0) {
        EXPECT_EQ(p.width(), expected.width) << expected.name;
        EXPECT_EQ(p.height(), expected.height) << expected.name;
    }
    // A picture drawn from a broken recipe comes out blank or a single flat colour.
    int visible = 0;
    double lo = 255, hi = 0;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            if (p.at(x, y, 3) == 0) continue;
            ++visible;
            lo = std::min(lo, p.luminance(x, y));
            hi = std::max(hi, p.luminance(x, y));
        }
    }
    EXPECT_GT(visible, p.width() * p.height() / 20) << expected.name << " is nearly empty";
    EXPECT_GT(hi - lo, 20) << expected.name << " is one flat colour";
}

TEST_P(PictureFile, IsStoredInTheFormatItsNameSays) {
    const std::string& name = GetParam().name;
    const std::vector<unsigned char> head = asset_tree::bytes(asset_tree::path(name));
    ASSERT_GE(head.size(), 8u) << name;
    if (name.ends_with(".jpg")) {
        EXPECT_TRUE(head[0] == 0xff && head[1] == 0xd8) << name << " is not a JPEG";
    } else {
        EXPECT_TRUE(head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G')
            << name << " is not a PNG";
        EXPECT_EQ(head.size() > 25 ? head[25] : 0, 6) << name << " is not 8-bit RGBA";
    }
}

INSTANTIATE_TEST_SUITE_P(Tree, PictureFile, ::testing::ValuesIn(manifest::pictures()), testName);

// Pictures the game stretches as nine-slices must be larger than their cap insets.
TEST(NineSlicePictures, AreLargerThanTheirInsets) {
    const struct {
        const char* name;
        int x, y, w, h;  // the insets the game gives
    } cases[] = {{"over/bg.png", 60, 55, 1, 1}, {"over/shadow.png", 360, 2, 1, 1}};
    for (const auto& c : cases) {
        const Picture p(asset_tree::path(c.name));
        ASSERT_TRUE(p.valid()) << c.name;
        EXPECT_GT(p.width(), c.x + c.w) << c.name;
        EXPECT_GT(p.height(), c.y + c.h) << c.name;
        // Caps of equal size on both sides keep the stretched panel symmetric.
        EXPECT_EQ(p.width() - (c.x + c.w), c.x) << c.name;
        EXPECT_EQ(p.height() - (c.y + c.h), c.y) << c.name;
    }
}

// The progress bar shows the left part of its fill over the trough at the same place.
TEST(TopBarPictures, ProgressFillLiesInsideItsTrough) {
    const Picture trough(asset_tree::path("playbg/progress_bg.png"));
    const Picture fill(asset_tree::path("playbg/progress_value.png"));
    ASSERT_TRUE(trough.valid() && fill.valid());
    ASSERT_EQ(fill.width(), trough.width());
    ASSERT_EQ(fill.height(), trough.height());
    int outside = 0;
    for (int y = 0; y < fill.height(); ++y) {
        for (int x = 0; x < fill.width(); ++x) {
            if (fill.at(x, y, 3) > 0 && trough.at(x, y, 3) < 255) ++outside;
        }
    }
    EXPECT_EQ(outside, 0);
}

// The same barrel picture is drawn under and over the balls the cannon holds, so it must
// be open where they show and solid between them.
TEST(CannonPictures, BarrelIsOpenWhereItsBallsShow) {
    const Picture barrel(asset_tree::path("cannon/cannon_0.png"));
    ASSERT_TRUE(barrel.valid());
    const auto alphaAt = [&](double x, double yUp) {
        return barrel.at(static_cast<int>(x), barrel.height() - 1 - static_cast<int>(yUp), 3);
    };
    EXPECT_EQ(alphaAt(62.5, 150), 0) << "the ready ball is covered";
    EXPECT_EQ(alphaAt(62.5, 60), 0) << "the waiting ball is covered";
    for (double dx : {-8.0, 0.0, 8.0}) {
        EXPECT_LT(alphaAt(62.5 + dx, 60 + 10), 40) << "the waiting ball's window is too small";
    }
    EXPECT_EQ(alphaAt(62.5, 105), 255) << "no barrel between the two balls";
}

}  // namespace
