/*
 * Checks how an amount becomes a node of digit sprites. The fixture registers ten frames of known
 * widths in the shared frame cache and loads them as a series, and each test converts an amount
 * and measures the resulting node. Distinct widths let the tests recognise a digit by its sprite's
 * size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FrameDriver.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "menus/Number.h"

using namespace engine;

namespace {

// Registers a digit series whose frames have the given widths (all 50 high).
void registerSeries(const std::string& series, const std::vector<int>& widths) {
    // One white page, 64 x 50 with 4 bytes a pixel, serves all ten digits. Their frames start at
    // the same corner and differ only in width, so no width may exceed 64.
    std::vector<std::uint8_t> pixels(64 * 50 * 4, 255);
    RefPtr<Texture2D> page(Texture2D::createWithRGBA(pixels.data(), 64, 50));
    for (int d = 0; d < 10; ++d) {
        SpriteFrame* frame = SpriteFrame::createWithTexture(
            page.get(), Rect(0, 0, static_cast<float>(widths[static_cast<std::size_t>(d)]), 50));
        SpriteFrameCache::getInstance().addSpriteFrame(frame,
                                                       series + "_" + std::to_string(d) + ".png");
    }
    // The frames must be in the cache before this call, which looks them up by putting each digit
    // in place of %d.
    Number::getInstance()->loadNumber(series.c_str(), (series + "_%d.png").c_str(), 0);
}

class NumberTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Proportional digits: "1" is narrow, "0" and "5" are wide.
        registerSeries("number_t", {30, 12, 26, 27, 29, 31, 28, 25, 29, 28});
    }
    // The frame cache outlives the fixture, so its frames are removed to keep them from the next
    // test.
    void TearDown() override { SpriteFrameCache::getInstance().removeSpriteFrames(); }
    FrameDriver driver;
};

TEST_F(NumberTest, ZeroIsOneCentredDigit) {
    Node* numeral = Number::getInstance()->convert("number_t", 0, GRAVITY_CENTER);
    ASSERT_EQ(numeral->getChildrenCount(), 1u);
    EXPECT_EQ(numeral->getContentSize(), Size(30, 50));
    EXPECT_EQ(numeral->getChildren()[0]->getPosition(), Vec2(15, 25));
    EXPECT_EQ(numeral->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(numeral->getPosition(), Vec2(0, 0));
}

TEST_F(NumberTest, DigitsComeUnitsFirstInEqualCellsOfTheMeanWidth) {
    Node* numeral = Number::getInstance()->convert("number_t", 1205, GRAVITY_CENTER);
    const auto& digits = numeral->getChildren();
    ASSERT_EQ(digits.size(), 4u);
    // Children: 5, 0, 2, 1; their frames tell them apart by width.
    const float widths[] = {31, 30, 26, 12};
    float total = 31 + 30 + 26 + 12;
    // The total is 99, so a cell is 24.75 wide. The units digit, child 0, is centred at 3.5 cells,
    // 86.625, and the thousands digit, child 3, at half a cell, 12.375.
    float step = total / 4;
    EXPECT_FLOAT_EQ(numeral->getContentSize().width, total);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(digits[k]->getContentSize().width, widths[k]) << "child " << k;
        EXPECT_FLOAT_EQ(digits[k]->getPositionX(), (4 - static_cast<float>(k) - 0.5f) * step);
        EXPECT_FLOAT_EQ(digits[k]->getPositionY(), 25);
    }
}

TEST_F(NumberTest, BadInputNeverReadsOutsideASeries) {
    Node* negative = Number::getInstance()->convert("number_t", -120, GRAVITY_CENTER);
    ASSERT_EQ(negative->getChildrenCount(), 1u) << "a negative amount shows as 0";
    EXPECT_FLOAT_EQ(negative->getContentSize().width, 30);

    Node* unknown = Number::getInstance()->convert("number_x", 42, GRAVITY_CENTER);
    EXPECT_EQ(unknown->getChildrenCount(), 0u);

    // A sheet missing a frame: that digit is an empty sprite, the rest still show.
    SpriteFrameCache::getInstance().removeSpriteFrameByName("number_t_3.png");
    Number::getInstance()->loadNumber("number_gap", "number_t_%d.png", 0);
    Node* gap = Number::getInstance()->convert("number_gap", 33, GRAVITY_CENTER);
    ASSERT_EQ(gap->getChildrenCount(), 2u);
    EXPECT_EQ(gap->getContentSize().width, 0);
}

TEST_F(NumberTest, ReloadingANameReplacesTheSeries) {
    // With the widths from SetUp, 88 would measure 2 x 29 = 58; the new series gives 2 x 10 = 20.
    registerSeries("number_t", {10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
    Node* numeral = Number::getInstance()->convert("number_t", 88, GRAVITY_CENTER);
    EXPECT_FLOAT_EQ(numeral->getContentSize().width, 20);
}

}  // namespace
