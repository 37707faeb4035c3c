/*
 * Draws a full blue layer with the statistics overlay off and then on, counting the non-blue
 * pixels in the bottom 40 rows to tell whether it shows.
 */
#include <gtest/gtest.h>

#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "render/RenderFixture.h"

using namespace engine;

namespace {

class StatsOverlayTest : public RenderFixture {
  protected:
    // The director is shared, so the switch is turned off again or later tests would draw the
    // overlay too.
    void TearDown() override {
        Director::getInstance()->setDisplayStats(false);
        RenderFixture::TearDown();
    }
    // Pixels in the bottom-left corner that are not the layer's blue.
    int inkInCorner() const {
        int ink = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (!pixelIs(x, y, kBlue, 8)) ++ink;
        return ink;
    }
};

TEST_F(StatsOverlayTest, ShowsTheLastFramesNumbersOnlyWhenSwitchedOn) {
    Scene* scene = makeScene();
    scene->addChild(LayerColor::create(kBlue, kWidth, kHeight));

    draw(*scene);
    EXPECT_EQ(inkInCorner(), 0) << "off by default";
    // The baseline for the same scene drawn with the overlay.
    unsigned calls = renderer().getDrawCalls();

    Director::getInstance()->setDisplayStats(true);
    draw(*scene);
    EXPECT_GT(inkInCorner(), 50);
    EXPECT_EQ(renderer().getDrawCalls(), calls) << "the overlay's own quads are not counted";
}

}  // namespace
