// The first-play hints as a new player meets them: the first level's three lessons one after
// another, each going when the player does what it says or taps it away; one line for each new
// thing met later; nothing again in a second run on the same data folder; every hint again on
// request; and a game that runs the same with them as without.
#include <functional>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "chain/Ball.h"
#include "chain/BallSeq.h"
#include "chain/BallSeqControl.h"
#include "data/DataManager.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "play/HintBook.h"
#include "play/HintPanel.h"
#include "shell/GameGlobals.h"
#include "shooter/Cannon.h"
#include "support/DesktopWindow.h"

namespace {

// Touches open 0.6 s after the screen is built; the cannon's entrance is over by 1.5 s.
constexpr int kTouchesOpen = 40;
constexpr int kEntranceOver = 100;
constexpr engine::Vec2 kPauseButton{720 - 70, 1280 - 49};
// Far from every panel, base and button: a release here fires.
constexpr engine::Vec2 kOpenField{600, 1000};

class HintTest : public PlayTest {
  protected:
    // A player whose data folder holds no hints file yet.
    static void newPlayer() { HintBook::reset(); }
    // A new player who has been through the first level's lessons.
    static void playerPastTheLessons() {
        HintBook::reset();
        for (const char* lesson : {"aim", "match", "swap"})
            HintBook::markShown(lesson);
    }

    std::optional<HintId> showing() const { return scene->hints->showing(); }
    engine::Vec2 panelPoint() const {
        HintPanel* panel = scene->hints->panel();
        return panel->getParent()->convertToWorldSpace(panel->getPosition());
    }
    int headPoint() const {
        for (BallSeq* seq : BallSeqControl::ballSeqs)
            if (!seq->getBalls().empty()) return seq->getBalls().front()->getCurrentPoint();
        return -1;
    }
    std::string hintsFile() const {
        return folder.read("saves/" + std::string(HintBook::kFileName));
    }
    // A ball of the chains with `colour`, nearest the cannon's line straight up, or null.
    Ball* chainBallOf(BALL_TYPE colour) const {
        Ball* best = nullptr;
        for (BallSeq* seq : BallSeqControl::ballSeqs)
            for (Ball* ball : seq->getBalls())
                if (ball->getBallType() == colour &&
                    (!best || std::abs(ball->getPositionX() - kBase.x) <
                                  std::abs(best->getPositionX() - kBase.x)))
                    best = ball;
        return best;
    }
};

TEST_F(HintTest, TheFirstLevelTeachesAimThenMatchThenSwapEachUntilItIsDone) {
    newPlayer();
    // One path, two colours in runs of three, a chain that stops once it is in.
    writeLevel(kShortSet, {task(30, 0, 1, 2)});
    ASSERT_NE(play(), nullptr);
    step(30);
    EXPECT_FALSE(showing()) << "no hint before the touches open";
    ASSERT_GT(stepUntil([&] { return showing().has_value(); }, kTouchesOpen), 0);
    EXPECT_EQ(*showing(), HintId::AIM);

    // The first aiming lesson holds the chains until the first shot.
    const int held = headPoint();
    step(kEntranceOver);
    EXPECT_EQ(headPoint(), held);
    driver.tap(kOpenField);
    ASSERT_NE(scene->flyingBall, nullptr);
    ASSERT_TRUE(showing());
    EXPECT_EQ(*showing(), HintId::MATCH);
    step(1);
    EXPECT_GT(headPoint(), held);

    // A shot that clears a run: the cannon's colour at a ball of its colour.
    ASSERT_EQ(stepUntil([&] { return !scene->flyingBall && BallSeqControl::canShoot(); }, 200) > 0,
              true);
    step(60);
    Ball* target = chainBallOf(scene->cannon->getReadyBallType());
    ASSERT_NE(target, nullptr);
    driver.tap(target->getParent()->convertToWorldSpace(target->getPosition()));
    ASSERT_GT(stepUntil([&] { return scene->eliminatedCount > 0; }, 120), 0);
    ASSERT_TRUE(showing());
    EXPECT_EQ(*showing(), HintId::SWAP);

    driver.tap(kBase);  // a tap on the cannon swaps
    EXPECT_FALSE(showing());
    EXPECT_EQ(hintsFile(), "{\"shown\":[\"aim\",\"match\",\"swap\"]}\n");
}

TEST_F(HintTest, ATapOnAHintTakesItAwayAndFiresNothingAndASecondRunShowsNoneAgain) {
    newPlayer();
    writeLevel(kShortSet, {task(30, 1, 1)});
    ASSERT_NE(play(), nullptr);
    step(kEntranceOver);
    for (HintId lesson : {HintId::AIM, HintId::MATCH, HintId::SWAP}) {
        ASSERT_TRUE(showing());
        EXPECT_EQ(*showing(), lesson);
        driver.tap(panelPoint());
        EXPECT_EQ(scene->flyingBall, nullptr);
        step(1);
    }
    EXPECT_FALSE(showing());
    const int head = headPoint();
    step(10);
    EXPECT_GT(headPoint(), head) << "no hint holds the chains once it is gone";

    // The same data folder again, in a new game.
    GameGlobals::resetAll();
    setUpGame();
    newPlayer();
    ASSERT_NE(play(), nullptr);
    const int start = headPoint();
    step(kEntranceOver);
    EXPECT_FALSE(showing());
    EXPECT_GT(headPoint(), start);
}

// What a player does in a table's case: taps and shots.
class Player {
  public:
    virtual ~Player() = default;
    virtual void tap(engine::Vec2 point) = 0;
    virtual void tapTheHint() = 0;
    virtual void fireWhenReady() = 0;
    virtual void tapTheBomb() = 0;
};

enum class Ground { SNAKE, SHORT, THREE };

// One line for a thing met for the first time, and what makes it go.
struct FirstMeeting {
    const char* name;
    HintId hint;
    Ground ground;
    int activePaths;
    const char* props;
    std::function<void(PlayScene&)> bringIt;  // what the game does to bring it on
    std::function<void(Player&)> doIt;        // what the player does about it
};

void PrintTo(const FirstMeeting& meeting, std::ostream* out) {
    *out << meeting.name;
}

class FirstMeetingTest : public HintTest,
                         public Player,
                         public ::testing::WithParamInterface<FirstMeeting> {
  protected:
    void tap(engine::Vec2 point) override { driver.tap(point); }
    void tapTheHint() override { driver.tap(panelPoint()); }
    void fireWhenReady() override {
        stepUntil(
            [&] {
                return !scene->flyingBall && BallSeqControl::canShoot() &&
                       scene->cannon->getReadyBallType() != BALL_NONE;
            },
            200);
        driver.tap(kOpenField);
    }
    void tapTheBomb() override { driver.tap(screenPoint(scene->bombPanel->getChildren().front())); }
    int pathSet(Ground ground) const {
        return ground == Ground::SNAKE   ? kSnakeSet
               : ground == Ground::SHORT ? kShortSet
                                         : kThreeSet;
    }
};

TEST_P(FirstMeetingTest, NamesItOnceAndGoesWhenThePlayerDoesIt) {
    const FirstMeeting& meeting = GetParam();
    playerPastTheLessons();
    writeLevel(pathSet(meeting.ground), {task(30, 0, meeting.activePaths, 3, meeting.props)});
    ASSERT_NE(play(), nullptr);
    step(kEntranceOver);
    meeting.bringIt(*scene);
    step(2);
    ASSERT_TRUE(showing());
    EXPECT_EQ(*showing(), meeting.hint);
    EXPECT_NE(hintsFile().find(HintCatalogue::name(meeting.hint)), std::string::npos);
    meeting.doIt(*this);
    step(2);
    EXPECT_FALSE(showing());
}

INSTANTIATE_TEST_SUITE_P(
    Play, FirstMeetingTest,
    ::testing::Values(FirstMeeting{"SecondBase", HintId::BASES, Ground::SNAKE, 1, "[0]",
                                   [](PlayScene&) {},
                                   [](Player& p) {
                                       p.tap({180, 330});
                                   }},
                      FirstMeeting{"SecondPath", HintId::PATHS, Ground::THREE, 2, "[0]",
                                   [](PlayScene&) {}, [](Player& p) { p.tapTheHint(); }},
                      // Every third shot combo in a row asks the chains for a power-up.
                      FirstMeeting{"Freeze", HintId::POWER_UP_FREEZE, Ground::SHORT, 1, "[4]",
                                   [](PlayScene& s) { s.popRequest = true; },
                                   [](Player&) {
                                       // The badge leaves the board, as when its ball is cleared.
                                       for (BallSeq* seq : BallSeqControl::ballSeqs)
                                           for (Ball* ball : seq->getBalls())
                                               ball->removeProp();
                                   }},
                      // Ten in a row make the waiting ball colourful; two shots fire it.
                      FirstMeeting{"Colourful", HintId::COLOURFUL, Ground::SHORT, 1, "[0]",
                                   [](PlayScene& s) { s.cannon->changeWaitToColorFul(); },
                                   [](Player& p) {
                                       p.fireWhenReady();
                                       p.fireWhenReady();
                                   }},
                      // A reward of coins that buys the next bomb; a tap on the bomb buys it.
                      FirstMeeting{"Bomb", HintId::BOMB, Ground::SHORT, 1, "[0]",
                                   [](PlayScene&) { DataManager::setMyCoins(100); },
                                   [](Player& p) { p.tapTheBomb(); }}),
    [](const ::testing::TestParamInfo<FirstMeeting>& info) { return info.param.name; });

TEST_F(HintTest, TheHKeyShowsEveryHintAgainWithoutHoldingTheChains) {
    // A returning player who has seen them all.
    DesktopWindow window;
    ASSERT_TRUE(window.isValid());
    writeLevel(kShortSet, {task(30, 1, 1)});
    ASSERT_NE(play(), nullptr);
    step(kEntranceOver);
    ASSERT_FALSE(showing());
    window.tapKey(SDLK_h);
    window.poll();
    step(1);
    ASSERT_TRUE(showing());
    EXPECT_EQ(*showing(), HintId::AIM);
    const int head = headPoint();
    step(5);
    EXPECT_GT(headPoint(), head);
    // A tap on it goes on to the next, through every hint.
    std::vector<HintId> seen{*showing()};
    while (showing() && seen.size() <= HintCatalogue::all().size()) {
        driver.tap(panelPoint());
        step(1);
        if (showing()) seen.push_back(*showing());
    }
    EXPECT_EQ(seen, HintCatalogue::all());
}

TEST_F(HintTest, ALongPressOnThePausePanelShowsTheHintsOverIt) {
    writeLevel(kShortSet, {task(30, 1, 1)});
    ASSERT_NE(play(), nullptr);
    step(kEntranceOver);
    driver.tap(kPauseButton);
    ASSERT_NE(scene->pauseLayer, nullptr);
    // A short press is not enough.
    driver.touchBegan({200, 640});
    step(30);
    driver.touchEnded({200, 640});
    step(40);
    EXPECT_FALSE(showing());

    driver.touchBegan({200, 640});
    step(50);
    driver.touchEnded({200, 640});
    ASSERT_TRUE(showing());
    EXPECT_EQ(*showing(), HintId::AIM);
    EXPECT_GT(scene->hints->panel()->getLocalZOrder(), scene->pauseLayer->getLocalZOrder());
    EXPECT_EQ(scene->hints->panel()->getParent(), scene->pauseLayer->getParent());
}

// The score, the chains and the next random number after a scripted game on two paths with
// two bases, with the hints that come (`fresh`) or with none.
struct Outcome {
    int score;
    int eliminated;
    std::vector<int> heads;
    long nextRandom;
    bool operator==(const Outcome&) const = default;
};

class HintOutcomeTest : public HintTest {
  protected:
    Outcome playScripted(bool fresh) {
        if (fresh) playerPastTheLessons();
        writeLevel(kSnakeSet, {task(40, 1, 2), task(20, 2, 2)});
        play();
        bool sawHint = false;
        for (int frame = 0; frame < 900; ++frame) {
            if (frame % 45 == 44) driver.tap({100.0f + static_cast<float>(frame % 500), 1000});
            step(1);
            sawHint = sawHint || showing().has_value();
        }
        EXPECT_EQ(sawHint, fresh);
        Outcome outcome{scene->getScore(), scene->eliminatedCount, {}, 0};
        for (BallSeq* seq : BallSeqControl::ballSeqs)
            outcome.heads.push_back(
                seq->getBalls().empty() ? -1 : seq->getBalls().front()->getCurrentPoint());
        outcome.nextRandom = lrand48();
        return outcome;
    }
};

TEST_F(HintOutcomeTest, AGameRunsTheSameWithTheHintsAsWithout) {
    const Outcome without = playScripted(false);
    GameGlobals::resetAll();
    setUpGame();
    const Outcome with = playScripted(true);
    EXPECT_EQ(with, without);
    EXPECT_GT(without.eliminated, 0) << "the script should clear some balls";
}

}  // namespace
