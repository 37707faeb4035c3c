#include <gtest/gtest.h>

#include <stb_image.h>

#include "ReviewSheet.h"
#include "levels/LevelFixture.h"

namespace {

class ReviewSheetTest : public LevelFixture {};

TEST_F(ReviewSheetTest, DrawsOneCellPerPathSetWithItsPicture) {
    writeGoodLevel();
    writeSet(2, pathSet());
    writeLevel(2, level(2));
    writeLevel(3, level(1, task({{"targetNumber", "40"}})));
    std::string file = assets.file("sheet.png");
    ASSERT_TRUE(levels::ReviewSheet::draw(assets.path(), 3, file));

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    // Two sets in one row of cells 288 x 512 (the field at 0.4) under a label line.
    EXPECT_EQ(width, 6 * (288 + 12) + 12);
    EXPECT_EQ(height, 512 + 22 + 2 * 12);
    // The first row of the usual path, (300, 1110), in each cell shows its plum groove, not
    // the cell's green-grey ground.
    for (int cell = 0; cell < 2; ++cell) {
        int x = 12 + cell * 300 + 120, y = 12 + 22 + 68;
        const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
        EXPECT_GT(p[2], p[1] + 30) << "cell " << cell;
    }
    stbi_image_free(pixels);
}

TEST_F(ReviewSheetTest, SaysWhenItCannotWriteTheFile) {
    writeGoodLevel();
    EXPECT_FALSE(levels::ReviewSheet::draw(assets.path(), 1, assets.file("no/such/folder/s.png")));
}

}  // namespace
