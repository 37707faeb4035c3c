// Listeners and nodes changed from inside a delivery: run these under the sanitizers too.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "InputTest.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Runs `action` before the recorded began of `listener`.
void beforeBegan(EventListenerTouchOneByOne* listener, std::function<void()> action) {
    // Copies the recorder out before the slot is overwritten, so the new handler can still call
    // it. Its return value is passed on, so a listener still claims as it was set up to. Whatever
    // `action` journals comes before the "began" line.
    auto record = listener->onTouchBegan;
    listener->onTouchBegan = [record, action](Touch* t, Event* e) {
        action();
        return record(t, e);
    };
}

TEST_F(InputTest, AListenerAddedDuringDeliveryWaitsForTheNextEvent) {
    auto* late = touchRecorder("late");
    // At z 5 this node lies in front of "early" at z 0, so once the newcomer counts it is heard
    // first, as touch 2 shows.
    Node* front = addNode(scene.get(), "front", 5);
    auto* early = recordTouchesOn(addNode(scene.get(), "early"));
    bool added = false;
    beforeBegan(early, [&] {
        // The handler runs for each touch of the event, but the listener may be added only once.
        if (added) return;
        added = true;
        dispatcher().addEventListenerWithSceneGraphPriority(late, front);
    });

    // Both touches come in one event: the second is not offered to the newcomer either.
    dispatcher().handleTouchesBegin({0, 1}, {{1, 1}, {2, 2}});
    // The newcomer was offered neither touch, so it has claimed none and hears no moves.
    dispatcher().handleTouchesMove({0, 1}, {{3, 3}, {4, 4}});
    EXPECT_EQ(takeJournal(),
              (Journal{"early began 0", "early began 1", "early moved 0", "early moved 1"}));
    touchDown(2);
    EXPECT_EQ(takeJournal(), (Journal{"late began 2", "early began 2"}));
}

TEST_F(InputTest, AListenerThatRemovesItselfDuringBeganHearsNothingMore) {
    auto* self = recordTouchesOn(addNode(scene.get(), "self", 1));
    recordTouchesOn(addNode(scene.get(), "back"));
    // The removal comes before the recorder returns true, so the dispatcher gets a claim from a
    // listener that is already gone and must not keep it. "back" gets the touch as usual, as
    // nothing is swallowed.
    beforeBegan(self, [this, self] { dispatcher().removeEventListener(self); });
    driver->step();  // the dispatcher holds the only reference now
    touchDown(0);
    touchMove(0);
    touchUp(0);
    touchDown(1);
    EXPECT_EQ(takeJournal(), (Journal{"self began 0", "back began 0", "back moved 0",
                                      "back ended 0", "back began 1"}));
}

TEST_F(InputTest, AListenerThatRemovesItselfWhileClaimingHoldsNoClaimWhenBack) {
    Node* node = addNode(scene.get(), "self");
    // Holds the listener through the removal, so the same object can be added again below.
    RefPtr<EventListenerTouchOneByOne> self(recordTouchesOn(node));
    bool once = true;
    beforeBegan(self.get(), [&] {
        // Only the first began removes it; touch 1 must find it still registered.
        if (std::exchange(once, false)) dispatcher().removeEventListener(self.get());
    });
    touchDown(0);
    dispatcher().addEventListenerWithSceneGraphPriority(self.get(), node);
    // Touch 0 was claimed during the removal, so neither its move nor its end may reach the
    // listener now.
    touchMove(0);
    touchUp(0);
    touchDown(1);
    EXPECT_EQ(takeJournal(), (Journal{"self began 0", "self began 1"}));
}

TEST_F(InputTest, ASwallowingListenerThatRemovesItselfStillStopsItsTouch) {
    // It still returns true after removing itself, and that claim must swallow the touch: "back"
    // hears nothing.
    auto* self = recordTouchesOn(addNode(scene.get(), "self", 1), true, /*swallows=*/true);
    recordTouchesOn(addNode(scene.get(), "back"));
    beforeBegan(self, [this, self] { dispatcher().removeEventListener(self); });
    touchDown(0);
    EXPECT_EQ(takeJournal(), Journal{"self began 0"});
}

TEST_F(InputTest, AListenerRemovedByAnotherDuringBeganIsSkipped) {
    // At equal z the node added last is in front, so the touch meets "front", "victim" and "last"
    // in that order, and the removal hits a listener whose turn is still to come.
    recordTouchesOn(addNode(scene.get(), "last"));
    auto* victim = recordTouchesOn(addNode(scene.get(), "victim"));
    auto* front = recordTouchesOn(addNode(scene.get(), "front"));
    beforeBegan(front, [this, victim] { dispatcher().removeEventListener(victim); });
    driver->step();  // the dispatcher holds the only reference to the victim
    touchDown(0);
    EXPECT_EQ(takeJournal(), (Journal{"front began 0", "last began 0"}));
}

TEST_F(InputTest, AClaimerRemovedByAnotherDuringAMoveIsSkipped) {
    recordTouchesOn(addNode(scene.get(), "last"));
    auto* victim = recordTouchesOn(addNode(scene.get(), "victim"));
    auto* front = recordTouchesOn(addNode(scene.get(), "front"));
    // Replaces the recorder's handler instead of wrapping it, so the journal line has no touch id.
    front->onTouchMoved = [this, victim](Touch*, Event*) {
        journal.push_back("front moved");
        dispatcher().removeEventListener(victim);
    };
    touchDown(0);
    // "victim" has claimed touch 0 by now, yet it must miss this move and the end, while "last"
    // behind it still hears both.
    touchMove(0);
    touchUp(0);
    EXPECT_EQ(takeJournal(),
              (Journal{"front began 0", "victim began 0", "last began 0", "front moved",
                       "last moved 0", "front ended 0", "last ended 0"}));
}

TEST_F(InputTest, RemovingEverythingDuringDeliveryStopsItThere) {
    // A listener of another kind and with a fixed priority, to show that the removal clears more
    // than touch listeners.
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](EventKeyboard::KeyCode, Event*) { journal.push_back("key"); };
    dispatcher().addEventListenerWithFixedPriority(keys, 1);
    recordTouchesOn(addNode(scene.get(), "back"));
    auto* front = recordTouchesOn(addNode(scene.get(), "front"));
    beforeBegan(front, [this] { dispatcher().removeAllEventListeners(); });
    driver->step();  // the dispatcher holds the only references

    // Two touches in one event: "front" removes everything at the first, so the second is offered
    // to nobody. Its own "began 0" is still journaled, as the wrapper calls the recorder after the
    // action.
    dispatcher().handleTouchesBegin({0, 1}, {{1, 1}, {2, 2}});
    touchMove(0);
    touchUp(1);
    dispatcher().handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_EQ(takeJournal(), Journal{"front began 0"});
}

TEST_F(InputTest, AClaimerRemovedMidTouchHearsNoMoreOfItEvenWhenAddedBack) {
    Node* node = addNode(scene.get(), "n");
    auto* listener = recordTouchesOn(node);
    touchDown(0);
    // Here the change falls between two events, and the claim on touch 0 must still not survive
    // it.
    dispatcher().removeEventListener(listener);
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    touchMove(0);
    touchUp(0);
    // A new touch shows that the listener is registered again and only the old claim is lost.
    touchDown(1);
    EXPECT_EQ(takeJournal(), (Journal{"n began 0", "n began 1"}));
}

TEST_F(InputTest, AListenerRemovedAndAddedBackDuringDeliveryWaitsForTheNextEvent) {
    Node* backNode = addNode(scene.get(), "back");
    auto* back = recordTouchesOn(backNode);
    auto* front = recordTouchesOn(addNode(scene.get(), "front"));
    bool once = true;
    beforeBegan(front, [&] {
        // Removes and adds back at touch 0 only, so touch 1 runs with a settled list.
        if (!std::exchange(once, false)) return;
        // "back" was registered when the delivery began, but being added back makes it a newcomer
        // that misses touch 0.
        dispatcher().removeEventListener(back);
        dispatcher().addEventListenerWithSceneGraphPriority(back, backNode);
    });
    touchDown(0);
    touchDown(1);
    EXPECT_EQ(takeJournal(), (Journal{"front began 0", "front began 1", "back began 1"}));
}

TEST_F(InputTest, ANodeThatRemovesItselfFromItsOwnHandlerIsSafe) {
    Node* self = addNode(scene.get(), "self", 1);
    auto* listener = recordTouchesOn(self);
    recordTouchesOn(addNode(scene.get(), "back"));
    beforeBegan(listener, [this, self] {
        self->removeFromParent();
        journal.push_back(self->getName() + " left");  // the node must still be there
    });
    driver->step();  // the scene holds the only reference to the node
    touchDown(0);
    // "self" claimed touch 0 but has left the scene, so only "back" hears the end.
    touchUp(0);
    touchDown(1);
    EXPECT_EQ(takeJournal(), (Journal{"self left", "self began 0", "back began 0", "back ended 0",
                                      "back began 1"}));
    EXPECT_EQ(scene->getChildByName("self"), nullptr);
}

TEST_F(InputTest, ANodeThatLeavesOrEntersDuringDeliveryIsSkippedThisTime) {
    // Both nodes need a holder here: one loses its parent during the delivery, the other starts
    // without one.
    RefPtr<Node> leaving(addNode(scene.get(), "leaving"));
    RefPtr<Node> entering(addNode(nullptr, "entering"));
    recordTouchesOn(leaving.get());
    // Its node is outside the scene, so the listener is registered but hears nothing until the
    // node enters.
    recordTouchesOn(entering.get());
    auto* front = recordTouchesOn(addNode(scene.get(), "front", 1));
    // Runs again for touch 1, when the parent checks find both changes made and do nothing.
    beforeBegan(front, [&] {
        if (leaving->getParent()) leaving->removeFromParent();
        if (!entering->getParent()) scene->addChild(entering.get(), 2);
    });
    touchDown(0);
    touchDown(1);
    // "entering" at z 2 misses touch 0 but comes before "front" at z 1 for touch 1; "leaving" is
    // heard for neither.
    EXPECT_EQ(takeJournal(), (Journal{"front began 0", "entering began 1", "front began 1"}));
}

TEST_F(InputTest, AHandlerMayDispatchAnotherEvent) {
    auto* custom =
        EventListenerCustom::create("inner", [this](EventCustom*) { journal.push_back("inner"); });
    dispatcher().addEventListenerWithSceneGraphPriority(custom, addNode(scene.get(), "c"));
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](EventKeyboard::KeyCode, Event*) {
        journal.push_back("key");
        // Starts a second delivery while the key's own is still running; it must be complete by
        // the time `handleKey` returns.
        dispatcher().dispatchCustomEvent("inner");
    };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, addNode(scene.get(), "k"));
    dispatcher().handleKey(EventKeyboard::KeyCode::KEY_ENTER, true);
    EXPECT_EQ(takeJournal(), (Journal{"key", "inner"}));
}

}  // namespace
