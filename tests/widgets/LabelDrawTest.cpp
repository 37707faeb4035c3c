#include <gtest/gtest.h>

#include <string>

#include "support/AssetFolder.h"
#include "OffscreenFrame.h"
#include "engine/scene/Label.h"

using namespace engine;

namespace {

const Color4B kBlack{0, 0, 0, 255};

// A font of two solid glyphs: "A" 6 x 8 and "B" 4 x 8, on a 16 x 8 page.
void writeBlockFont(const AssetFolder& assets) {
    assets.write("fonts/blocks.fnt",
                 "info face=\"Blocks\" size=8\n"
                 "common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1\n"
                 "page id=0 file=\"blocks.png\"\n"
                 "chars count=2\n"
                 "char id=65 x=0 y=0 width=6 height=8 xoffset=1 yoffset=1 xadvance=8 page=0\n"
                 "char id=66 x=8 y=0 width=4 height=8 xoffset=0 yoffset=1 xadvance=5 page=0\n");
    assets.writePng("fonts/blocks.png", 16, 8, [](int x, int) {
        bool ink = x < 6 || (x >= 8 && x < 12);
        return ink ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 0};
    });
}

TEST(LabelDraw, ABitmapFontLabelDrawsItsGlyphsInsideItsBox) {
    AssetFolder assets;
    writeBlockFont(assets);
    OffscreenFrame frame(96, 64);
    ASSERT_TRUE(frame.valid());
    Label* label = Label::createWithBMFont("fonts/blocks.fnt", "AB\nB");
    ASSERT_NE(label, nullptr);
    // "AB" is 8 + 5 = 13 wide, "B" 5: box 13 x 20, centred at (40, 30) and scaled by 2:
    // 26 x 40 from (27, 10).
    EXPECT_EQ(label->getContentSize(), Size(13, 20));
    label->setPosition(40, 30);
    label->setScale(2);
    label->setColor({255, 0, 0});
    frame.scene()->addChild(label);
    frame.step();
    Rect box = label->getBoundingBox();
    EXPECT_EQ(box, Rect(27, 10, 26, 40));
    // Three glyphs of 6 x 8 + 4 x 8 + 4 x 8 pixels, doubled both ways.
    EXPECT_EQ(frame.countDiffering(box, kBlack), 112 * 4);
    EXPECT_EQ(frame.countDifferingOutside(box, kBlack), 0);
    // The first A: one unit right of the box's left edge, one below the top of the line.
    EXPECT_TRUE(near(frame.pixel(27 + 2, 49 - 2), {255, 0, 0, 255}));
    EXPECT_TRUE(near(frame.pixel(27 + 1, 49 - 2), kBlack));
    // The second line's B starts at the left edge, or 8 units in when right-aligned (one
    // pixel in from each edge, away from the smooth sampling of the glyph's border).
    EXPECT_TRUE(near(frame.pixel(27 + 1, 10 + 2 * 3), {255, 0, 0, 255}));
    label->setAlignment(TextHAlignment::RIGHT);
    frame.step();
    EXPECT_TRUE(near(frame.pixel(27 + 2 * 8 + 1, 10 + 2 * 3), {255, 0, 0, 255}));
    EXPECT_TRUE(near(frame.pixel(27 + 2 * 8 - 2, 10 + 2 * 3), kBlack));
    EXPECT_EQ(frame.countDifferingOutside(box, kBlack), 0);
}

TEST(LabelDraw, ASystemFontLabelDrawsItsTextInsideItsBox) {
    OffscreenFrame frame(200, 120);
    ASSERT_TRUE(frame.valid());
    Label* label = Label::createWithSystemFont("Game is\nexiting", "", 28);
    ASSERT_NE(label, nullptr);
    label->setPosition(100, 60);
    label->setOpacity(255);
    frame.scene()->addChild(label);
    frame.step();
    Rect box = label->getBoundingBox();
    EXPECT_GT(box.size.width, 60);
    EXPECT_GT(box.size.height, 56);
    EXPECT_GT(frame.countDiffering(box, kBlack), 200);
    EXPECT_EQ(frame.countDifferingOutside(box, kBlack), 0);

    // A new text resizes the box around its centre and the old ink goes.
    label->setString("ok");
    frame.step();
    Rect smaller = label->getBoundingBox();
    EXPECT_LT(smaller.size.width, box.size.width);
    EXPECT_LT(smaller.size.height, box.size.height);
    EXPECT_NEAR(smaller.getMidX(), 100, 0.5f);
    EXPECT_GT(frame.countDiffering(smaller, kBlack), 30);
    EXPECT_EQ(frame.countDifferingOutside(smaller, kBlack), 0);
}

TEST(LabelDraw, AnEmptySystemFontLabelDrawsNothingAndKeepsWorking) {
    OffscreenFrame frame(64, 64);
    ASSERT_TRUE(frame.valid());
    Label* label = Label::createWithSystemFont("", "Arial", 28);
    ASSERT_NE(label, nullptr);
    label->setPosition(32, 32);
    frame.scene()->addChild(label);
    frame.step();
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    EXPECT_EQ(frame.countDiffering(Rect(0, 0, 64, 64), kBlack), 0);
    label->setString("0");
    frame.step();
    EXPECT_GT(frame.countDiffering(label->getBoundingBox(), kBlack), 10);
}

TEST(LabelDraw, AMissingFontOrPageMakesNoLabel) {
    AssetFolder assets;
    EXPECT_EQ(Label::createWithBMFont("fonts/none.fnt", "x"), nullptr);
    assets.write("fonts/nopage.fnt", "common lineHeight=10 base=8\npage id=0 file=\"gone.png\"\n");
    EXPECT_EQ(Label::createWithBMFont("fonts/nopage.fnt", "x"), nullptr);
}

}  // namespace
