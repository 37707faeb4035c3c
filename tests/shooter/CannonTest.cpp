/*
 * Checks the cannon from outside: its power bar, taps, swapping, firing, refilling, turning,
 * entrance and choice of colours. A test usually fills the cannon with load(), makes one call, and
 * reads the result through kinds(), the children's pictures or the sound log. Animations advance
 * only when the frame driver steps, at 60 frames a second, so sizes and angles can be checked at a
 * chosen moment. Tables of cases feed the parameterized tests, and draws are made repeatable by
 * seeding.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "CannonFixture.h"
#include "chain/Ball.h"
#include "engine/action/RotateBy.h"
#include "engine/ui/LoadingBar.h"

namespace {

constexpr float kEpsilon = 1e-3f;

}  // namespace

// --- Power bar and the colourful ball ---

struct PowerCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    int stepsBefore;  // power steps, then a reset when `resetBetween`
    bool resetBetween;
    int stepsAfter;
    // On a scale of 0 to 100, ten for each step in `value`.
    float percent;
    int value;
    bool colourful;
};

// GoogleTest prints a failing case with this; without it the struct would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const PowerCase& c) {
    return out << c.name;
}

class PowerBarTest : public CannonTest, public ::testing::WithParamInterface<PowerCase> {};

// With thirteen steps, the tenth empties the bar and changes the waiting ball, and the other three
// leave a value of 3 and 30 percent. With five steps, a reset and nine more, the bar shows 90 and
// the ball keeps its kind, as the steps before the reset no longer count.
TEST_P(PowerBarTest, FillsByTenthsAndTheTenthStepMakesTheWaitingBallColourful) {
    const PowerCase& c = GetParam();
    load(BALL_COLOR_1, BALL_COLOR_2);
    for (int i = 0; i < c.stepsBefore; ++i)
        cannon->addPowerValue();
    if (c.resetBetween) cannon->resetPowerValue();
    for (int i = 0; i < c.stepsAfter; ++i)
        cannon->addPowerValue();

    EXPECT_NEAR(cannon->getPowerPercent(), c.percent, kEpsilon);
    EXPECT_EQ(cannon->getPowerValue(), c.value);
    EXPECT_EQ(kinds(),
              (std::vector<BALL_TYPE>{BALL_COLOR_1, c.colourful ? BALL_COLORFUL : BALL_COLOR_2}));
    EXPECT_EQ(childrenShowing("effect/colorful.png"), c.colourful ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PowerBarTest,
    ::testing::Values(PowerCase{"nine_leave_ninety_percent", 9, false, 0, 90, 9, false},
                      PowerCase{"ten_empty_the_bar", 10, false, 0, 0, 0, true},
                      PowerCase{"thirteen_start_a_new_round", 13, false, 0, 30, 3, true},
                      PowerCase{"a_reset_breaks_the_streak", 5, true, 9, 90, 9, false},
                      PowerCase{"a_reset_empties_the_bar", 7, true, 0, 0, 0, false}),
    [](const ::testing::TestParamInfo<PowerCase>& info) { return std::string(info.param.name); });

// The cannon is not loaded here, so the tenth step finds no ball to change: the bar must still
// start again, and no flash may appear.
TEST_F(CannonTest, TenthPowerStepWithoutWaitingBallOnlyEmptiesTheBar) {
    for (int i = 0; i < 10; ++i)
        cannon->addPowerValue();
    EXPECT_EQ(cannon->getPowerValue(), 0);
    EXPECT_NEAR(cannon->getPowerPercent(), 0, kEpsilon);
    EXPECT_EQ(childrenShowing("effect/colorful.png"), 0);
}

TEST_F(CannonTest, ColourfulFlashGrowsFadesAndGoes) {
    load(BALL_COLOR_1, BALL_COLOR_2);
    cannon->changeWaitToColorFul();
    ASSERT_EQ(childrenShowing("effect/colorful.png"), 1);
    // The flash is the child added last. The pointer is good only while the flash is a child, so
    // the final check counts pictures instead of using it.
    engine::Node* flash = cannon->getChildren().back();
    driver.step(15);  // 0.25 s: fully grown
    EXPECT_NEAR(flash->getScale(), 3.0f, kEpsilon);
    driver.step(21);  // 0.6 s: faded to 80
    EXPECT_NEAR(flash->getOpacity(), 80, 1);
    // Half a second is 30 frames; the 31st lets the fade finish and the removal after it run.
    driver.step(31);  // 0.5 s more: faded out and removed
    EXPECT_EQ(childrenShowing("effect/colorful.png"), 0);
}

// --- Tapping the cannon ---

struct TapCase {
    engine::Vec2 offset;
    bool clicked;
};

std::ostream& operator<<(std::ostream& out, const TapCase& c) {
    return out << "(" << c.offset.x << ", " << c.offset.y << ")";
}

class TapTest : public CannonTest, public ::testing::WithParamInterface<TapCase> {};

// The limit is 62.5, half of the cannon's width of 125, and a touch at exactly that distance is
// outside. Offsets of 62.5 from (360, 100) are exact in a float, so rounding cannot tip these
// cases.
TEST_P(TapTest, OnlyTouchesStrictlyWithinTheRadiusAreTaps) {
    const TapCase& c = GetParam();
    EXPECT_EQ(cannon->isClicked(cannon->getPosition() + c.offset), c.clicked);
}

INSTANTIATE_TEST_SUITE_P(Distances, TapTest,
                         ::testing::Values(TapCase{{0, 0}, true}, TapCase{{62.4f, 0}, true},
                                           TapCase{{62.5f, 0}, false}, TapCase{{0, -62.5f}, false},
                                           TapCase{{44, 44}, true},   // 62.2 away
                                           TapCase{{45, 45}, false},  // 63.6 away
                                           TapCase{{-300, 500}, false}));

// --- Swapping ---

TEST_F(CannonTest, SwapExchangesTheKindsWithASoundAndARingOfTheNewReadyKind) {
    load(BALL_COLOR_1, BALL_COLOR_4);
    Ball* ready = cannon->getReadyBall();
    Ball* wait = cannon->getWaitBall();

    cannon->swapeBall();

    EXPECT_EQ(kinds(), (std::vector<BALL_TYPE>{BALL_COLOR_4, BALL_COLOR_1}));
    EXPECT_EQ(cannon->getReadyBall(), ready);  // the balls stay, only their kinds change
    EXPECT_EQ(cannon->getWaitBall(), wait);
    EXPECT_EQ(sounds->count("Audio/changebubble.mp3"), 1);
    // Stops the test if the ring is missing, because back() would then return some other child and
    // the checks below would mislead.
    ASSERT_EQ(childrenShowing("ball/ring_4.png"), 1);
    engine::Node* ring = cannon->getChildren().back();
    // The middle of the 125 x 160 cannon picture.
    EXPECT_EQ(ring->getPosition(), engine::Vec2(62.5f, 80));
    // No frame has run yet, so this is the scale the ring starts with. It is full size after 12
    // frames (0.2 s) and gone by the 25th.
    EXPECT_NEAR(ring->getScale(), 0.2f, kEpsilon);
    driver.step(12);
    EXPECT_NEAR(ring->getScale(), 1.0f, kEpsilon);
    driver.step(13);
    EXPECT_EQ(childrenShowing("ball/ring_4.png"), 0);
}

// A colourful ball swaps like one of a plain kind, and each swap plays its own sound.
TEST_F(CannonTest, SwappingTwiceRestoresTheKinds) {
    load(BALL_COLOR_0, BALL_COLORFUL);
    cannon->swapeBall();
    cannon->swapeBall();
    EXPECT_EQ(kinds(), (std::vector<BALL_TYPE>{BALL_COLOR_0, BALL_COLORFUL}));
    EXPECT_EQ(sounds->count("Audio/changebubble.mp3"), 2);
}

TEST_F(CannonTest, SwapNeedsBothBalls) {
    load(BALL_COLOR_3, BALL_COLOR_5);
    cannon->shootReadyBall();
    cannon->moveWaiteToReady(BALL_NONE);  // no colour left on the board: no refill
    cannon->swapeBall();
    // The waiting ball keeps its slot and its kind, and the refused swap is silent.
    EXPECT_EQ(kinds(), (std::vector<BALL_TYPE>{BALL_NONE, BALL_COLOR_5}));
    EXPECT_EQ(sounds->count("Audio/changebubble.mp3"), 0);
}

// --- Firing and refilling ---

struct MuzzleCase {
    float degrees;
    engine::Vec2 shot;  // where the shot starts in the ball layer
};

std::ostream& operator<<(std::ostream& out, const MuzzleCase& c) {
    return out << c.degrees << " degrees";
}

class MuzzleTest : public CannonTest, public ::testing::WithParamInterface<MuzzleCase> {};

// The barrel's centre is 80 above the cannon's bottom, so 3.2 above its position, at (360, 103.2).
// The shot starts 70 from there: straight up at 173.2 for 0 degrees, to the right at x = 430 for
// 90, since positive angles turn clockwise, and straight down at 33.2 for 180.
TEST_P(MuzzleTest, ShotStartsAtTheTurnedMuzzleInTheBallLayer) {
    // The cannon stands at (360, 100), anchored 76.8 above its bottom; the barrel turns about
    // its centre, 70 below the ready ball.
    load(BALL_COLOR_2, BALL_COLOR_5);
    cannon->setRotation(GetParam().degrees);
    Ball* ready = cannon->getReadyBall();

    cannon->shootReadyBall();

    Ball* shot = scene->flyingBall;
    ASSERT_NE(shot, nullptr);
    // The shot is a new ball of the same kind, placed in the ball layer; the one that sat in the
    // barrel is taken out of it.
    EXPECT_NE(shot, ready);
    EXPECT_EQ(shot->getBallType(), BALL_COLOR_2);
    EXPECT_EQ(shot->getParent(), scene->ballLayer);
    // The same order that putOnBoard() gives the balls of a chain.
    EXPECT_EQ(shot->getLocalZOrder(), 11);
    EXPECT_NEAR(shot->getPositionX(), GetParam().shot.x, kEpsilon);
    EXPECT_NEAR(shot->getPositionY(), GetParam().shot.y, kEpsilon);
    EXPECT_EQ(ready->getParent(), nullptr);
    EXPECT_EQ(kinds(), (std::vector<BALL_TYPE>{BALL_NONE, BALL_COLOR_5}));
}

INSTANTIATE_TEST_SUITE_P(Angles, MuzzleTest,
                         ::testing::Values(MuzzleCase{0, {360, 173.2f}},
                                           MuzzleCase{90, {430, 103.2f}},
                                           MuzzleCase{180, {360, 33.2f}},
                                           MuzzleCase{-90, {290, 103.2f}}));

TEST_F(CannonTest, RefillMovesTheWaitingBallUpAndMakesANewOne) {
    load(BALL_COLOR_2, BALL_COLOR_5);
    Ball* wait = cannon->getWaitBall();
    cannon->shootReadyBall();
    cannon->moveWaiteToReady(BALL_COLOR_3);

    // The same object moves up, so a pointer to the waiting ball now names the ready one.
    EXPECT_EQ(cannon->getReadyBall(), wait);
    EXPECT_EQ(wait->getPosition(), Cannon::kReadyPosition);
    ASSERT_NE(cannon->getWaitBall(), nullptr);
    EXPECT_EQ(cannon->getWaitBall()->getPosition(), Cannon::kWaitPosition);
    // As a child of the barrel, the new ball turns with it.
    EXPECT_EQ(cannon->getWaitBall()->getParent(), cannon->getBarrel());
    EXPECT_EQ(kinds(), (std::vector<BALL_TYPE>{BALL_COLOR_5, BALL_COLOR_3}));
}

// Both refusals leave the two slots as they were. In the second the ready slot is empty, yet the
// waiting ball does not move up, because BALL_NONE gives nothing to put in its place.
TEST_F(CannonTest, RefillDoesNothingWhileAReadyBallIsThereOrWithoutAColour) {
    load(BALL_COLOR_2, BALL_COLOR_5);
    cannon->moveWaiteToReady(BALL_COLOR_1);
    EXPECT_EQ(kinds(), (std::vector<BALL_TYPE>{BALL_COLOR_2, BALL_COLOR_5}));
    cannon->shootReadyBall();
    cannon->moveWaiteToReady(BALL_NONE);
    EXPECT_EQ(kinds(), (std::vector<BALL_TYPE>{BALL_NONE, BALL_COLOR_5}));
}

TEST_F(CannonTest, FiringWithoutAReadyBallDoesNothing) {
    // Counted before load(), which fires a ball of its own but takes it out of the layer again, so
    // one real shot makes exactly one child more.
    const std::size_t before = scene->ballLayer->getChildrenCount();
    cannon->shootReadyBall();  // a cannon before its entrance holds no balls
    EXPECT_EQ(scene->flyingBall, nullptr);

    load(BALL_COLOR_2, BALL_COLOR_5);
    cannon->shootReadyBall();
    Ball* shot = scene->flyingBall;
    cannon->shootReadyBall();  // the ready slot is empty until the refill
    EXPECT_EQ(scene->flyingBall, shot);
    EXPECT_EQ(scene->ballLayer->getChildrenCount(), before + 1);
    EXPECT_EQ(kinds(), (std::vector<BALL_TYPE>{BALL_NONE, BALL_COLOR_5}));
}

// A task of three kinds must give kinds 0, 1 and 2. Comparing whole sets shows both that no other
// kind is drawn and that none of the three is left out; the fixed seeds make the 40 draws the same
// on every run.
TEST_F(CannonTest, FirstFillDrawsTheReadyKindFromTheTask) {
    useTask(3);
    std::set<BALL_TYPE> drawn;
    for (long seed = 1; seed <= 40; ++seed) {
        srand48(seed);
        Cannon* fresh = Cannon::create();
        fresh->moveWaiteToReady(BALL_COLOR_5);
        EXPECT_EQ(fresh->getWaitBall()->getBallType(), BALL_COLOR_5);
        drawn.insert(fresh->getReadyBallType());
    }
    EXPECT_EQ(drawn, (std::set<BALL_TYPE>{BALL_COLOR_0, BALL_COLOR_1, BALL_COLOR_2}));
}

// --- Turning and the entrance ---

TEST_F(CannonTest, TurningTurnsTheBarrelAndItsBackButNotTheNode) {
    cannon->setRotation(-37.5f);
    EXPECT_FLOAT_EQ(cannon->getBarrel()->getRotation(), -37.5f);
    EXPECT_FLOAT_EQ(cannon->getBarrelBack()->getRotation(), -37.5f);
    EXPECT_FLOAT_EQ(cannon->getRotation(), 0);
}

// Whatever turns the cannon as a node (a rotation action, code holding a node pointer) turns
// the barrel and leaves the cannon upright on its emplacement.
TEST_F(CannonTest, TurningItAsANodeTurnsTheBarrelToo) {
    // Called through the base class on purpose, to show that the cannon's own handling is reached
    // from there too.
    engine::Node* node = cannon;
    node->setRotation(12.5f);
    EXPECT_FLOAT_EQ(cannon->getBarrelRotation(), 12.5f);
    node->runAction(engine::RotateBy::create(0.5f, 90));
    driver.step(31);
    // The result is 90 and not 102.5: the action starts from the node's own rotation, which reads
    // 0 although the barrel stands at 12.5.
    EXPECT_NEAR(cannon->getBarrelRotation(), 90, kEpsilon);
    EXPECT_NEAR(cannon->getBarrelBack()->getRotation(), 90, kEpsilon);
    EXPECT_FLOAT_EQ(cannon->getRotation(), 0);
}

TEST_F(CannonTest, EntranceLoadsBothBallsThenSpinsSixTimesWhileGrowing) {
    // A cannon of its own, because the fixture's is already at full size and would show no growth.
    Cannon* entering = Cannon::create();
    entering->setPosition(200, 100);
    scene->ballLayer->addChild(entering);
    ASSERT_NEAR(entering->getScale(), 0.1f, kEpsilon);
    // Must come before the entrance, which takes the waiting kind from the board; with one kind
    // there, the result is certain.
    putOnBoard({BALL_COLOR_2, BALL_COLOR_2});

    entering->enterAnimation();

    ASSERT_NE(entering->getWaitBall(), nullptr);
    EXPECT_EQ(entering->getWaitBall()->getBallType(), BALL_COLOR_2);
    EXPECT_GE(entering->getReadyBallType(), BALL_COLOR_0);
    EXPECT_LT(entering->getReadyBallType(), BALL_COLOR_4);  // a kind of the 4-kind task
    driver.step(30);
    // Halfway through the one-second entrance: 0.1 + 0.9 / 2 = 0.55 in scale, and three of the six
    // turns, 3 * 360 = 1080 degrees.
    EXPECT_NEAR(entering->getScale(), 0.55f, 0.02f);
    EXPECT_NEAR(entering->getBarrelRotation(), 1080, 1);
    driver.step(31);
    EXPECT_NEAR(entering->getScale(), 1.0f, kEpsilon);
    EXPECT_NEAR(entering->getBarrelRotation(), 2160, kEpsilon);
    EXPECT_NEAR(entering->getBarrelBack()->getRotation(), 2160, kEpsilon);
    EXPECT_FLOAT_EQ(entering->getRotation(), 0);
}

// --- Keeping to the colours in play ---

struct NewTaskCase {
    const char* name;
    BALL_TYPE ready;
    BALL_TYPE wait;
    bool readyChanges;
    bool waitChanges;
};

std::ostream& operator<<(std::ostream& out, const NewTaskCase& c) {
    return out << c.name;
}

class NewTaskTest : public CannonTest, public ::testing::WithParamInterface<NewTaskCase> {};

// With `true` the task decides which kinds are allowed. load() passes its kinds in directly, so
// the cannon can hold kinds 4 and 5 although a task of four kinds has only 0 to 3. The new kind is
// random, so only its upper limit is checked, while a ball that is allowed or colourful must keep
// its exact kind.
TEST_P(NewTaskTest, BallsOutsideTheFourKindsOfANewTaskTakeOneOfThem) {
    const NewTaskCase& c = GetParam();
    load(c.ready, c.wait);
    useTask(4);
    cannon->changeReadyAndWaitBallTypeToAviableType(true);

    const std::vector<BALL_TYPE> now = kinds();
    if (c.readyChanges) {
        EXPECT_LT(now[0], BALL_COLOR_4);
    } else {
        EXPECT_EQ(now[0], c.ready);
    }
    if (c.waitChanges) {
        EXPECT_LT(now[1], BALL_COLOR_4);
    } else {
        EXPECT_EQ(now[1], c.wait);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NewTaskTest,
    ::testing::Values(
        NewTaskCase{"both_outside", BALL_COLOR_4, BALL_COLOR_5, true, true},
        NewTaskCase{"both_inside", BALL_COLOR_3, BALL_COLOR_0, false, false},
        NewTaskCase{"colourful_ready_stays", BALL_COLORFUL, BALL_COLOR_5, false, true},
        NewTaskCase{"colourful_waiting_stays", BALL_COLOR_5, BALL_COLORFUL, true, false}),
    [](const ::testing::TestParamInfo<NewTaskCase>& info) { return std::string(info.param.name); });

TEST_F(CannonTest, NewTaskDrawsEachOfItsKindsAtRandom) {
    std::set<BALL_TYPE> drawn;
    for (long seed = 1; seed <= 40; ++seed) {
        // load() needs an empty cannon, so each seed gets a new one; it replaces the member
        // because load() and kinds() work on that.
        cannon = Cannon::create();
        scene->ballLayer->addChild(cannon);
        load(BALL_COLOR_5, BALL_COLOR_4);
        // Seeded after load(), whose first fill draws a kind as well and would otherwise use up
        // part of the sequence.
        srand48(seed);
        cannon->changeReadyAndWaitBallTypeToAviableType(true);
        for (BALL_TYPE kind : kinds())
            drawn.insert(kind);
    }
    EXPECT_EQ(drawn, (std::set<BALL_TYPE>{BALL_COLOR_0, BALL_COLOR_1, BALL_COLOR_2, BALL_COLOR_3}));
}

struct BoardCase {
    const char* name;
    std::vector<BALL_TYPE> board;
    BALL_TYPE ready;
    BALL_TYPE wait;
    // The ready kind and then the waiting one, in the order of kinds().
    std::vector<BALL_TYPE> after;
};

std::ostream& operator<<(std::ostream& out, const BoardCase& c) {
    return out << c.name;
}

class BoardColoursTest : public CannonTest, public ::testing::WithParamInterface<BoardCase> {};

// With `false` the chain decides and the task plays no part. The replacement is the lowest kind on
// the board, not the first in the chain: on a board of 4, 0, 4 a waiting 2 becomes 0, while a
// ready 4 stays. An empty board offers no replacement, so both balls keep their kinds.
TEST_P(BoardColoursTest, BallsOfAKindThatLeftTheBoardTakeTheSmallestKindThere) {
    const BoardCase& c = GetParam();
    putOnBoard(c.board);
    load(c.ready, c.wait);
    cannon->changeReadyAndWaitBallTypeToAviableType(false);
    EXPECT_EQ(kinds(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardColoursTest,
                         ::testing::Values(BoardCase{"waiting_kind_left",
                                                     {BALL_COLOR_4, BALL_COLOR_0, BALL_COLOR_4},
                                                     BALL_COLOR_4,
                                                     BALL_COLOR_2,
                                                     {BALL_COLOR_4, BALL_COLOR_0}},
                                           BoardCase{"both_left",
                                                     {BALL_COLOR_4, BALL_COLOR_0},
                                                     BALL_COLOR_2,
                                                     BALL_COLOR_3,
                                                     {BALL_COLOR_0, BALL_COLOR_0}},
                                           BoardCase{"colourful_stays",
                                                     {BALL_COLOR_5},
                                                     BALL_COLORFUL,
                                                     BALL_COLOR_1,
                                                     {BALL_COLORFUL, BALL_COLOR_5}},
                                           BoardCase{"empty_board_changes_nothing",
                                                     {},
                                                     BALL_COLOR_2,
                                                     BALL_COLOR_3,
                                                     {BALL_COLOR_2, BALL_COLOR_3}}),
                         [](const ::testing::TestParamInfo<BoardCase>& info) {
                             return std::string(info.param.name);
                         });
