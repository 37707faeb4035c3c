#include <gtest/gtest.h>

#include <ostream>

#include "RenderFixture.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Transition.h"

using namespace engine;

namespace {

Scene* filled(Color4B color) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(color));
    return scene;
}

class TransitionDrawTest : public RenderFixture {
  protected:
    // Starts `transition` from a white scene and steps frames until it is `progress` of the
    // way, then draws what the director shows.
    void runUntil(TransitionScene* transition, float progress) {
        Director* director = Director::getInstance();
        director->runWithScene(filled(kWhite));
        director->replaceScene(transition);
        for (int frame = 0; frame < 200 && transition->getProgress() < progress; ++frame)
            director->stepLogic();
        ASSERT_EQ(director->getRunningScene(), transition);
        draw(*director->getRunningScene());
    }
};

struct FadeStep {
    const char* name;
    float progress;
    Color4B expected;
};

void PrintTo(const FadeStep& c, std::ostream* os) {
    *os << c.name;
}

class FadeDrawTest : public TransitionDrawTest, public ::testing::WithParamInterface<FadeStep> {};

// White fades to black over the first half, black to red over the second.
TEST_P(FadeDrawTest, CoversTheScenesWithTheFadeColour) {
    runUntil(TransitionFade::create(1.0f, filled(kRed), {0, 0, 0}), GetParam().progress);
    for (int x : {5, 60, 115})
        for (int y : {5, 100, 195})
            EXPECT_TRUE(pixelIs(x, y, GetParam().expected, 3));
}

INSTANTIATE_TEST_SUITE_P(Fade, FadeDrawTest,
                         ::testing::Values(FadeStep{"quarter", 0.25f, {127, 127, 127, 255}},
                                           FadeStep{"half", 0.5f, kBlack},
                                           FadeStep{"threeQuarters", 0.75f, {127, 0, 0, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransitionDrawTest, FadeThroughAColourShowsThatColourHalfway) {
    runUntil(TransitionFade::create(0.5f, filled(kRed), {0, 0, 255}), 0.5f);
    EXPECT_TRUE(pixelIs(60, 100, kBlue, 3));
}

TEST_F(TransitionDrawTest, SlideInFromTheLeftCoversTheOldSceneFromTheLeft) {
    runUntil(TransitionSlideInL::create(1.0f, filled(kRed)), 0.5f);
    // Halfway the new scene's right half covers the screen's left half.
    EXPECT_TRUE(pixelIs(5, 100, kRed));
    EXPECT_TRUE(pixelIs(57, 100, kRed));
    EXPECT_TRUE(pixelIs(63, 100, kWhite));
    EXPECT_TRUE(pixelIs(115, 100, kWhite));
}

}  // namespace
