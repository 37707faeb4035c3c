/*
 * Runs the application's launch, background and foreground steps without a window. launch puts a
 * headless view in the director before the app starts, and the tests then read the results from
 * the director, CallBack, Tool and the save folder. The host's loading time must be set before
 * launch, since it is asked for during it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "data/DataManager.h"
#include "engine/platform/Director.h"
#include "engine/platform/View.h"
#include "shell/AppDelegate.h"
#include "shell/CallBack.h"
#include "shell/Loading.h"
#include "support/MenuFixture.h"
#include "shell/Tool.h"

namespace {

class AppDelegateTest : public MenuFixture {
  protected:
    // Launches on a headless screen of `width` x `height` pixels, as a phone whose host has
    // already made the drawing view.
    void launch(float width, float height) {
        engine::Director::getInstance()->setOpenGLView(
            std::make_unique<engine::HeadlessView>(width, height));
        // A fatal assertion in a helper leaves only the helper: the test that called launch goes
        // on after it fails.
        ASSERT_TRUE(app.applicationDidFinishLaunching());
    }
    AppDelegate app;
};

// Screen size in pixels, then the expected visible width and banner height in design units. The
// visible height is 1280 throughout, so 1080 x 1920 gives 1080 * 1280 / 1920 = 720, and 13 % of
// that is 93.6.
struct ScreenCase {
    float width, height;
    float visibleWidth, adHeight;
};

class LaunchOnScreens : public AppDelegateTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LaunchOnScreens, KeepsTheViewAndReservesThirteenPercentOfTheWidthForTheBanner) {
    const ScreenCase& c = GetParam();
    launch(c.width, c.height);
    engine::View* view = engine::Director::getInstance()->getOpenGLView();
    EXPECT_NE(dynamic_cast<engine::HeadlessView*>(view), nullptr) << "no window on a phone";
    EXPECT_NEAR(engine::Director::getInstance()->getVisibleSize().width, c.visibleWidth, 0.01);
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getVisibleSize().height, 1280);
    EXPECT_NEAR(CallBack::_adHight, c.adHeight, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Screens, LaunchOnScreens,
                         ::testing::Values(ScreenCase{1080, 1920, 720, 93.6f},
                                           ScreenCase{1536, 2048, 960, 124.8f},
                                           ScreenCase{1080, 2340, 590.77f, 76.8f}),
                         [](const auto& info) {
                             // Cut to whole numbers, since a dot is not allowed in a test name;
                             // the first is 1080x1920.
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

TEST_F(AppDelegateTest, AsksTheHostForTheLoadingTimeAndStartsOnTheLoadingScreen) {
    host->loadingMs = 3500;
    launch(720, 1280);
    EXPECT_EQ(host->count("getLoadingTime"), 1);
    EXPECT_EQ(Tool::loadingMsTime, 3500);
    EXPECT_NE(runningLayer<Loading>(), nullptr);
    EXPECT_DOUBLE_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(engine::Director::getInstance()->isDisplayStats());
}

TEST_F(AppDelegateTest, BackgroundStopsTheLoopAndWritesTheProgressForegroundGoesOn) {
    launch(720, 1280);
    loadProgress();
    DataManager::setMyCoins(150);
    const auto coins = std::filesystem::path(saves.path()) / "season5.b";
    // The coins have not reached the disk yet; without this check a file written earlier would
    // pass for the one the background step writes.
    ASSERT_FALSE(std::filesystem::exists(coins));

    // A phone may kill an app in the background without another word.
    app.enterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(std::filesystem::exists(coins));
    engine::Scene* scene = running();
    driver.step(30);
    EXPECT_EQ(running(), scene);

    app.enterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(running(), scene);
}

}  // namespace
