// The result panel's desktop keys, pushed into SDL's queue through the game's own window.
#include <gtest/gtest.h>

#include "ResultFixture.h"
#include "data/DataManager.h"
#include "engine/platform/Director.h"
#include "engine/scene/Transition.h"
#include "play/PlayScene.h"
#include "support/DesktopWindow.h"

namespace {

class ResultKeysTest : public ResultFixture {
  protected:
    // The window is polled before each step, so a key waiting in SDL's queue reaches the game
    // ahead of that frame's update.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            window.poll();
            driver.step();
        }
    }

    DesktopWindow window;
};

TEST_F(ResultKeysTest, EnterAfterAWinPlaysTheNextLevel) {
    ASSERT_NE(finish(4, 9000, 300), nullptr);
    // No frame has been stepped since the panel was made, so the key has to work before the panel
    // has slid in.
    window.tapKey(SDLK_RETURN);
    frames(2);
    EXPECT_EQ(DataManager::getCurrentLevel(), 5);
    EXPECT_NE(runningLayer<PlayScene>(), nullptr);
}

TEST_F(ResultKeysTest, RAfterAWinPlaysTheSameLevelAgain) {
    ASSERT_NE(finish(4, 9000, 300), nullptr);
    window.tapKey(SDLK_r);
    frames(1);
    EXPECT_EQ(DataManager::getCurrentLevel(), 4);
    // After one frame the slide itself is the running scene, so the new level has to be looked up
    // in the scene it brings in.
    auto* slide = dynamic_cast<engine::TransitionSlideInL*>(running());
    ASSERT_NE(slide, nullptr);
    EXPECT_NE(layerOf<PlayScene>(slide->getInScene()), nullptr);
}

}  // namespace
