#include <gtest/gtest.h>

#include <stdlib.h>

#include "data/DataManager.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "menus/GameOver.h"
#include "menus/LevelSelectScene.h"
#include "menus/StartScene.h"
#include "play/PlayScene.h"
#include "shell/AppDelegate.h"
#include "shell/GameGlobals.h"
#include "support/EndToEndFixture.h"

namespace {

constexpr float kNextX = 470;

class LaunchTest : public EndToEndFixture {
  protected:
    // What a new process starts with: no progress read, no pictures preloaded, no chains,
    // the loading screen not yet over, the search paths as the command line sets them.
    void newProcess() {
        app.reset();
        GameGlobals::resetAll();
        setUpGame();
    }

    // From the title, the start button to the level map.
    void start() {
        tap(runningLayer<StartScene>()->getChildByName("start_btn"));
        ASSERT_GT(stepUntil([&] { return showing<LevelSelectScene>(); }, kScreenFrames), 0)
            << "the level map did not open";
    }

    // On the level map, the icon of `level` (from 1) to its play screen.
    void choose(int level) {
        tap(runningLayer<LevelSelectScene>()->getLevelIcons().at(level - 1));
        ASSERT_GT(stepUntil([&] { return showing<PlayScene>(); }, kScreenFrames), 0)
            << "level " << level << " did not open";
        EXPECT_EQ(DataManager::currentLevel, level - 1);
    }
};

TEST_F(LaunchTest, FromLaunchToAWonFirstLevelAndTheNextThenBackInASecondProcess) {
    srand48(5);
    launch();
    EXPECT_EQ(host->count("getLoadingTime"), 1);
    EXPECT_EQ(host->count("showLoadingAdvertise"), 1);
    start();
    choose(1);
    const PlayScene* first = runningLayer<PlayScene>();

    const Skill strong = *Skill::named("strong");
    const LevelResult r = playOut(&strong);
    ASSERT_TRUE(r.finished && r.won) << r.frames << " frames";
    // The panel slides in before its buttons are where they show.
    ASSERT_GT(
        stepUntil(
            [&] { return LevelRun::resultPanel()->getPanel()->getNumberOfRunningActions() == 0; },
            kScreenFrames),
        0);
    tap(panelButton(kNextX));
    ASSERT_GT(stepUntil([&] { return showing<PlayScene>() && runningLayer<PlayScene>() != first; },
                        kScreenFrames),
              0)
        << "the next level did not open";
    EXPECT_EQ(DataManager::currentLevel, 1);
    EXPECT_EQ(DataManager::getBestLevel(), 1);
    // Leaving the first level wrote its result and the unlocked second level.
    EXPECT_EQ(files.stars(0), r.stars);
    EXPECT_EQ(files.score(0), r.score);
    EXPECT_EQ(files.bestLevel(), 1);
    EXPECT_EQ(files.currentLevel(), 1);

    newProcess();
    launch();
    EXPECT_EQ(DataManager::getBestLevel(), 1);
    EXPECT_EQ(DataManager::getCurrentLevel(), 1);
    EXPECT_EQ(DataManager::getStarByLevel(0), r.stars);
    EXPECT_EQ(DataManager::getScoreByLevel(0), r.score);
    start();
    const auto& icons = runningLayer<LevelSelectScene>()->getLevelIcons();
    EXPECT_FALSE(icons.at(1)->getChildren().empty()) << "level 2 shows open";
    EXPECT_TRUE(icons.at(2)->getChildren().empty()) << "level 3 stays closed";
    choose(2);
}

}  // namespace
