// The hints on the shipped levels, for a new player on a fresh data folder: the lessons on
// level 1, and the bases' and the paths' lines on the first level whose data bring a second
// base or a second path, found from the level data as it is now (a retune moves them).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <functional>
#include <optional>

#include "AutoPlayer.h"
#include "data/DataManager.h"
#include "data/LevelResults.h"
#include "data/MyTaskData.h"
#include "engine/base/RefVector.h"
#include "play/HintBook.h"
#include "play/HintGuide.h"
#include "play/HintPanel.h"
#include "play/PlayScene.h"
#include "support/EndToEndFixture.h"

namespace {

constexpr int kReadingFrames = 120;

class ShippedHintsTest : public EndToEndFixture {
  protected:
    // The first level (from 1) whose data answer `brings`, or 0.
    static int firstLevelWhere(const std::function<bool(engine::RefVector<MyTaskData>&)>& brings) {
        for (int level = 1; level <= LevelResults::kLevelCount; ++level) {
            DataManager::setCurrentLevel(level - 1);
            if (!DataManager::loadCurrentLevelData()) continue;
            engine::RefVector<MyTaskData> tasks;
            DataManager::fillCurrentAllTask(tasks);
            if (brings(tasks)) return level;
        }
        return 0;
    }

    // Plays `level` as a new player with the strong skill, who taps any other hint away after
    // reading it for two seconds, until `hint` shows; whether it did.
    bool showsWhilePlayed(int level, HintId hint) {
        freshStart();
        HintBook::reset();
        srand48(7);
        open(level);
        AutoPlayer player(driver, *Skill::named("strong"));
        int read = 0;
        for (int frame = 0; frame < kFrameLimit; ++frame) {
            PlayScene* play = AutoPlayer::runningPlay();
            if (!play || play->allTasksDone) return false;
            if (play->hints->showing() == hint) return true;
            read = play->hints->showing() ? read + 1 : 0;
            if (read > kReadingFrames) {
                HintPanel* panel = play->hints->panel();
                driver.tap(panel->getParent()->convertToWorldSpace(panel->getPosition()));
            }
            player.act();
            driver.step();
        }
        return false;
    }
};

TEST_F(ShippedHintsTest, LevelOneTeachesAimingFirstAndHoldsItsChainsUntilTheFirstShot) {
    freshStart();
    HintBook::reset();
    open(1);
    PlayScene* play = runningLayer<PlayScene>();
    ASSERT_GT(stepUntil([&] { return play->hints->showing().has_value(); }, 60), 0);
    EXPECT_EQ(play->hints->showing(), HintId::AIM);
    EXPECT_TRUE(play->hints->holdsChains());
    AutoPlayer player(driver, *Skill::named("strong"));
    for (int frame = 0; frame < 600 && play->hints->showing() == HintId::AIM; ++frame) {
        player.act();
        driver.step();
    }
    EXPECT_EQ(play->hints->showing(), HintId::MATCH);
    EXPECT_FALSE(play->hints->holdsChains());
}

TEST_F(ShippedHintsTest, TheFirstLevelWithASecondBaseNamesIt) {
    loadProgress();
    const int level = firstLevelWhere([](engine::RefVector<MyTaskData>&) {
        return DataManager::getCurrentBottomPosition().size() > 1;
    });
    ASSERT_GT(level, 0);
    EXPECT_TRUE(showsWhilePlayed(level, HintId::BASES)) << "level " << level;
}

TEST_F(ShippedHintsTest, TheFirstLevelWithASecondPathNamesIt) {
    loadProgress();
    const int level = firstLevelWhere([](engine::RefVector<MyTaskData>& tasks) {
        for (MyTaskData* task : tasks)
            if (task->getActivePathNumber() > 1) return true;
        return false;
    });
    ASSERT_GT(level, 0);
    EXPECT_TRUE(showsWhilePlayed(level, HintId::PATHS)) << "level " << level;
}

}  // namespace
