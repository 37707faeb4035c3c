/*
 * Feeds the game ordinary and extreme integers as the host's loading time and gift count and
 * checks what the screens make of them. The loading test counts frames until the title scene
 * starts to come in; the gift test reads the button and label on the title screen. Each answer is
 * set on the host before the screen that uses it is built.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Transition.h"
#include "menus/StartScene.h"
#include "shell/CallBack.h"
#include "shell/Loading.h"
#include "support/MenuFixture.h"
#include "shell/Tool.h"

// The host's two answers come from outside the game (the phone's activity, or the command
// line): whatever they are, the game takes them as they are and keeps going.
namespace {

// At 60 frames a second 1500 ms is 90 frames; zero and negative times end on the first frame.
struct LoadingCase {
    const char* name;
    int ms;
    int framesToTitle;  ///< -1: still loading after ten seconds
};

void PrintTo(const LoadingCase& c, std::ostream* out) {
    *out << c.name;
}

class HostLoadingTimeTest : public MenuFixture, public ::testing::WithParamInterface<LoadingCase> {
  protected:
    // During a fade the running scene is the transition itself, so the title has to be looked for
    // in the scene coming in. A slide does not count, which tells a timed end from a skipped one.
    bool fadingToTitle() const {
        auto* fade = dynamic_cast<engine::TransitionFade*>(running());
        return fade && layerOf<StartScene>(fade->getInScene());
    }
};

TEST_P(HostLoadingTimeTest, EndsTheLoadingScreenOnTimeOrWhenSkipped) {
    host->loadingMs = GetParam().ms;
    Tool::init();
    CallBack::getInstance()->toLoading(
        [](engine::Scene* scene) { engine::Director::getInstance()->runWithScene(scene); });
    int frames = stepUntil([&] { return fadingToTitle(); }, 600);
    EXPECT_EQ(frames, GetParam().framesToTitle);
    // A positive count means the timer has done its work; -1 goes on to try the skip.
    if (frames > 0) return;

    // A loading time too long to wait for still ends when the host skips it.
    ASSERT_NE(runningLayer<Loading>(), nullptr);
    Tool::requestSkipLoading();
    // The skip must take effect on the very next frame, and with a slide instead of a fade.
    EXPECT_EQ(stepUntil(
                  [&] {
                      auto* slide = dynamic_cast<engine::TransitionSlideInL*>(running());
                      return slide && layerOf<StartScene>(slide->getInScene());
                  },
                  10),
              1);
}

INSTANTIATE_TEST_SUITE_P(Answers, HostLoadingTimeTest,
                         ::testing::Values(LoadingCase{"Negative", -1, 1},
                                           LoadingCase{"MostNegative", INT_MIN, 1},
                                           LoadingCase{"Zero", 0, 1},
                                           LoadingCase{"OneAndAHalfSeconds", 1500, 90},
                                           LoadingCase{"Largest", INT_MAX, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GiftCase {
    const char* name;
    int count;
    bool shown;
    const char* text;
};

void PrintTo(const GiftCase& c, std::ostream* out) {
    *out << c.name;
}

class HostGiftCountTest : public MenuFixture, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(HostGiftCountTest, ShowsTheCountWholeOrHidesTheButton) {
    host->giftCount = GetParam().count;
    loadProgress();
    run(StartScene::createScene());
    auto* title = runningLayer<StartScene>();
    ASSERT_NE(title, nullptr);
    engine::Node* gift = title->getChildByName("gift_btn");
    ASSERT_NE(gift, nullptr);
    engine::Node* bubble = gift->getChildByName("giftDlg");
    // The null check comes first, so a missing bubble fails here; having a single child is what
    // makes index 0 the label's place.
    ASSERT_TRUE(bubble && bubble->getChildrenCount() == 1);
    auto* label = dynamic_cast<engine::Label*>(bubble->getChildren()[0]);
    ASSERT_NE(label, nullptr);
    driver.step(90);  // the count is asked for again every second
    // A negative count hides the button, yet its label still gets the number.
    EXPECT_EQ(gift->isVisible(), GetParam().shown);
    EXPECT_EQ(label->getString(), GetParam().text);
}

// The limits of int need the most room, up to 11 characters with the sign, and would show up a
// cut-off text.
INSTANTIATE_TEST_SUITE_P(Answers, HostGiftCountTest,
                         ::testing::Values(GiftCase{"MinusOne", -1, false, "-1"},
                                           GiftCase{"OtherNegative", -7, false, "-7"},
                                           GiftCase{"MostNegative", INT_MIN, false, "-2147483648"},
                                           GiftCase{"Largest", INT_MAX, true, "2147483647"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
