/*
 * Checks the exact frame in which calls inside composed actions run. Each case builds its action,
 * runs it on a fresh node and steps a set number of frames, while marks placed in the action write
 * their frame numbers into a shared list. That list is then compared whole, so a missing, extra,
 * early or late call shows. Further tests cover drift over a long run, actions started from
 * callbacks, and arguments that must give no action.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseSineInOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Repeat.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/platform/Director.h"

using namespace engine;

namespace {

// Counts frames from the moment the action under test is run.
class ActionTimingTest : public ActionFixture {
  protected:
    void SetUp() override {
        ActionFixture::SetUp();
        // frameNow() names the coming frame, so one less is the count of finished frames, and the
        // first frame stepped from here is number 1.
        start = frameNow() - 1;
    }
    // A call that writes down the frame it runs in.
    CallFunc* mark() {
        // `start` is read when the call runs, not when it is made, so a mark counts from the start
        // of the current case.
        return CallFunc::create([this] { calls.push_back(frameNow() - start); });
    }

    int start = 0;
    std::vector<int> calls;
};

struct TimingCase {
    std::string name;
    // A function and not a finished action: the action is made just before it is run, because the
    // autorelease pool is drained after each frame.
    std::function<Action*()> make;
    std::vector<int> frames;  // the frames the marks run in
    int run = 120;            // frames stepped in all
};

TEST_F(ActionTimingTest, CallsRunInTheExactFrameWhateverTheNesting) {
    auto delay = [](float s) { return DelayTime::create(s); };
    auto move = [] { return MoveBy::create(0.1f, {10, 0}); };
    // A delay of s seconds ends in frame s * 60, and a call after it takes no time of its own: 0.2
    // s gives frame 12. Calls with nothing before them run in frame 1.
    const std::vector<TimingCase> cases = {
        {"delay then call", [&] { return Sequence::create(delay(0.2f), mark()); }, {12}},
        {"two delays",
         [&] { return Sequence::create(delay(0.1f), mark(), delay(0.1f), mark()); },
         {6, 12}},
        {"calls only", [&] { return Sequence::create(mark(), mark()); }, {1, 1}},
        {"after three moves",
         [&] { return Sequence::create(move(), move(), move(), mark()); },
         {18}},
        {"four burst frames",
         [&] {
             // Four delays of 3 frames each: the call comes in frame 12 only if no frame is lost
             // from one member to the next.
             return Sequence::create(delay(0.05f), delay(0.05f), delay(0.05f), delay(0.05f),
                                     mark());
         },
         {12}},
        {"repeated",
         [&] { return Repeat::create(Sequence::create(delay(0.1f), mark()), 3); },
         {6, 12, 18}},
        {"spawned",
         [&] {
             // The longer member stands first, yet the list is in order of time: 12, then 30.
             return Spawn::create(Sequence::create(delay(0.5f), mark()),
                                  Sequence::create(delay(0.2f), mark()));
         },
         {12, 30}},
        {"coins one fifth of a second apart",
         [&] {
             return Spawn::create(
                 Sequence::create(delay(0), mark()), Sequence::create(delay(0.2f), mark()),
                 Sequence::create(delay(0.4f), mark()), Sequence::create(delay(0.6f), mark()));
         },
         {1, 12, 24, 36}},
        {"nested sequences",
         [&] {
             // The outer sequence reaches the inner delays at 6 and 12 frames, so the last mark
             // runs in frame 18.
             return Sequence::create(
                 Sequence::create(delay(0.1f), mark()),
                 Sequence::create(delay(0.1f), Sequence::create(delay(0.1f), mark())));
         },
         {6, 18}},
        // The float sum of ten tenths is above 1 s; the sequence still ends in frame 60.
        {"ten tenths",
         [&] {
             std::vector<FiniteTimeAction*> tenths(10, nullptr);
             for (auto& tenth : tenths)
                 tenth = delay(0.1f);
             tenths.push_back(mark());
             return Sequence::create(tenths);
         },
         {60}},
        {"long delay", [&] { return Sequence::create(delay(1.5f), mark()); }, {90}},
        {"for ever",
         [&] { return RepeatForever::create(Sequence::create(delay(0.25f), mark())); },
         {15, 30, 45, 60},
         60},
        // Rounds of 7.5 frames: the half frame left over goes to the next round.
        {"for ever, off the frame grid",
         [&] { return RepeatForever::create(Sequence::create(delay(0.125f), mark())); },
         {8, 15, 23, 30},
         30},
        {"sequence off the frame grid",
         [&] {
             // Each delay is 7.5 frames, so the marks fall due at 7.5, 15 and 22.5 and run in the
             // first whole frame at or after that: 8, 15 and 23.
             return Sequence::create(delay(0.125f), mark(), delay(0.125f), mark(), delay(0.125f),
                                     mark());
         },
         {8, 15, 23}},
        // The sine curve passes a quarter of the way at a third of the time.
        {"eased",
         [&] {
             // The curve is (1 - cos(pi * t)) / 2, which is 0.25 at t = 1/3; a third of 60 frames
             // is 20.
             return EaseSineInOut::create(Sequence::create(delay(0.25f), mark(), delay(0.75f)));
         },
         {20}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // Set again for every case, since the Director's frame count runs on through the whole
        // test.
        start = frameNow() - 1;
        Node* target = Node::create();
        scene->addChild(target);
        target->runAction(c.make());
        // Cases with finite actions step well past their last mark, which would bring out a
        // surplus call.
        step(c.run);
        EXPECT_EQ(calls, c.frames);
        // Takes an endless action out with its node; otherwise it would go on marking into the
        // next case's list.
        target->removeFromParent();
    }
}

TEST_F(ActionTimingTest, RoundsRepeatedForTenMinutesStayOnTheFrameGrid) {
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), mark())));
    // 36000 frames in rounds of 6 make 6000 calls, the last of them due in frame 36000. An error
    // carried from round to round would add up until a call slipped into a neighbouring frame.
    step(60 * 60 * 10);
    ASSERT_EQ(calls.size(), 6000u);
    for (std::size_t i = 0; i < calls.size(); ++i)
        ASSERT_EQ(calls[i], static_cast<int>(6 * (i + 1))) << "round " << i;
}

TEST_F(ActionTimingTest, AnActionRunFromACallbackStartsStepping) {
    // The callback runs in frame 6. The move it starts takes its first step in frame 7, going 60 /
    // 6 = 10 units, and ends in frame 12.
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([this] {
                                         node->runAction(MoveBy::create(0.1f, {60, 0}));
                                     })));
    step(6);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO) << "the new move waits for the next frame";
    step(1);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    step(5);
    EXPECT_EQ(node->getPosition(), Vec2(60, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(ActionCreation, NullMembersAndBadDurationsGiveNoAction) {
    // Does without the fixture, so it resets the Director itself at both ends.
    Director::getInstance()->reset();
    // One null member is enough to refuse the whole sequence, even beside a good one.
    EXPECT_EQ(Sequence::create({DelayTime::create(1), nullptr}), nullptr);
    EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{nullptr}), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseSineInOut::create(nullptr), nullptr);
    EXPECT_EQ(MoveBy::create(std::nanf(""), {1, 1}), nullptr);
    EXPECT_EQ(DelayTime::create(std::numeric_limits<float>::infinity()), nullptr);
    // Running a null action gives null back and leaves the node with no action.
    Node* lone = Node::create();
    EXPECT_EQ(lone->runAction(nullptr), nullptr);
    EXPECT_EQ(lone->getNumberOfRunningActions(), 0u);
    Director::getInstance()->reset();
}

}  // namespace
