/*
 * Checks what actions do to a node's position, scale, rotation, opacity and visibility. Tables
 * pair a function that makes an action with the look it must give: end cases demand the exact
 * value in the exact last frame, while cases in between allow a small error. Each table case
 * starts a fresh node from the same look, so no case depends on an earlier one. Blinking has tests
 * of its own, because its effect lies in when the node is hidden and in what it shows afterwards.
 */
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "engine/action/BezierBy.h"
#include "engine/action/BezierTo.h"
#include "engine/action/Blink.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseSineInOut.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/FadeTo.h"
#include "engine/action/JumpBy.h"
#include "engine/action/JumpTo.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Repeat.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/platform/Director.h"

using namespace engine;

namespace {

// Every case starts from this look. Its position is chosen so that start + (end - start)
// misses the end points used below in float.
const Look kStart{{100.1f, 13.7f}, 0.8f, 0.8f, 10, 200, true};
const Vec2 kEnd{3.3f, -0.3f};

// The starting look moved to `p`; the other fields stay as they were, so a comparison also catches
// an action that changes something it should not.
Look withPosition(Vec2 p) {
    Look look = kStart;
    look.position = p;
    return look;
}

using ActionsTest = ActionFixture;

// `make` is called only when the case is run, because an action made earlier and held by nobody
// would go when the autorelease pool is drained.
struct EndCase {
    std::string name;
    std::function<Action*()> make;
    int lastFrame;  // the step in which the action ends, counted from 1
    Look end;
};

// Runs the action on a fresh node: it is still running one frame before its last, and is
// gone with the node showing exactly the end look after it.
void expectEndsExactly(Scene* scene, const EndCase& c) {
    SCOPED_TRACE(c.name);
    Node* target = Node::create();
    kStart.applyTo(target);
    scene->addChild(target);
    target->runAction(c.make());
    // Steps all frames but the last; when the action ends in frame 1 there is nothing to step, and
    // the check below sees it before its first frame.
    for (int i = 1; i < c.lastFrame; ++i) {
        Director::getInstance()->mainLoop();
    }
    // A failed ASSERT leaves only this function, so the remaining cases still run.
    ASSERT_EQ(target->getNumberOfRunningActions(), 1u) << "ended early";
    Director::getInstance()->mainLoop();
    EXPECT_EQ(target->getNumberOfRunningActions(), 0u) << "still running";
    // Floats are compared for equality here: an action must land on its end value, not merely near
    // it.
    EXPECT_EQ(Look::of(target), c.end);
    target->removeFromParent();
}

TEST_F(ActionsTest, EveryActionEndsInItsFrameExactlyOnItsValue) {
    Look scaled = kStart;
    scaled.scaleX = scaled.scaleY = 1.6f;
    Look perAxis = kStart;
    perAxis.scaleX = -0.3f;
    perAxis.scaleY = 1.1f;
    Look byFive = kStart;
    // Written as a product and not as 4, so that the expected value carries the rounding of the
    // float multiplication.
    byFive.scaleX = byFive.scaleY = 0.8f * 5;
    Look turned = kStart;
    // Six full turns are kept as 2170 degrees: the rotation is not brought back into 0 to 360.
    turned.rotation = 10 + 2160.0f;
    Look faded = kStart;
    faded.opacity = 100;
    Look opaque = kStart;
    opaque.opacity = 255;
    Look clear = kStart;
    clear.opacity = 0;
    Look spawned = withPosition(kEnd);
    spawned.scaleX = spawned.scaleY = 1.6f;
    spawned.opacity = 0;
    Look nested = kStart;
    nested.scaleX = nested.scaleY = 0.8f * 5;
    // Two quarter turns, added one at a time as the repeated action adds them.
    nested.rotation = 10 + 90.0f + 90.0f;
    Look star = kStart;
    // Scaling by 5 and then by 0.2 comes back to about 0.8, but float rounding may miss it, so
    // both factors are multiplied out in the order in which the actions apply them.
    star.scaleX = star.scaleY = 0.8f * 5 * 0.2f;
    star.opacity = 255;
    Vec2 p = kStart.position;
    Vec2 ten{10, 0};

    // The frame number is the length in seconds times 60, so 0.2 s ends in frame 12. An action
    // without length still takes one frame.
    const std::vector<EndCase> cases = {
        {"move to", [] { return MoveTo::create(0.2f, kEnd); }, 12, withPosition(kEnd)},
        {"move by",
         [] {
             return MoveBy::create(0.5f, {30, -40});
         },
         30, withPosition(p + Vec2(30, -40))},
        {"zero-length move to", [] { return MoveTo::create(0, kEnd); }, 1, withPosition(kEnd)},
        {"negative length counts as zero",
         [] {
             // Treated like length 0: the whole distance is covered in the first frame.
             return MoveBy::create(-1, {5, 5});
         },
         1, withPosition(p + Vec2(5, 5))},
        {"scale to", [] { return ScaleTo::create(0.4f, 1.6f); }, 24, scaled},
        {"scale to per axis", [] { return ScaleTo::create(0.25f, -0.3f, 1.1f); }, 15, perAxis},
        {"scale by", [] { return ScaleBy::create(0.1f, 5); }, 6, byFive},
        {"rotate by", [] { return RotateBy::create(1.0f, 2160); }, 60, turned},
        {"fade to", [] { return FadeTo::create(0.25f, 100); }, 15, faded},
        {"fade in", [] { return FadeIn::create(0.4f); }, 24, opaque},
        {"fade out", [] { return FadeOut::create(0.1f); }, 6, clear},
        {"blink restores visibility", [] { return Blink::create(2.0f, 2); }, 120, kStart},
        {"jump in place", [] { return JumpBy::create(0.4f, Vec2::ZERO, 100, 1); }, 24, kStart},
        {"jump by",
         [] {
             return JumpBy::create(0.5f, {50, -20}, 80, 3);
         },
         30, withPosition(p + Vec2(50, -20))},
        {"jump to", [] { return JumpTo::create(0.3f, kEnd, 40, 2); }, 18, withPosition(kEnd)},
        {"bezier to",
         [] {
             // All three points are places in the parent, with the end point last. The control
             // points lie 200 above the start and the end: 13.7 + 200 and -0.3 + 200.
             return BezierTo::create(1.0f, {{100.1f, 213.7f}, {3.3f, 199.7f}, kEnd});
         },
         60, withPosition(kEnd)},
        {"bezier by",
         [] {
             // Here the points are offsets from where the node starts, so only the last one counts
             // for the end look.
             return BezierBy::create(0.5f, {{0, 200}, {50, 200}, {50, -20}});
         },
         30, withPosition(p + Vec2(50, -20))},
        {"sine ease in-out",
         [] {
             return EaseSineInOut::create(MoveBy::create(1.0f, {0, 40}));
         },
         60, withPosition(p + Vec2(0, 40))},
        {"delay", [] { return DelayTime::create(0.2f); }, 12, kStart},
        {"call", [] { return CallFunc::create(nullptr); }, 1, kStart},
        {"sequence of three moves",
         [ten] {
             // The expected position adds `ten` three times instead of adding 30 once, because
             // each member starts from the rounded result of the one before it.
             return Sequence::create(MoveBy::create(0.1f, ten), MoveBy::create(0.1f, ten),
                                     MoveBy::create(0.1f, ten));
         },
         18, withPosition(p + ten + ten + ten)},
        // Ten tenths add up to a little more than 1 s in float.
        {"sequence of ten moves",
         [ten] {
             std::vector<FiniteTimeAction*> moves;
             // The ten moves must still end together in frame 60, with neither a frame too many
             // nor a distance cut short.
             for (int i = 0; i < 10; ++i)
                 moves.push_back(MoveBy::create(0.1f, ten));
             return Sequence::create(moves);
         },
         60, withPosition(p + ten + ten + ten + ten + ten + ten + ten + ten + ten + ten)},
        {"empty sequence", [] { return Sequence::create(std::vector<FiniteTimeAction*>{}); }, 1,
         kStart},
        {"spawn ends with its longest member",
         [] {
             // The members last 24, 12 and 18 frames. The spawn runs for 24, and the two shorter
             // ones must keep their end values until then.
             return Spawn::create(MoveTo::create(0.4f, kEnd), ScaleTo::create(0.2f, 1.6f),
                                  FadeOut::create(0.3f));
         },
         24, spawned},
        {"repeat restarts a move by from where it is",
         [ten] { return Repeat::create(MoveBy::create(0.1f, ten), 3); }, 18,
         withPosition(p + ten + ten + ten)},
        {"repeat zero times",
         [] {
             // With no rounds to run, the length of the inner move does not count: the action ends
             // in frame 1 and the node stays put.
             return Repeat::create(MoveBy::create(0.5f, {10, 0}), 0);
         },
         1, kStart},
        {"nested composition",
         [] {
             // The spawn lasts as long as its jump, 0.4 s; with two turns of 0.25 s and a delay of
             // 0.15 s that is 1.05 s, or 63 frames.
             return Sequence::create(
                 Spawn::create(ScaleBy::create(0.1f, 5), JumpBy::create(0.4f, Vec2::ZERO, 100, 1)),
                 Repeat::create(RotateBy::create(0.25f, 90), 2), DelayTime::create(0.15f));
         },
         63, nested},
        {"rising star",
         [] {
             // 0.15 s of delay and 0.4 s of spawn make 33 frames. The two scalings fill the spawn
             // exactly, 0.1 + 0.3 s, so they end together with the jump and the fade.
             return Sequence::create(
                 DelayTime::create(0.15f),
                 Spawn::create(
                     Sequence::create(ScaleBy::create(0.1f, 5), ScaleBy::create(0.3f, 0.2f)),
                     JumpBy::create(0.4f, Vec2::ZERO, 100, 1), FadeIn::create(0.4f)));
         },
         33, star},
        {"eased sequence",
         [ten] {
             // The easing bends the time inside but not the total: two moves of 0.2 s still end in
             // frame 24.
             return EaseSineInOut::create(
                 Sequence::create(MoveBy::create(0.2f, ten), MoveBy::create(0.2f, {0, 10})));
         },
         24, withPosition(p + ten + Vec2(0, 10))},
    };
    for (const EndCase& c : cases)
        expectEndsExactly(scene, c);
}

// Like an end case, but the action need not be over when the node is looked at.
struct MidCase {
    std::string name;
    std::function<Action*()> make;
    int frame;  // look after this many frames
    Look expected;
};

TEST_F(ActionsTest, ProgressInBetween) {
    // The eased share of the way after a quarter of the time: (1 - cos(45 degrees)) / 2, about
    // 0.146, so a move by 40 has come about 5.86 units.
    const float sineQuarter = 0.5f * (1 - std::cos(std::numbers::pi_v<float> / 4));
    Vec2 p = kStart.position;
    Vec2 ten{10, 0};
    Look halfScaled = kStart;
    // Halfway from 0.8 to 1.6.
    halfScaled.scaleX = halfScaled.scaleY = 1.2f;
    Look quarterTurn = kStart;
    // A quarter of 2160 degrees is 540, added to the 10 at the start.
    quarterTurn.rotation = 10 + 540.0f;
    Look thirdFaded = kStart;
    thirdFaded.opacity = 167;  // 200 - 100 / 3, rounded
    Look spawnMid = withPosition(p + ten);
    // Seen in frame 18: the move ended in frame 12 and holds its full 10 units, while the scaling
    // is at 18 of 24 frames, so 0.8 + 0.8 * 0.75 = 1.4.
    spawnMid.scaleX = spawnMid.scaleY = 0.8f + 0.8f * 0.75f;
    Look foreverMid = kStart;
    // 90 frames are one and a half rounds, and the second round goes on from where the first one
    // ended.
    foreverMid.rotation = 10 + 360.0f + 180.0f;

    const std::vector<MidCase> cases = {
        {"move to halfway", [] { return MoveTo::create(0.2f, kEnd); }, 6,
         withPosition((p + kEnd) * 0.5f)},
        {"scale to halfway", [] { return ScaleTo::create(0.4f, 1.6f); }, 12, halfScaled},
        {"rotate by a quarter", [] { return RotateBy::create(1.0f, 2160); }, 15, quarterTurn},
        {"fade to a third", [] { return FadeTo::create(0.25f, 100); }, 5, thirdFaded},
        {"jump at its top", [] { return JumpBy::create(0.4f, Vec2::ZERO, 100, 1); }, 12,
         withPosition(p + Vec2(0, 100))},
        {"first of two hops at its top",
         [] {
             // Two hops in 24 frames take 12 each, so frame 6 is the top of the first: the full
             // height of 100, and a quarter of the 40 units across.
             return JumpBy::create(0.4f, {40, 0}, 100, 2);
         },
         6, withPosition(p + Vec2(10, 100))},
        {"bezier at half",
         [] {
             // At half time a cubic curve weighs its two control points by 3/8 each and its end by
             // 1/8: x is 22.5 + 22.5 * 0 + 7.5 = 30, and y is 75 + 75 = 150.
             return BezierBy::create(1.0f, {{0, 200}, {60, 200}, {60, 0}});
         },
         30, withPosition(p + Vec2(30, 150))},
        {"sine ease at a quarter",
         [] {
             return EaseSineInOut::create(MoveBy::create(1.0f, {0, 40}));
         },
         15, withPosition(p + Vec2(0, 40 * sineQuarter))},
        {"sine ease at half",
         [] {
             return EaseSineInOut::create(MoveBy::create(1.0f, {0, 40}));
         },
         30, withPosition(p + Vec2(0, 20))},
        {"sequence in its second member",
         [ten] {
             // Nine frames are one whole move of 6 and half of the next: 10 + 5 units.
             return Sequence::create(MoveBy::create(0.1f, ten), MoveBy::create(0.1f, ten),
                                     MoveBy::create(0.1f, ten));
         },
         9, withPosition(p + Vec2(15, 0))},
        {"repeat in its third round",
         [ten] { return Repeat::create(MoveBy::create(0.1f, ten), 3); }, 15,
         withPosition(p + Vec2(25, 0))},
        {"spawn after its short member",
         [ten] { return Spawn::create(MoveBy::create(0.2f, ten), ScaleTo::create(0.4f, 1.6f)); },
         18, spawnMid},
        {"repeat forever in its second round",
         [] { return RepeatForever::create(RotateBy::create(1.0f, 360)); }, 90, foreverMid},
    };
    for (const MidCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* target = Node::create();
        kStart.applyTo(target);
        scene->addChild(target);
        target->runAction(c.make());
        step(c.frame);
        Look got = Look::of(target);
        // Values on the way come from float progress, so they get a tolerance; opacity and
        // visibility are discrete and must match exactly.
        EXPECT_NEAR(got.position.x, c.expected.position.x, 1e-3);
        EXPECT_NEAR(got.position.y, c.expected.position.y, 1e-3);
        EXPECT_NEAR(got.scaleX, c.expected.scaleX, 1e-4);
        EXPECT_NEAR(got.scaleY, c.expected.scaleY, 1e-4);
        EXPECT_NEAR(got.rotation, c.expected.rotation, 1e-2);
        EXPECT_EQ(got.opacity, c.expected.opacity);
        EXPECT_EQ(got.visible, c.expected.visible);
        target->removeFromParent();
    }
}

// Visibility in the middle of each quarter of a blink action of two blinks over 2 s.
std::vector<bool> quarterVisibility(const Node* target, int startFrame) {
    std::vector<bool> seen;
    // Each blink lasts 60 frames, hidden for 30 and then shown for 30. These are the middles of
    // the four stretches, far from the frames in which the visibility changes.
    for (int mid : {15, 45, 75, 105}) {
        // frameNow() is one more than the frames finished, so the loop stops with exactly
        // startFrame + mid of them done. It only steps forward: a start too far back would give
        // late samples.
        while (ActionFixture::frameNow() <= startFrame + mid)
            Director::getInstance()->mainLoop();
        seen.push_back(target->isVisible());
    }
    return seen;
}

TEST_F(ActionsTest, BlinkHidesThenShowsInEachBlinkAndRestoresTheStartVisibility) {
    // Both start states must give the same pattern while blinking; only the visibility left at the
    // end differs.
    for (bool startVisible : {true, false}) {
        SCOPED_TRACE(startVisible ? "shown at start" : "hidden at start");
        node->setVisible(startVisible);
        int start = frameNow() - 1;
        node->runAction(Blink::create(2.0f, 2));
        EXPECT_EQ(quarterVisibility(node, start), (std::vector<bool>{false, true, false, true}));
        // The helper has stopped 105 frames in, so this steps the 15 that complete the blink's
        // 120.
        step(start + 120 - (frameNow() - 1));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(node->isVisible(), startVisible);
    }
}

TEST_F(ActionsTest, ABlinkRepeatedForEverKeepsBlinkingAndShowsTheNodeWhenStopped) {
    Action* blinking = node->runAction(RepeatForever::create(Blink::create(2.0f, 2)));
    step(120);
    // One full round of 120 frames is over, so this samples the second round. The start can be
    // given as a plain 120 because the fixture's reset starts the frame count anew for the test.
    EXPECT_EQ(quarterVisibility(node, 120), (std::vector<bool>{false, true, false, true}));
    step(60 * 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // 225 frames were done after the samples; 3600 and 30 more make 3855, which is 32 rounds of
    // 120 and 15 frames.
    step(30);  // 15 frames into a round: the middle of a hidden quarter
    EXPECT_FALSE(node->isVisible());
    // Stopped while hidden, so the node is seen again only because stopping the action restores
    // its visibility.
    node->stopAction(blinking);
    EXPECT_TRUE(node->isVisible());
}

}  // namespace
