/*
 * Checks who keeps a node and its actions alive, and what becomes of actions that are stopped,
 * paused, removed or reset while others are stepping. The tests step whole frames of 1/60 s, so
 * 0.1 s is 6 frames, and look at the node just before and just after the frame that matters.
 * WatchedNode flags show the moment of destruction. Several tests step on after a node has gone,
 * so that a leftover action would still get its chance to touch it.
 */
#include <vector>

#include "ActionFixture.h"
#include "engine/action/ActionManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"

using namespace engine;

namespace {

using ActionLifetimeTest = ActionFixture;

TEST_F(ActionLifetimeTest, RemoveSelfTakesTheNodeAndItsChildrenOutAndStopsTheRest) {
    bool destroyed = false, childDestroyed = false;
    bool ranAfterRemoval = false;
    WatchedNode* coin = WatchedNode::create(&destroyed);
    WatchedNode* sparkle = WatchedNode::create(&childDestroyed);
    coin->addChild(sparkle);
    scene->addChild(coin);
    // Endless actions on parent and child: unless the removal stops them too, they go on holding
    // their nodes and the flags stay false.
    sparkle->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    coin->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    coin->runAction(Sequence::create(MoveBy::create(0.1f, {0, 40}), RemoveSelf::create(),
                                     CallFunc::create([&] { ranAfterRemoval = true; })));
    // The move takes 0.1 s, or 6 frames, so after 5 the coin is still in the scene; the removal
    // comes in the same frame in which the move ends.
    step(5);
    EXPECT_EQ(coin->getParent(), scene);
    step(1);
    // Only the scene and the running actions held the two nodes.
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(childDestroyed);
    EXPECT_FALSE(ranAfterRemoval) << "removal with cleanup stops the rest of the sequence";
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    step(3);
}

// The callback gives up both the scene's and the test's reference while the node's own sequence is
// still stepping, so the running action must keep the node alive until that step is over.
TEST_F(ActionLifetimeTest, ACallbackRemovesItsOwnNodeAndDropsTheLastReference) {
    struct Case {
        bool cleanup;
        bool restRuns;  // whether the call after the removal still runs
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.cleanup ? "with cleanup" : "without cleanup");
        bool destroyed = false;
        int restCalls = 0;
        // Holds a reference of the test's own, which the callback drops.
        RefPtr<WatchedNode> holder(WatchedNode::create(&destroyed));
        WatchedNode* ball = holder.get();
        scene->addChild(ball);
        ball->runAction(Sequence::create(
            DelayTime::create(0.1f), CallFunc::create([&, ball] {
                ball->removeFromParentAndCleanup(c.cleanup);
                holder.reset();
            }),
            CallFunc::create([&, ball] { restCalls += ball->getParent() == nullptr ? 1 : 100; })));
        step(6);
        EXPECT_TRUE(destroyed) << "nothing holds the node once its last action is over";
        EXPECT_EQ(restCalls, c.restRuns ? 1 : 0);
        step(2);
    }
}

TEST_F(ActionLifetimeTest, AnActionStoppedByAnotherActionsCallbackInTheSameFrame) {
    struct Case {
        const char* name;
        bool stoppedRunsFirst;  // whether it was run (and so steps) before the stopping call
        float expectedX;
    };
    for (Case c :
         {Case{"stopped before its step", false, 0}, Case{"stopped after its step", true, 1}}) {
        SCOPED_TRACE(c.name);
        Node* mover = Node::create();
        scene->addChild(mover);
        // Ten units in 1/6 s, which is 10 frames: one step moves the node by 1, the expected x
        // when the move steps before it is stopped.
        Action* move = MoveBy::create(1.0f / 6, {10, 0});
        auto* stopper = CallFunc::create([mover, move] { mover->stopAction(move); });
        if (c.stoppedRunsFirst) mover->runAction(move);
        // The stopper belongs to another node and calls in its first step. Whichever action was
        // run first steps first, so this order decides whether the move gets its one step.
        node->runAction(stopper);
        if (!c.stoppedRunsFirst) mover->runAction(move);
        step(1);
        EXPECT_NEAR(mover->getPositionX(), c.expectedX, 1e-4);
        EXPECT_EQ(mover->getNumberOfRunningActions(), 0u);
        step(10);
        EXPECT_NEAR(mover->getPositionX(), c.expectedX, 1e-4);
        mover->removeFromParent();
    }
}

TEST_F(ActionLifetimeTest, ACallbackThatStopsAllActionsOfItsNodeEndsItsOwnSequenceToo) {
    int panels = 0;
    node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    // 1.5 s is 90 frames, so the callback runs in the last frame of the first step() below. The
    // move by 999 after it must never start, or the final position would show it.
    node->runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([&] {
                                         node->stopAllActions();
                                         ++panels;
                                         node->runAction(MoveBy::create(0.5f, {0, 30}));
                                     }),
                                     MoveBy::create(0.1f, {999, 0})));
    step(90);
    EXPECT_EQ(panels, 1);
    float rotationAtStop = node->getRotation();
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "only the move started by the callback";
    step(30);
    EXPECT_EQ(node->getPosition(), Vec2(0, 30));
    EXPECT_EQ(node->getRotation(), rotationAtStop);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifetimeTest, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
    // The reference keeps the node while it has no parent.
    RefPtr<Node> outside(Node::create());
    outside->runAction(MoveBy::create(0.1f, {10, 0}));
    step(10);
    EXPECT_EQ(outside->getPosition(), Vec2::ZERO);
    EXPECT_EQ(outside->getNumberOfRunningActions(), 1u);

    node->addChild(outside.get());
    step(5);
    EXPECT_LT(outside->getPositionX(), 10);
    step(1);
    EXPECT_EQ(outside->getPosition(), Vec2(10, 0));

    // Taken out without cleanup, it holds still and goes on where it was when it is back.
    outside->runAction(MoveBy::create(0.2f, {0, 12}));
    // 6 of the move's 12 frames, so half of the 12 units; the other 6 frames are left for when the
    // node is back.
    step(6);
    outside->removeFromParentAndCleanup(false);
    float y = outside->getPositionY();
    EXPECT_NEAR(y, 6, 1e-3);
    step(20);
    EXPECT_EQ(outside->getPositionY(), y);
    scene->addChild(outside.get());
    step(6);
    EXPECT_EQ(outside->getPosition(), Vec2(10, 12));
}

TEST_F(ActionLifetimeTest, APausedNodeStaysPausedWhenItIsGivenAnotherAction) {
    node->runAction(MoveBy::create(0.1f, {10, 0}));
    node->pause();
    // The second action is added during the pause and must not wake the node; after resume() both
    // actions still need their full 6 frames.
    node->runAction(RotateBy::create(0.1f, 90));
    step(10);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    EXPECT_EQ(node->getRotation(), 0);
    node->resume();
    step(6);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_EQ(node->getRotation(), 90);
}

TEST_F(ActionLifetimeTest, TagsFindAndStopOneAction) {
    Action* left = MoveBy::create(0.1f, {-10, 0});
    Action* spin = RotateBy::create(0.1f, 90);
    left->setTag(7);
    spin->setTag(8);
    node->runAction(left);
    node->runAction(spin);
    EXPECT_EQ(node->getActionByTag(7), left);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    // Stopped before the first frame, so the move leaves no trace in the position, while the other
    // action runs to its end.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    step(6);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    EXPECT_EQ(node->getRotation(), 90);
}

TEST_F(ActionLifetimeTest, AResetInTheMiddleOfActionsReleasesTheirNodes) {
    bool destroyed = false;
    WatchedNode* mark = WatchedNode::create(&destroyed);
    scene->addChild(mark);
    mark->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    step(3);
    mark->removeFromParentAndCleanup(false);  // now only its action holds it
    EXPECT_FALSE(destroyed);
    // The reset has to let go of the actions as well as the scene, since the action is the node's
    // last holder.
    Director::getInstance()->reset();
    EXPECT_TRUE(destroyed);
}

}  // namespace
