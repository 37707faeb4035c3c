/*
 * Checks how TextureSheet packs pictures of equal size into a grid, each with a border that
 * repeats its edge texels. The pictures carry their own index and texel position as colour, so
 * reading the sheet back shows where each texel came from. The parameterized test covers the grid
 * and the pictures' cells texel by texel; the two others cover what create leaves out or refuses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureSheet.h"

using engine::Rect;
using engine::RefPtr;
using engine::Texture2D;
using engine::TextureSheet;

namespace {

constexpr int kBorder = TextureSheet::kBorder;

// A picture whose every texel tells which picture and which texel it is.
RefPtr<Texture2D> numberedPicture(int index, int width, int height) {
    // The index goes into red and alpha, the position into green and blue. All must fit a byte:
    // the largest index used, 6, gives red 241 and alpha 206, while index 7 would wrap in red (281
    // becomes 25).
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rgba.insert(rgba.end(),
                        {static_cast<std::uint8_t>(index * 40 + 1), static_cast<std::uint8_t>(x),
                         static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(200 + index)});
        }
    }
    return RefPtr<Texture2D>(Texture2D::createWithRGBA(rgba.data(), width, height));
}

struct SheetOf {
    const char* name;
    int pictures;
    int width;
    int height;
    int columns;  // of the grid the sheet should lay them out in
    int rows;
};

void PrintTo(const SheetOf& c, std::ostream* os) {
    *os << c.name;
}

// Nothing draws frames here, so nothing else drains what was made.
class TextureSheetTest : public ::testing::Test {
  protected:
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }
};

class TextureSheetLayoutTest : public TextureSheetTest,
                               public ::testing::WithParamInterface<SheetOf> {};

// Every texel of a picture's cell, ring included, is the picture's nearest texel: what
// clamping to the picture's edge reads there.
TEST_P(TextureSheetLayoutTest, EachCellHoldsItsPictureRingedByItsEdge) {
    const SheetOf& c = GetParam();
    // Keeps the pictures alive while the other vector holds bare pointers to them for create and
    // findCell.
    std::vector<RefPtr<Texture2D>> held;
    std::vector<Texture2D*> pictures;
    for (int i = 0; i < c.pictures; ++i) {
        held.push_back(numberedPicture(i, c.width, c.height));
        pictures.push_back(held.back().get());
    }
    RefPtr<TextureSheet> sheet(TextureSheet::create(pictures));
    ASSERT_NE(sheet.get(), nullptr);
    Texture2D* texture = sheet->getTexture();
    const int pitchX = c.width + 2 * kBorder;
    const int pitchY = c.height + 2 * kBorder;
    const int sheetWidth = c.columns * pitchX;
    ASSERT_EQ(texture->getPixelsWide(), sheetWidth);
    ASSERT_EQ(texture->getPixelsHigh(), c.rows * pitchY);
    // x and y are the step from cell to cell as a share of the sheet, border included; z and w are
    // the picture alone. With three columns of 52 texels, x is 1/3 and z is 52 / (3 * (52 + 2 *
    // kBorder)).
    EXPECT_FLOAT_EQ(sheet->getLayout().x, 1.0f / c.columns);
    EXPECT_FLOAT_EQ(sheet->getLayout().y, 1.0f / c.rows);
    EXPECT_FLOAT_EQ(sheet->getLayout().z, c.width / static_cast<float>(sheetWidth));
    EXPECT_FLOAT_EQ(sheet->getLayout().w, c.height / static_cast<float>(c.rows * pitchY));
    std::vector<std::uint8_t> texels;
    ASSERT_TRUE(texture->readPixels(texels));

    for (int i = 0; i < c.pictures; ++i) {
        Rect cell;
        ASSERT_TRUE(sheet->findCell(pictures[i], cell)) << "picture " << i;
        // The cell's rectangle covers the picture's texels exactly.
        const float left = cell.origin.x * sheetWidth;
        const float top = cell.origin.y * texture->getPixelsHigh();
        EXPECT_NEAR(cell.size.width * sheetWidth, c.width, 1e-3) << "picture " << i;
        EXPECT_NEAR(cell.size.height * texture->getPixelsHigh(), c.height, 1e-3);
        // The cell must start on a whole texel; otherwise the rounding below would hide an offset.
        ASSERT_NEAR(left, std::round(left), 1e-3);
        ASSERT_NEAR(top, std::round(top), 1e-3);
        const int x0 = static_cast<int>(std::lround(left));
        const int y0 = static_cast<int>(std::lround(top));
        for (int y = y0 - kBorder; y < y0 + c.height + kBorder; ++y) {
            for (int x = x0 - kBorder; x < x0 + c.width + kBorder; ++x) {
                // Checked before indexing, so a cell whose ring runs off the sheet fails here
                // instead of reading outside texels.
                ASSERT_TRUE(x >= 0 && y >= 0 && x < sheetWidth && y < texture->getPixelsHigh());
                const std::uint8_t* got =
                    &texels[(static_cast<std::size_t>(y) * sheetWidth + x) * 4];
                // For the ring the source is the nearest edge: with a width of 5, x0 - 1 maps to 0
                // and x0 + 5 to 4.
                const int fromX = std::clamp(x - x0, 0, c.width - 1);
                const int fromY = std::clamp(y - y0, 0, c.height - 1);
                ASSERT_EQ(got[0], i * 40 + 1) << "picture " << i << " at " << x << ", " << y;
                ASSERT_EQ(got[1], fromX) << "picture " << i << " at " << x << ", " << y;
                ASSERT_EQ(got[2], fromY) << "picture " << i << " at " << x << ", " << y;
                ASSERT_EQ(got[3], 200 + i);
            }
        }
    }
}

// The 5 x 4 and 4 x 6 pictures would show up a mix-up of width and height. Seven pictures take a 3
// x 3 grid with two cells to spare, whose contents are not checked.
INSTANTIATE_TEST_SUITE_P(Sheets, TextureSheetLayoutTest,
                         ::testing::Values(SheetOf{"one", 1, 5, 4, 1, 1},
                                           SheetOf{"two", 2, 3, 3, 2, 1},
                                           SheetOf{"four", 4, 4, 6, 2, 2},
                                           SheetOf{"sevenBalls", 7, 52, 52, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The odd one sits between the two that fit, so skipping it must not lose the picture after it.
// Null is not found, even though the list had one.
TEST_F(TextureSheetTest, LeavesOutNullsAndPicturesOfAnotherSize) {
    RefPtr<Texture2D> first = numberedPicture(0, 4, 4);
    RefPtr<Texture2D> wider = numberedPicture(1, 5, 4);
    RefPtr<Texture2D> second = numberedPicture(2, 4, 4);
    RefPtr<TextureSheet> sheet(
        TextureSheet::create({nullptr, first.get(), wider.get(), second.get()}));
    ASSERT_NE(sheet.get(), nullptr);
    Rect cell;
    EXPECT_TRUE(sheet->findCell(first.get(), cell));
    EXPECT_TRUE(sheet->findCell(second.get(), cell));
    EXPECT_FALSE(sheet->findCell(wider.get(), cell));
    EXPECT_FALSE(sheet->findCell(nullptr, cell));
    // Two pictures left: a row of two cells.
    EXPECT_EQ(sheet->getTexture()->getPixelsWide(), 2 * (4 + 2 * kBorder));
}

TEST_F(TextureSheetTest, IsNotMadeOfNothing) {
    EXPECT_EQ(TextureSheet::create({}), nullptr);
    EXPECT_EQ(TextureSheet::create({nullptr, nullptr}), nullptr);
}

}  // namespace
