/*
 * Checks how the loading screen gives way to the title, counting frames of 1/60 s from the launch.
 * Two routes lead there: the screen's own timer, which fades, and a skip request, which a check
 * scheduled on the director picks up on a later frame and answers with a slide. Whichever comes
 * first must win, so the tests step past the other's moment and expect the same scene and a single
 * loading-ad call to the host. The rest covers reading the progress on the way and the screen's
 * layout.
 */
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "menus/ImageManager.h"
#include "menus/StartScene.h"
#include "shell/CallBack.h"
#include "shell/Loading.h"
#include "support/MenuFixture.h"
#include "shell/Tool.h"

namespace {

class LoadingTest : public MenuFixture {
  protected:
    /// The launch's last step: the loading screen as the first scene.
    void launch() {
        CallBack::getInstance()->toLoading(
            [](engine::Scene* scene) { engine::Director::getInstance()->runWithScene(scene); });
    }

    /// The running transition of type `T` into a title screen, or null.
    template <class T>
    T* transitionToTitle() const {
        // While a transition runs it is itself the running scene, so the title is looked for in
        // the scene it brings in.
        auto* transition = dynamic_cast<T*>(running());
        if (!transition) return nullptr;
        auto* layer = transition->getInScene()->getChildByName("layer");
        return dynamic_cast<StartScene*>(layer) ? transition : nullptr;
    }

    bool checkScheduled() const {
        // The check has the director as its target, not a scene, so it can wait before any scene
        // exists.
        engine::Director* director = engine::Director::getInstance();
        return director->getScheduler()->isScheduled("loadingadcheck", director);
    }

    int loadingAds() const { return host->count("showLoadingAdvertise"); }
};

TEST_F(LoadingTest, TheDefaultTimeFadesToTheTitleAtTwoSeconds) {
    launch();
    ASSERT_NE(runningLayer<Loading>(), nullptr);
    // The default 2 s is 120 frames; 119 stops one short, so the next single step must start the
    // fade.
    driver.step(119);
    EXPECT_NE(runningLayer<Loading>(), nullptr);
    EXPECT_EQ(loadingAds(), 0);

    driver.step();
    auto* fade = transitionToTitle<engine::TransitionFade>();
    ASSERT_NE(fade, nullptr) << "no fade to the title at 2 s";
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.3f);
    EXPECT_EQ(loadingAds(), 1);

    engine::Scene* title = fade->getInScene();
    // The 0.3 s fade lasts 18 frames (0.3 x 60), after which the incoming scene itself is running.
    driver.step(18);
    EXPECT_EQ(running(), title);
    driver.step(200);
    EXPECT_EQ(running(), title);
    EXPECT_EQ(loadingAds(), 1);
}

TEST_F(LoadingTest, TheHostsLoadingTimeIsMilliseconds) {
    Tool::loadingMsTime = 3500;
    launch();
    // 3500 ms is 3.5 s, and 3.5 x 60 gives frame 210; 400 only bounds the wait.
    EXPECT_EQ(stepUntil([&] { return transitionToTitle<engine::TransitionFade>(); }, 400), 210);
}

TEST_F(LoadingTest, ReadsTheProgressAndPreloadsAfterATenthAndAHalf) {
    ImageManager::_load = false;
    launch();
    // The reading is due at 0.2 s, which is frame 12, so 11 frames must leave both flags false.
    driver.step(11);
    EXPECT_FALSE(DataManager::hasLoadedConfig);
    EXPECT_FALSE(ImageManager::_load);
    driver.step();
    EXPECT_TRUE(DataManager::hasLoadedConfig);
    EXPECT_TRUE(ImageManager::_load);
}

// The title needs the saved switches: a loading screen shorter than its 0.2 s step must
// not build the title from defaults.
TEST_F(LoadingTest, AShortLoadingTimeStillBuildsTheTitleFromTheProgress) {
    prepareSave([] { DataManager::setMusic(false); });
    ImageManager::_load = false;
    Tool::loadingMsTime = 0;
    launch();
    // The title is due on frame 1, ahead of the 0.2 s step on frame 12, so leading on must itself
    // read the progress first.
    ASSERT_EQ(stepUntil([&] { return transitionToTitle<engine::TransitionFade>(); }, 12), 1);
    EXPECT_TRUE(DataManager::hasLoadedConfig);
    EXPECT_TRUE(ImageManager::_load);
    EXPECT_TRUE(sounds->music.empty()) << "the title started the music the player switched off";
}

TEST_F(LoadingTest, SkipLoadingAtOneSecondSlidesInAtOnceAndTheTimerDoesNothing) {
    launch();
    driver.step(60);
    Tool::requestSkipLoading();
    EXPECT_EQ(loadingAds(), 0) << "the request must wait for the main thread's frame";

    engine::TransitionSlideInL* slide = nullptr;
    // The assignment inside the condition keeps the found transition for the checks below; while
    // it is null the stepping goes on.
    ASSERT_EQ(
        stepUntil([&] { return slide = transitionToTitle<engine::TransitionSlideInL>(); }, 10), 1);
    EXPECT_FLOAT_EQ(slide->getDuration(), 0.2f);
    EXPECT_EQ(loadingAds(), 1);
    EXPECT_FALSE(checkScheduled());

    engine::Scene* title = slide->getInScene();
    driver.step(150);
    EXPECT_EQ(running(), title) << "the timer led on again at 2 s";
    EXPECT_EQ(loadingAds(), 1);
}

TEST_F(LoadingTest, SkipLoadingAfterTheTimerDoesNothing) {
    launch();
    ASSERT_EQ(stepUntil([&] { return transitionToTitle<engine::TransitionFade>(); }, 200), 120);
    // 30 frames outlast the 18-frame fade, so the pointer taken next is the title's scene and not
    // the transition.
    driver.step(30);
    engine::Scene* title = running();

    Tool::requestSkipLoading();
    driver.step(30);
    EXPECT_EQ(running(), title);
    EXPECT_EQ(loadingAds(), 1);
    EXPECT_FALSE(checkScheduled());
}

TEST_F(LoadingTest, SkipLoadingBeforeAnySceneWaitsFrameByFrame) {
    Tool::requestSkipLoading();
    driver.step(10);
    EXPECT_EQ(running(), nullptr);
    // With no scene running the request stays pending, yet the ad call has already gone out;
    // leading on later must not repeat it.
    EXPECT_TRUE(checkScheduled());
    EXPECT_EQ(loadingAds(), 1);

    launch();
    driver.step();
    ASSERT_NE(transitionToTitle<engine::TransitionSlideInL>(), nullptr);
    EXPECT_FALSE(checkScheduled());
    engine::Scene* title = transitionToTitle<engine::TransitionSlideInL>()->getInScene();
    driver.step(150);
    EXPECT_EQ(running(), title);
    EXPECT_EQ(loadingAds(), 1);
}

TEST_F(LoadingTest, TheLoadingScreenShowsItsPicturesAndTheIndicator) {
    launch();
    Loading* layer = runningLayer<Loading>();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getChildrenCount(), 3u);
    const auto& children = layer->getChildren();
    // Sorted by z-order: background and title, then the indicator above them.
    EXPECT_EQ(children[0]->getPosition(), engine::Vec2(360, 640));
    EXPECT_EQ(children[1]->getPosition(), engine::Vec2(360, 990));
    // The z-order of 999 sorts the indicator last, which makes index 2 its place; its height is
    // 1280 x 0.22 = 281.6.
    EXPECT_EQ(children[2]->getLocalZOrder(), 999);
    EXPECT_FLOAT_EQ(children[2]->getPositionX(), 360);
    EXPECT_FLOAT_EQ(children[2]->getPositionY(), 1280 * 0.22f);
}

}  // namespace
