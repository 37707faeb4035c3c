/*
 * Checks the life of a touch from down to end or cancel. A listener decides in onTouchBegan
 * whether it claims the touch, and only claimers hear the later moves, end or cancel. A swallowing
 * listener that claims hides the touch from those behind it. The tests drive the fixture's touch
 * helpers or the handleTouches calls with several ids, then compare the journal. Claims are kept
 * per touch and end with it, also when the node has left the scene meanwhile.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTest.h"
#include "engine/platform/Director.h"
#include "engine/scene/Transition.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

TEST_F(InputTest, MovesAndEndsGoOnlyToTheListenersThatClaimed) {
    recordTouchesOn(addNode(scene.get(), "back"));
    recordTouchesOn(addNode(scene.get(), "middle"));
    // In front, so it is asked first; its refusal costs it the moves and the end but leaves the
    // others untouched.
    recordTouchesOn(addNode(scene.get(), "front"), /*claims=*/false);

    touchDown(0);
    touchMove(0);
    touchUp(0);
    EXPECT_EQ(takeJournal(),
              (Journal{"front began 0", "middle began 0", "back began 0", "middle moved 0",
                       "back moved 0", "middle ended 0", "back ended 0"}));
}

TEST_F(InputTest, ASwallowingListenerThatRefusesLetsTheTouchPass) {
    recordTouchesOn(addNode(scene.get(), "back"));
    // Swallowing counts only together with a claim, so "back" is still asked.
    recordTouchesOn(addNode(scene.get(), "front"), /*claims=*/false, /*swallows=*/true);
    touchDown(0);
    touchUp(0);
    EXPECT_EQ(takeJournal(), (Journal{"front began 0", "back began 0", "back ended 0"}));
}

TEST_F(InputTest, EveryClaimerHearsTheEndEvenWhenTheFrontOneStartsSwallowing) {
    recordTouchesOn(addNode(scene.get(), "back"));
    auto* front = recordTouchesOn(addNode(scene.get(), "front"));
    touchDown(0);
    // Switched on after both have claimed. Swallowing decides who may claim at the down, and does
    // not take the end away from an existing claimer.
    front->setSwallowTouches(true);
    touchUp(0);
    EXPECT_EQ(takeJournal(),
              (Journal{"front began 0", "back began 0", "front ended 0", "back ended 0"}));
}

// The order is negative priorities ascending, then nodes front to back, then zero and above
// ascending. Here that gives -5, -1, -1, the two nodes, 0, 1, 2, whatever the order of
// registration.
TEST_F(InputTest, FixedPrioritiesGoAroundTheNodesLowestFirst) {
    auto addFixed = [this](const std::string& name, int priority) {
        dispatcher().addEventListenerWithFixedPriority(touchRecorder(name), priority);
    };
    addFixed("plus2", 2);
    addFixed("minus1", -1);
    recordTouchesOn(addNode(scene.get(), "nodeBack"));
    addFixed("zero", 0);
    addFixed("plus1", 1);
    addFixed("minus5", -5);
    recordTouchesOn(addNode(scene.get(), "nodeFront"));
    // Same priority as "minus1"; equals keep their order of registration.
    addFixed("minus1Later", -1);

    touchDown(0);
    EXPECT_EQ(takeJournal(), (Journal{"minus5 began 0", "minus1 began 0", "minus1Later began 0",
                                      "nodeFront began 0", "nodeBack began 0", "zero began 0",
                                      "plus1 began 0", "plus2 began 0"}));
}

TEST_F(InputTest, EachOfSeveralTouchesIsClaimedOnItsOwn) {
    // The front listener takes only the left half of the screen.
    auto* left = touchRecorder("left", true, /*swallows=*/true);
    auto claimsAll = left->onTouchBegan;
    left->onTouchBegan = [claimsAll](Touch* touch, Event* event) {
        // The recorder runs first, so "left began 1" is written even though the touch at x 600 is
        // then refused.
        return claimsAll(touch, event) && touch->getLocation().x < 360;
    };
    recordTouchesOn(addNode(scene.get(), "all"));
    dispatcher().addEventListenerWithSceneGraphPriority(left, addNode(scene.get(), "left"));

    // Touch 0 goes to its listeners before touch 1 is looked at. At x 100 "left" claims and
    // swallows it; at x 600 "left" refuses, so "all" gets touch 1.
    dispatcher().handleTouchesBegin({0, 1}, {{100, 100}, {600, 100}});
    EXPECT_EQ(takeJournal(), (Journal{"left began 0", "left began 1", "all began 1"}));
    // The ids are given in the other order, and the moves are delivered in the order of the
    // report.
    dispatcher().handleTouchesMove({1, 0}, {{610, 100}, {110, 100}});
    EXPECT_EQ(takeJournal(), (Journal{"all moved 1", "left moved 0"}));
    touchUp(1);
    touchMove(0);
    touchUp(0);
    EXPECT_EQ(takeJournal(), (Journal{"all ended 1", "left moved 0", "left ended 0"}));
}

TEST_F(InputTest, TouchKeepsItsStartPreviousAndCurrentLocation) {
    std::vector<Vec2> seen;  // location, previous, start, delta at each phase
    auto* listener = EventListenerTouchOneByOne::create();
    // Appends four values at each phase, so the expected list reads in groups of four.
    auto note = [&seen](Touch* t, Event*) {
        seen.insert(seen.end(), {t->getLocation(), t->getPreviousLocation(), t->getStartLocation(),
                                 t->getDelta()});
    };
    // onTouchBegan must return a bool, so it wraps the note; returning true claims the touch and
    // brings the moves and the end.
    listener->onTouchBegan = [note](Touch* t, Event* e) {
        note(t, e);
        return true;
    };
    listener->onTouchMoved = note;
    listener->onTouchEnded = note;
    dispatcher().addEventListenerWithFixedPriority(listener, 1);

    touchDown(3, {10, 20});
    touchMove(3, {15, 30});
    touchMove(3, {20, 50});
    // The up has a new location and counts as a last step: 25,55 minus the previous 20,50 gives
    // the delta 5,5. The start stays at 10,20 throughout.
    touchUp(3, {25, 55});
    EXPECT_EQ(seen, (std::vector<Vec2>{{10, 20},
                                       {10, 20},
                                       {10, 20},
                                       {0, 0},  // began
                                       {15, 30},
                                       {10, 20},
                                       {10, 20},
                                       {5, 10},
                                       {20, 50},
                                       {15, 30},
                                       {10, 20},
                                       {5, 20},
                                       {25, 55},
                                       {20, 50},
                                       {10, 20},
                                       {5, 5}}));
}

TEST_F(InputTest, ADownOnAnIdAlreadyDownCancelsTheLostTouchFirst) {
    std::vector<Vec2> starts;
    auto* listener = recordTouchesOn(addNode(scene.get(), "n"));
    auto record = listener->onTouchBegan;
    listener->onTouchBegan = [&starts, record](Touch* t, Event* e) {
        starts.push_back(t->getStartLocation());
        return record(t, e);
    };
    touchDown(0, {1, 1});
    // No up came for the first touch. Its claimer hears a cancel before the new touch begins, so
    // began and ended or cancelled stay paired.
    touchDown(0, {2, 2});
    touchUp(0);
    EXPECT_EQ(takeJournal(), (Journal{"n began 0", "n cancelled 0", "n began 0", "n ended 0"}));
    // The second touch starts at 2,2 and inherits nothing from the lost one.
    EXPECT_EQ(starts, (std::vector<Vec2>{{1, 1}, {2, 2}}));
}

TEST_F(InputTest, OnlyTouchesThatAreDownMoveOrEnd) {
    recordTouchesOn(addNode(scene.get(), "n"));
    // Id 4 never came down, so neither its move nor its up has a touch to go to.
    touchMove(4);
    touchUp(4);
    touchDown(0);
    touchUp(0);
    // Ended: the id is free, and its late moves and ends reach nobody.
    touchMove(0);
    touchUp(0);
    dispatcher().handleTouchesCancel({0}, {{1, 1}});
    EXPECT_EQ(takeJournal(), (Journal{"n began 0", "n ended 0"}));
}

TEST_F(InputTest, AnIdRepeatedInOneReportCountsOnce) {
    recordTouchesOn(addNode(scene.get(), "n"));
    // Each report names id 0 twice. The repeat in the begin must not look like a second down,
    // which would write a cancel.
    dispatcher().handleTouchesBegin({0, 0}, {{1, 1}, {2, 2}});
    dispatcher().handleTouchesMove({0, 0}, {{3, 3}, {4, 4}});
    dispatcher().handleTouchesEnd({0, 0}, {{5, 5}, {6, 6}});
    EXPECT_EQ(takeJournal(), (Journal{"n began 0", "n moved 0", "n ended 0"}));
}

TEST_F(InputTest, CancelGoesToTheClaimersOnly) {
    recordTouchesOn(addNode(scene.get(), "claims"));
    // Asked first as the front node, but it refused, so the cancel passes it by.
    recordTouchesOn(addNode(scene.get(), "refuses"), false);
    touchDown(0);
    dispatcher().handleTouchesCancel({0}, {{5, 5}});
    // The cancel ended the touch, so this move finds no claimer.
    touchMove(0);
    EXPECT_EQ(takeJournal(), (Journal{"refuses began 0", "claims began 0", "claims cancelled 0"}));
}

TEST_F(InputTest, ListenerOnANodeHearsOnlyWhileItsNodeRunsUnpaused) {
    // The RefPtr holds the node while it is outside the scene, here at first and again after
    // removeFromParent().
    RefPtr<Node> node(addNode(nullptr, "n"));
    recordTouchesOn(node.get());
    // Each tap uses its own id, so the number in the journal tells which of them was heard.
    auto tap = [this](int id) {
        touchDown(id);
        touchUp(id);
    };
    tap(0);  // not in any scene yet
    EXPECT_EQ(takeJournal(), Journal{});

    scene->addChild(node.get());
    tap(1);
    EXPECT_EQ(takeJournal(), (Journal{"n began 1", "n ended 1"}));

    node->pause();
    tap(2);
    // Tap 2 is lost and not kept for later: after the resume only tap 3 is heard.
    node->resume();
    tap(3);
    EXPECT_EQ(takeJournal(), (Journal{"n began 3", "n ended 3"}));

    node->removeFromParent();
    tap(4);
    scene->addChild(node.get());
    tap(5);
    EXPECT_EQ(takeJournal(), (Journal{"n began 5", "n ended 5"}));
}

TEST_F(InputTest, ListenerOnANodeThatIsPausedBeforeItIsAddedStaysPaused) {
    Node* node = addNode(scene.get(), "n");
    // Paused before the listener exists, so the registration itself has to take the node's state
    // into account.
    node->pause();
    recordTouchesOn(node);
    touchDown(0);
    EXPECT_EQ(takeJournal(), Journal{});
}

TEST_F(InputTest, AClaimedTouchEndingWhileItsNodeIsAwayIsForgotten) {
    RefPtr<Node> node(addNode(scene.get(), "n"));
    auto* listener = recordTouchesOn(node.get());
    // Holds the first touch beyond its end, so that hasClaimed() can be asked about it afterwards.
    RefPtr<Touch> first;
    auto record = listener->onTouchBegan;
    listener->onTouchBegan = [&first, record](Touch* t, Event* e) {
        if (!first) first = t;
        return record(t, e);
    };
    touchDown(0);
    node->removeFromParent();
    // The node is out of the scene and hears no end, yet the claim must go, or the listener would
    // hold on to a finished touch.
    touchUp(0);
    EXPECT_FALSE(listener->hasClaimed(first.get()));
    scene->addChild(node.get());
    touchDown(0);
    touchUp(0);
    // The first touch has no "ended" line, and the second begins without a "cancelled" one.
    EXPECT_EQ(takeJournal(), (Journal{"n began 0", "n began 0", "n ended 0"}));
}

TEST_F(InputTest, StopPropagationEndsTheWholeTouchEvent) {
    recordTouchesOn(addNode(scene.get(), "back"));
    // It refuses the touch, so without the stop "back" would be asked next.
    auto* front = touchRecorder("front", false);
    auto record = front->onTouchBegan;
    front->onTouchBegan = [record](Touch* t, Event* e) {
        e->stopPropagation();
        return record(t, e);
    };
    dispatcher().addEventListenerWithSceneGraphPriority(front, addNode(scene.get(), "front"));
    // The stop also covers touch 1 of the same report, which nobody hears of.
    dispatcher().handleTouchesBegin({0, 1}, {{1, 1}, {2, 2}});
    EXPECT_EQ(takeJournal(), Journal{"front began 0"});
}

TEST_F(InputTest, CurrentTargetIsTheListenersNodeDuringItsCall) {
    Node* node = addNode(scene.get(), "n");
    std::vector<Node*> targets;
    auto target = [&targets](Touch*, Event* e) {
        targets.push_back(e->getCurrentTarget());
        // Refusing leaves the touch free to reach the second listener.
        return false;
    };
    auto* onNode = EventListenerTouchOneByOne::create();
    onNode->onTouchBegan = target;
    auto* fixed = EventListenerTouchOneByOne::create();
    fixed->onTouchBegan = target;
    dispatcher().addEventListenerWithSceneGraphPriority(onNode, node);
    dispatcher().addEventListenerWithFixedPriority(fixed, 1);
    touchDown(0);
    // A listener with a fixed priority has no node, so its current target is null.
    EXPECT_EQ(targets, (std::vector<Node*>{node, nullptr}));
}

TEST_F(InputTest, NothingIsDeliveredWhileATransitionRuns) {
    Director* director = Director::getInstance();
    recordTouchesOn(addNode(scene.get(), "old"));
    touchDown(9);  // claimed before the transition, released during it
    EXPECT_EQ(takeJournal(), Journal{"old began 9"});
    Scene* next = Scene::create();
    recordTouchesOn(addNode(next, "n"));
    director->replaceScene(TransitionFade::create(0.2f, next));
    // The replacement takes effect in a step; the check below makes sure that the transition is
    // really running.
    driver->step();
    ASSERT_TRUE(director->isInTransition());
    touchDown(0);
    touchUp(0);
    // "old" claimed touch 9, but its end falls into the transition and is not delivered either.
    touchUp(9);
    touchDown(1);
    // The limit of 60 frames turns a transition that never finishes into a failed test instead of
    // an endless loop.
    for (int frame = 0; frame < 60 && director->isInTransition(); ++frame)
        driver->step();
    ASSERT_FALSE(director->isInTransition());
    EXPECT_EQ(takeJournal(), Journal{});

    touchUp(1);  // came down during the transition: not a touch at all
    touchDown(2);
    EXPECT_EQ(takeJournal(), Journal{"n began 2"});
}

}  // namespace
