#include <gtest/gtest.h>

#include <stdlib.h>

#include <map>
#include <string>

#include "AutoPlayer.h"
#include "data/DataManager.h"
#include "play/PlayScene.h"
#include "shell/AppDelegate.h"
#include "shell/GameGlobals.h"
#include "support/EndToEndFixture.h"

namespace {

constexpr int kLevel = 2;
constexpr long kSeed = 7;

/// What a seeded game shows and leaves on disk.
struct Outcome {
    LevelResult result;
    std::map<std::string, std::string> saves;
};

class GameGlobalsTest : public EndToEndFixture {
  protected:
    // `level` (from 1) put in the title's place, as the level map does.
    void openFromTitle(int level) {
        DataManager::setCurrentLevel(level - 1);
        run(PlayScene::createScene());
        ASSERT_GT(stepUntil([&] { return showing<PlayScene>(); }, kScreenFrames), 0)
            << "level " << level << " never showed";
    }

    // The state a game leaves behind goes, with the launch that started it.
    void resetAll() {
        GameGlobals::resetAll();
        app.reset();
    }

    // Launched, then the seeded level played out by the strong setting; the screens are torn down
    // so that what they save is on disk.
    Outcome playSeeded() {
        launch();
        srand48(kSeed);
        openFromTitle(kLevel);
        const Skill strong = *Skill::named("strong");
        Outcome outcome{playOut(&strong), {}};
        resetAll();
        for (const std::string& name : saves.entries())
            outcome.saves[name] = saves.read(name);
        return outcome;
    }

    // A game left in the middle: chains on the board, a task running, shots in the air.
    void abandonAGame(int level, int frames) {
        freshStart();
        launch();
        srand48(kSeed + 1);
        openFromTitle(level);
        AutoPlayer player(driver, *Skill::named("weak"));
        LevelRun(driver, &player).toResult(frames);
        resetAll();
    }
};

TEST_F(GameGlobalsTest, AGameAfterAResetPlaysAsTheFirstInTheProcess) {
    const Outcome first = playSeeded();
    ASSERT_TRUE(first.result.finished);
    ASSERT_FALSE(first.saves.empty()) << "a played level saves";

    // Twice: after a game of the same level broken off mid-play, then after another level's.
    for (int abandonedLevel : {kLevel, kLevel + 3}) {
        SCOPED_TRACE("after level " + std::to_string(abandonedLevel));
        abandonAGame(abandonedLevel, 900);
        freshStart();
        const Outcome again = playSeeded();
        EXPECT_EQ(again.result.frames, first.result.frames);
        EXPECT_EQ(again.result.score, first.result.score);
        EXPECT_EQ(again.result.stars, first.result.stars);
        EXPECT_EQ(again.result.shots, first.result.shots);
        EXPECT_EQ(again.saves, first.saves);
    }
}

}  // namespace
