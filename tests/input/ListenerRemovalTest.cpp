/*
 * Checks every way a listener leaves the dispatcher, and the registrations it refuses. Listeners
 * are removed all at once, by target node, or through the destruction of their node. The tests
 * look at the journal for silence and at the listener itself, which must be unregistered and have
 * no node. A removed listener can be registered again, even in another way than before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTest.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

TEST_F(InputTest, RemovingAllListenersSilencesTouchesKeysAndCustomEvents) {
    auto* touches = recordTouchesOn(addNode(scene.get(), "t"));
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](EventKeyboard::KeyCode, Event*) { journal.push_back("key"); };
    // One listener of each kind is registered, on nodes and with a fixed priority, so removal has
    // to reach all of them.
    dispatcher().addEventListenerWithSceneGraphPriority(keys, scene.get());
    auto* custom = EventListenerCustom::create(
        "event_renderer_recreated", [this](EventCustom*) { journal.push_back("custom"); });
    dispatcher().addEventListenerWithFixedPriority(custom, 1);

    dispatcher().removeAllEventListeners();
    touchDown(0);
    dispatcher().handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
    dispatcher().dispatchCustomEvent("event_renderer_recreated");
    EXPECT_EQ(takeJournal(), Journal{});
    for (EventListener* listener :
         {static_cast<EventListener*>(touches), static_cast<EventListener*>(keys),
          static_cast<EventListener*>(custom)}) {
        EXPECT_FALSE(listener->isRegistered());
        EXPECT_EQ(listener->getAssociatedNode(), nullptr);
    }

    // Unregistered listeners may come back.
    dispatcher().addEventListenerWithFixedPriority(keys, 1);
    // The keyboard listener was on the scene before and now has a fixed priority; the old
    // registration must not get in the way.
    dispatcher().handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_EQ(takeJournal(), Journal{"key"});
}

TEST_F(InputTest, RemovingATargetsListenersLeavesTheOthers) {
    Node* gone = addNode(scene.get(), "gone");
    // Two listeners on one node, so removal may not stop at the first match.
    recordTouchesOn(gone);
    recordTouchesOn(gone);
    recordTouchesOn(addNode(scene.get(), "kept"));
    dispatcher().removeEventListenersForTarget(gone);
    touchDown(0);
    EXPECT_EQ(takeJournal(), Journal{"kept began 0"});
}

TEST_F(InputTest, ADestroyedNodeTakesItsListenersAlong) {
    // Held outside the block so that the listener outlives its node and can still be asked about
    // it.
    RefPtr<EventListenerTouchOneByOne> listener;
    {
        RefPtr<Node> node(addNode(scene.get(), "n"));
        listener = recordTouchesOn(node.get());
        // Gives up the parent's reference. With the pool drained as well, the local RefPtr is the
        // last holder, and the node dies at the closing brace.
        node->removeFromParent();
        driver->step();  // drains the autorelease pool
    }
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(listener->getAssociatedNode(), nullptr);
}

TEST_F(InputTest, ARegisteredListenerOrANullNodeIsRefused) {
    Node* node = addNode(scene.get(), "n");
    auto* listener = recordTouchesOn(node);
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher().addEventListenerWithFixedPriority(listener, -1);
    // Had the fixed priority been accepted, the listener would no longer belong to the node.
    EXPECT_EQ(listener->getAssociatedNode(), node);
    dispatcher().addEventListenerWithSceneGraphPriority(touchRecorder("orphan"), nullptr);
    dispatcher().addEventListenerWithSceneGraphPriority(nullptr, node);
    touchDown(0);
    // A single line shows both that the listener was not registered twice and that the orphan was
    // not registered.
    EXPECT_EQ(takeJournal(), Journal{"n began 0"});
}

}  // namespace
