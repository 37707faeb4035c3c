#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "shell/CallBack.h"
#include "support/MenuFixture.h"
#include "shell/Tool.h"

// The loading screen moves on by itself, on its timer or when the host skips it: an exit the
// host, the window or a signal asked for meanwhile must still happen.
namespace {

class ExitDuringLoadingTest : public MenuFixture,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(ExitDuringLoadingTest, StillExits) {
    CallBack::getInstance()->toLoading(
        [](engine::Scene* scene) { engine::Director::getInstance()->runWithScene(scene); });
    driver.step(100);  // 20 frames before the loading screen's timer
    Tool::requestExit();
    if (std::string(GetParam()) == "thenSkipped") {
        driver.step(5);
        Tool::requestSkipLoading();
    }
    EXPECT_NE(stepUntil([&] { return host->count("exitApp") > 0; }, 300), -1);
    EXPECT_EQ(host->count("exitApp"), 1);
    EXPECT_EQ(host->count("showLoadingAdvertise"), 0) << "the loading screen led on";
}

INSTANTIATE_TEST_SUITE_P(Loading, ExitDuringLoadingTest,
                         ::testing::Values("beforeTheTimer", "thenSkipped"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
