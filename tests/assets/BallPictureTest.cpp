#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AssetTree.h"
#include "Picture.h"

namespace {

constexpr int kKinds = 7;
constexpr int kSize = 52;

Picture ball(int kind) {
    return Picture(asset_tree::path("ball/" + std::to_string(kind) + ".png"));
}

bool inDisc(int x, int y, double radius) {
    return std::hypot(x + 0.5 - kSize / 2.0, y + 0.5 - kSize / 2.0) <= radius;
}

// Light and dark parts of a ball's pattern, whatever its hue: each pixel of the disc
// compared with the picture's median luminance.
std::vector<bool> patternMask(const Picture& p) {
    std::vector<double> lum;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (inDisc(x, y, 25)) lum.push_back(p.luminance(x, y));
        }
    }
    std::vector<double> sorted = lum;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double median = sorted[sorted.size() / 2];
    std::vector<bool> mask;
    for (double l : lum)
        mask.push_back(l > median);
    return mask;
}

class BallPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int k = 0; k < kKinds; ++k) {
            balls.emplace_back(ball(k));
            ASSERT_TRUE(balls.back().valid()) << "ball " << k;
            ASSERT_EQ(balls.back().width(), kSize);
            ASSERT_EQ(balls.back().height(), kSize);
        }
    }
    std::vector<Picture> balls;
};

// The shader samples the picture anywhere in the disc as the ball turns.
TEST_F(BallPictures, CoverTheWholeDisc) {
    for (int k = 0; k < kKinds; ++k) {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (inDisc(x, y, 26)) {
                    ASSERT_EQ(balls[k].at(x, y, 3), 255) << k << " at " << x << "," << y;
                }
            }
        }
    }
}

// Colour-blind players tell the colours apart by pattern alone: the light/dark layouts of
// any two balls differ over a good part of the disc.
TEST_F(BallPictures, EachColourHasItsOwnPattern) {
    std::vector<std::vector<bool>> masks;
    for (const Picture& p : balls)
        masks.push_back(patternMask(p));
    for (int a = 0; a < kKinds; ++a) {
        for (int b = a + 1; b < kKinds; ++b) {
            int differ = 0;
            for (size_t i = 0; i < masks[a].size(); ++i)
                differ += masks[a][i] != masks[b][i];
            EXPECT_GT(differ, static_cast<int>(masks[a].size() / 5))
                << "balls " << a << " and " << b;
        }
    }
}

// A pattern that a sideways or upward shift leaves unchanged would hide the rolling.
TEST_F(BallPictures, PatternsChangeWhenTheyRoll) {
    for (int k = 0; k < kKinds; ++k) {
        for (const auto& [dx, dy] : {std::pair{5, 0}, std::pair{0, 5}}) {
            double sum = 0;
            int n = 0;
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    if (!inDisc(x, y, 18)) continue;
                    sum += std::fabs(balls[k].luminance(x, y) - balls[k].luminance(x + dx, y + dy));
                    ++n;
                }
            }
            EXPECT_GT(sum / n, 8) << "ball " << k << " shifted by " << dx << "," << dy;
        }
    }
}

// The shader tints a ball's dark side with its kind's colour; the picture carries the
// same hue, so the two halves of a ball agree (and a swapped picture shows).
TEST_F(BallPictures, CarryTheirKindsColour) {
    const int colours[6][3] = {{230, 34, 95},  {34, 95, 230}, {90, 235, 90},
                               {172, 10, 209}, {230, 170, 0}, {20, 180, 220}};
    for (int k = 0; k < 6; ++k) {
        for (int c = 0; c < 3; ++c) {
            std::vector<int> channel;
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    if (inDisc(x, y, 25)) channel.push_back(balls[k].at(x, y, c));
                }
            }
            std::nth_element(channel.begin(), channel.begin() + channel.size() / 2, channel.end());
            EXPECT_NEAR(channel[channel.size() / 2], colours[k][c], 40)
                << "ball " << k << " channel " << c;
        }
    }
}

}  // namespace
