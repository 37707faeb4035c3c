/*
 * Checks on bare colour lists, with no game running, how many balls ShotValue::removedBy says a
 * shot takes out of a chain. Each case gives a chain, the place where the shot ball joins it and
 * its colour; the expected count includes the shot ball itself.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "ShotValue.h"

namespace {

struct JoinCase {
    const char* name;
    std::vector<BALL_TYPE> chain;  // head first
    // Index the new ball takes: 0 is in front of the head, the chain's size is behind the tail.
    int place;
    BALL_TYPE colour;
    int removed;
};

void PrintTo(const JoinCase& c, std::ostream* out) {
    *out << c.name;
}

// One-letter names keep each chain readable as a row in the table below.
constexpr BALL_TYPE R = BALL_COLOR_0, G = BALL_COLOR_1, B = BALL_COLOR_2, Y = BALL_COLOR_3,
                    C = BALL_COLORFUL;

class RemovedBy : public ::testing::TestWithParam<JoinCase> {};

TEST_P(RemovedBy, CountsTheRunAndTheGapsThatCloseOnIt) {
    const JoinCase& c = GetParam();
    EXPECT_EQ(ShotValue::removedBy(c.chain, c.place, c.colour), c.removed);
}

// A run needs three balls to go. In {G, R, R, G, G} an R at 1 removes three R; the G in front then
// meets the two behind, so three more go, 6 in all. With one G on each side the closing gap makes
// only a pair and the count stays 3. A BALL_COLORFUL ball needs no run of three: at 2 in {B, B, G,
// Y} it takes both B, the G and itself, 4.
INSTANTIATE_TEST_SUITE_P(
    Joins, RemovedBy,
    ::testing::Values(JoinCase{"BetweenTwoOfItsColour", {Y, R, R, G}, 2, R, 3},
                      JoinCase{"BesideASingleBallIsOnlyAPair", {G, R, G}, 1, R, 0},
                      JoinCase{"InFrontOfTheHead", {R, R, G}, 0, R, 3},
                      JoinCase{"BehindTheTail", {G, R, R}, 3, R, 3},
                      JoinCase{"AnotherColourNextToARunOfThree", {R, R, R, G}, 3, Y, 0},
                      JoinCase{"TheClosingGapMatchesAgain", {G, R, R, G, G}, 1, R, 6},
                      JoinCase{"TheClosingGapMeetsAnotherColour", {G, R, R, B, B}, 1, R, 3},
                      JoinCase{"TheClosingGapMakesOnlyAPair", {G, R, R, G}, 1, R, 3},
                      JoinCase{"TwoReactionsInARow", {B, G, R, R, G, G, B, B}, 2, R, 9},
                      JoinCase{"AFrontRunGoneLeavesNoGapToClose", {R, R, G, G}, 0, R, 3},
                      JoinCase{"ColourfulTakesBothNeighbouringRuns", {B, B, G, Y}, 2, C, 4},
                      JoinCase{"ColourfulInFrontOfTheHeadTakesTheRunBehind", {Y, Y, G}, 0, C, 3},
                      JoinCase{"ColourfulAloneBehindTheTail", {G, B}, 2, C, 2}),
    [](const auto& info) { return info.param.name; });

}  // namespace
