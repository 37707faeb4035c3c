/*
 * Checks how a plist sheet becomes sprite frames and how sprites show them. The fixture writes a
 * small page picture and a sheet that names it; the tests load the sheet into the
 * SpriteFrameCache, look frames up by name, and draw sprites made from them to probe pixels on
 * both sides of the expected edges. A sheet has to be loaded before a sprite can be created from a
 * frame name.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

namespace {

// The text starts right after the opening parenthesis because an XML declaration must be the very
// first thing in a document. "green.png" leaves out offset and sourceSize to try their defaults,
// "trimmed.png" shares its rectangle with "red.png", and "outside.png" would reach x = 30 + 20 =
// 50 on a page 40 wide.
const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>red.png</key>
        <dict>
            <key>frame</key>
            <string>{{0,0},{16,20}}</string>
            <key>offset</key>
            <string>{0,0}</string>
            <key>sourceSize</key>
            <string>{16,20}</string>
        </dict>
        <key>green.png</key>
        <dict>
            <key>frame</key>
            <string>{{18,2},{10,12}}</string>
        </dict>
        <key>trimmed.png</key>
        <dict>
            <key>frame</key>
            <string>{{0,0},{16,20}}</string>
            <key>offset</key>
            <string>{2,0}</string>
            <key>sourceSize</key>
            <string>{30,20}</string>
        </dict>
        <key>outside.png</key>
        <dict>
            <key>frame</key>
            <string>{{30,0},{20,20}}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>textureFileName</key>
        <string>page.png</string>
        <key>size</key>
        <string>{40,20}</string>
    </dict>
</dict>
</plist>
)";

class SpriteFrameTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Red on the left, a transparent gap, green on the right.
        writePicture("sheets/page.png", 40, 20, [](int x, int) {
            return x < 16 ? kRed : x < 18 ? Color4B{0, 0, 0, 0} : kGreen;
        });
        // The sheet names its page as plain "page.png", so that name is looked up beside the sheet
        // and not in the asset root.
        writeFile("sheets/s.plist", kSheet);
    }
    SpriteFrameCache& cache() { return SpriteFrameCache::getInstance(); }
};

TEST_F(SpriteFrameTest, ASheetFillsTheCacheWithItsFrames) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheets/s.plist"));
    SpriteFrame* green = cache().getSpriteFrameByName("green.png");
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->getRect(), Rect(18, 2, 10, 12));
    EXPECT_EQ(green->getOriginalSize(), Size(10, 12)) << "sourceSize defaults to the frame";
    EXPECT_EQ(green->getTexture()->getContentSize(), Size(40, 20));
    EXPECT_EQ(cache().getSpriteFrameByName("red.png")->getTexture(), green->getTexture());
    EXPECT_EQ(cache().getSpriteFrameByName("outside.png"), nullptr) << "a frame off the page";
    // Three of the four frames: one that leaves the page is dropped without failing the sheet.
    EXPECT_EQ(cache().getSpriteFrameCount(), 3u);
}

// Three ways to fail: no file, XML that breaks off, and well-formed XML that names no page
// picture. The count of 0 relies on TearDown having emptied the cache after earlier tests.
TEST_F(SpriteFrameTest, BrokenSheetsAreRefused) {
    EXPECT_FALSE(cache().addSpriteFramesWithFile("sheets/missing.plist"));
    writeFile("sheets/bad.plist", "<plist><dict><key>frames</key>");
    EXPECT_FALSE(cache().addSpriteFramesWithFile("sheets/bad.plist"));
    writeFile("sheets/nopage.plist",
              "<plist version=\"1.0\"><dict><key>frames</key><dict/></dict></plist>");
    EXPECT_FALSE(cache().addSpriteFramesWithFile("sheets/nopage.plist"));
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameTest, ASpriteShowsItsFrameAtTheFramesSize) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheets/s.plist"));
    Scene* scene = makeScene();
    Sprite* sprite = Sprite::createWithSpriteFrameName("green.png");
    ASSERT_NE(sprite, nullptr);
    // The content size is the frame's own and is not affected by the scale set next.
    EXPECT_EQ(sprite->getContentSize(), Size(10, 12));
    sprite->setScale(2);
    sprite->setPosition(60, 100);
    scene->addChild(sprite);
    draw(*scene);
    // 20 x 24 around (60, 100).
    EXPECT_TRUE(pixelIs(51, 89, kGreen));
    EXPECT_TRUE(pixelIs(68, 110, kGreen));
    EXPECT_TRUE(pixelIs(48, 100, kBlack));
    EXPECT_TRUE(pixelIs(71, 100, kBlack));

    // Position and scale stay as they were, so the red frame is drawn 32 x 40, from (44, 80) to
    // (76, 120), and both probes lie just inside opposite corners.
    sprite->setSpriteFrame("red.png");
    EXPECT_EQ(sprite->getContentSize(), Size(16, 20));
    draw(*scene);
    EXPECT_TRUE(pixelIs(45, 81, kRed));
    EXPECT_TRUE(pixelIs(74, 119, kRed));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("unknown.png"), nullptr);
}

TEST_F(SpriteFrameTest, ATrimmedFrameSitsAtItsOffsetInTheUntrimmedBox) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheets/s.plist"));
    Scene* scene = makeScene();
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    // The untrimmed size, not the 16 x 20 that is cut from the page.
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    // Makes the position the box's lower left corner, so the sums below start from 10.
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(10, 10);
    scene->addChild(sprite);
    draw(*scene);
    // 16 wide, centred in 30 and moved 2 right: from 10 + 7 + 2 = 19 to 35.
    EXPECT_TRUE(pixelIs(18, 20, kBlack));
    // With their black neighbours at 18 and 35, pixels 19 and 34 fix both edges of the frame to
    // the pixel.
    EXPECT_TRUE(pixelIs(19, 20, kRed));
    EXPECT_TRUE(pixelIs(34, 20, kRed));
    EXPECT_TRUE(pixelIs(35, 20, kBlack));
}

}  // namespace
