/*
 * Checks that CallBack passes the game's hooks on to the host and hands the title scene to whoever
 * asked for it. The hooks are run from a table against the calls the host recorded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "shell/CallBack.h"
#include "support/MenuFixture.h"

namespace {

using CallBackTest = MenuFixture;

TEST_F(CallBackTest, EachHookAsksTheHostOnce) {
    struct Case {
        const char* hook;
        std::function<void(CallBack&)> call;
        const char* method;
    };
    const Case cases[] = {
        {"clickStart", [](CallBack& c) { c.clickStart(); }, "showAdvertise"},
        {"clickPause", [](CallBack& c) { c.clickPause(); }, "showAdvertise"},
        {"showGameOver", [](CallBack& c) { c.showGameOver(); }, "showAdvertise"},
        {"levelClickBack", [](CallBack& c) { c.levelClickBack(); }, "showAdvertise"},
        {"clickLevel", [](CallBack& c) { c.clickLevel(); }, "showAdvertise"},
        {"showExitFace", [](CallBack& c) { c.showExitFace(nullptr); }, "rateGame"},
    };
    for (const Case& c : cases) {
        // The host adds up its calls, so each case starts from an empty record.
        host->calls.clear();
        c.call(*CallBack::getInstance());
        // Comparing the whole map also fails a hook that makes a second, different host call.
        EXPECT_EQ(host->calls, (std::map<std::string, int>{{c.method, 1}})) << c.hook;
    }
}

TEST_F(CallBackTest, AnEmptyCallbackCreatesNoScene) {
    CallBack::getInstance()->toStartScene(nullptr);
    // Gives anything put off to a later frame the chance to show up.
    driver.step(5);
    EXPECT_EQ(running(), nullptr);
    EXPECT_EQ(host->count("showBanner"), 0) << "a title screen was built";
    EXPECT_TRUE(sounds->music.empty()) << "a title screen was built";
}

TEST_F(CallBackTest, TheSceneGoesToTheCallback) {
    engine::Scene* given = nullptr;
    CallBack::getInstance()->toStartScene([&](engine::Scene* scene) { given = scene; });
    // No frame is stepped before this, so the callback has to run within toStartScene.
    ASSERT_NE(given, nullptr);
    EXPECT_NE(given->getChildByName("layer"), nullptr);
    EXPECT_EQ(running(), nullptr) << "showing the scene is the callback's business";
}

}  // namespace
