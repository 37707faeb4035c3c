#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AssetTree.h"
#include "Picture.h"

namespace {

constexpr int kPages = 5;

Picture page(int p) {
    return Picture(asset_tree::path("bg/level_select_bg" + std::to_string(p) + ".jpg"));
}

// Mean difference per channel between row `ya` of `a` and row `yb` of `b`.
double rowDifference(const Picture& a, int ya, const Picture& b, int yb) {
    double sum = 0;
    for (int x = 0; x < a.width(); ++x) {
        for (int c = 0; c < 3; ++c)
            sum += std::fabs(a.at(x, ya, c) - b.at(x, yb, c));
    }
    return sum / (a.width() * 3);
}

// The map stacks page p + 1 right on top of page p: the top row of one must run on into
// the bottom row of the next as smoothly as neighbouring rows inside a page do.
TEST(LevelMapPages, JoinWithoutASeam) {
    std::vector<Picture> pages;
    for (int p = 0; p < kPages; ++p) {
        pages.emplace_back(page(p));
        ASSERT_TRUE(pages.back().valid()) << "page " << p;
    }
    for (int p = 0; p + 1 < kPages; ++p) {
        const Picture& below = pages[p];
        const Picture& above = pages[p + 1];
        ASSERT_EQ(below.width(), above.width());
        // Typical step between neighbouring rows near either side of the seam.
        double typical = 0;
        for (int k = 1; k <= 8; ++k) {
            typical += rowDifference(below, k, below, k + 1) +
                       rowDifference(above, above.height() - 1 - k, above, above.height() - 2 - k);
        }
        typical /= 16;
        const double seam = rowDifference(below, 0, above, above.height() - 1);
        EXPECT_LT(seam, 2 * typical + 3)
            << "between pages " << p << " and " << p + 1 << " (typical row step " << typical << ")";
    }
}

// Neighbouring pages show different parts of the journey: a page repeated or left
// uniform would give the same picture twice.
TEST(LevelMapPages, EachPageIsItsOwnPicture) {
    for (int p = 0; p + 1 < kPages; ++p) {
        const Picture a = page(p), b = page(p + 1);
        ASSERT_TRUE(a.valid() && b.valid());
        double sum = 0;
        for (int y = 0; y < a.height(); y += 7)
            sum += rowDifference(a, y, b, y);
        EXPECT_GT(sum / (a.height() / 7), 10) << "pages " << p << " and " << p + 1;
    }
}

}  // namespace
