// A golden replay: a fixed seed and a fixed series of touches on a fixture level must end in
// the same game every time. The summary is checked in beside the fixtures; after a change
// of the game's behaviour that is meant, regenerate it with TAVO_UPDATE_GOLDEN=1 and say why
// in the commit.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "chain/Ball.h"
#include "chain/BallSeq.h"
#include "chain/BallSeqControl.h"
#include "data/DataManager.h"
#include "engine/platform/Director.h"
#include "shell/GameGlobals.h"
#include "shooter/Cannon.h"

namespace {

constexpr int kSeed = 20240611;
constexpr int kFrames = 2400;
// A look at the full board of the first task, just before the first bomb.
constexpr int kMidway = 450;
const std::string kGolden = TAVO_FIXTURES_DIR "/play/replay.golden";

// Where the player aims, in turn: across both chains, the sides and once straight down.
constexpr engine::Vec2 kTargets[] = {
    {360, 1150}, {200, 1000}, {520, 860},  {640, 700},  {100, 560},
    {420, 1150}, {300, 700},  {600, 1000}, {150, 1150}, {360, 100},
};

class ReplayTest : public PlayTest {
  protected:
    // Plays the script from a fresh start and sums up how the game ended.
    std::string replay() {
        GameGlobals::resetAll();
        std::filesystem::remove_all(folder.file("saves"));
        setUpGame();
        DataManager::setMyCoins(100);
        srand48(kSeed);
        writeLevel(kSnakeSet, {task(20, 1, 2, 3, "[0,1,4]"), task(16, 1, 1, 3, "[2,3,5,6]")});
        if (!play()) return "";

        int shot = 0;
        std::string midway;
        for (int frame = 2; frame <= kFrames; ++frame) {
            act(frame, shot);
            step();
            if (frame == kMidway) midway = summary(frame);
        }
        return midway + summary(kFrames);
    }

    void act(int frame, int& shot) {
        using Key = engine::EventKeyboard::KeyCode;
        // The player stops once the level is over: the result panel is no part of the play.
        if (scene->allTasksDone) return;
        switch (frame) {
            case 300:
            case 1300:
                driver.tap(scene->cannon->getPosition());  // swap
                return;
            case 600:
                driver.tap(kSecondBase);
                return;
            case 1200:
                driver.tap(kBase);
                return;
            case 500:
            case 1100:
                driver.tap(screenPoint(scene->bombPanel->getChildren().front()));
                return;
            case 700:
            case 760:
                driver.pressKey(Key::KEY_BACK);
                return;
            default:
                break;
        }
        if (frame >= 40 && frame % 37 == 0) {
            const engine::Vec2 target = kTargets[shot++ % std::size(kTargets)];
            driver.touchBegan({360, 640});
            driver.touchMoved(target);
            driver.touchEnded(target);
        }
    }

    std::string summary(int frame) const {
        std::ostringstream out;
        char line[160];
        std::snprintf(line, sizeof line, "frame %d\n", frame);
        out << line;
        std::snprintf(line, sizeof line, "score %d shown %d\n", scene->getScore(),
                      scene->shownScore);
        out << line;
        std::snprintf(line, sizeof line, "generated %d eliminated %d progressTotal %d quota %d\n",
                      scene->generatedBallCount, scene->eliminatedCount, scene->progressTotal,
                      scene->ballQuota);
        out << line;
        std::snprintf(line, sizeof line, "lost %d done %d combo %d rollback %d bombs %d\n",
                      scene->lost, scene->allTasksDone, scene->comboCount,
                      scene->rollbackComboCount, scene->bombsBought);
        out << line;
        std::snprintf(line, sizeof line, "coins %d tasks left %zu\n", DataManager::getMyCoins(),
                      scene->tasks.size());
        out << line;
        const Cannon* cannon = scene->cannon;
        std::snprintf(line, sizeof line,
                      "cannon %.1f,%.1f rotation %.3f ready %d wait %d power %d\n",
                      cannon->getPositionX(), cannon->getPositionY(),
                      cannon->getBarrelRotation() + 0.0f,  // no "-0.000"
                      cannon->getReadyBallType(),
                      cannon->getWaitBall() ? cannon->getWaitBall()->getBallType() : BALL_NONE,
                      cannon->getPowerValue());
        out << line;
        for (BallSeq* seq : BallSeqControl::ballSeqs) {
            out << "chain " << seq->getPathIndex() << " state " << seq->getSeqState() << ":";
            for (Ball* ball : seq->getBalls())
                out << ' ' << ball->getBallType() << '/' << ball->getPropType() << '@'
                    << ball->getCurrentPoint();
            out << '\n';
        }
        return out.str();
    }
};

TEST_F(ReplayTest, TheSameSeedAndTouchesEndInTheSameGame) {
    const std::string first = replay();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(replay(), first);

    if (std::getenv("TAVO_UPDATE_GOLDEN")) {
        std::ofstream(kGolden) << first;
        GTEST_SKIP() << "wrote " << kGolden;
    }
    std::ifstream golden(kGolden);
    ASSERT_TRUE(golden) << kGolden << " is missing; run with TAVO_UPDATE_GOLDEN=1";
    const std::string expected{std::istreambuf_iterator<char>(golden),
                               std::istreambuf_iterator<char>()};
    EXPECT_EQ(first, expected);
}

}  // namespace
