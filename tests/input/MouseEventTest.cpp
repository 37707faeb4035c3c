/*
 * Checks how handleMouseMove() reaches mouse listeners. Moves go to listeners on nodes from front
 * to back and then to the positive fixed priority, and no claiming is involved. A paused target is
 * skipped, and stopPropagation() ends the walk. Touch listeners hear nothing of a move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTest.h"
#include "engine/input/EventListenerMouse.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Adds a mouse recorder that writes into the fixture's journal.
class MouseEventTest : public InputTest {
  protected:
    // Writes "<name> x,y".
    EventListenerMouse* moveRecorder(const std::string& name) {
        auto* listener = EventListenerMouse::create();
        // The casts drop the fraction, so a location of 30, 40 is written as "30,40" and not with
        // six decimals.
        listener->onMouseMove = [this, name](EventMouse* event) {
            journal.push_back(name + " " +
                              std::to_string(static_cast<int>(event->getLocation().x)) + "," +
                              std::to_string(static_cast<int>(event->getLocation().y)));
        };
        return listener;
    }
};

TEST_F(MouseEventTest, EveryMouseListenerHearsTheMoveFrontNodeFirstAndTouchListenersNothing) {
    dispatcher().addEventListenerWithFixedPriority(moveRecorder("fixed"), 1);
    dispatcher().addEventListenerWithSceneGraphPriority(moveRecorder("back"),
                                                        addNode(scene.get(), "b"));
    dispatcher().addEventListenerWithSceneGraphPriority(moveRecorder("front"),
                                                        addNode(scene.get(), "f"));
    // A recorder that would add its own line to the journal if a move were passed on as a touch.
    recordTouchesOn(scene.get());
    dispatcher().handleMouseMove({30, 40});
    EXPECT_EQ(takeJournal(), (Journal{"front 30,40", "back 30,40", "fixed 30,40"}));
}

TEST_F(MouseEventTest, APausedNodesListenerAndAStoppedMoveGoNoFurther) {
    Node* paused = addNode(scene.get(), "p");
    dispatcher().addEventListenerWithSceneGraphPriority(moveRecorder("back"),
                                                        addNode(scene.get(), "b"));
    dispatcher().addEventListenerWithSceneGraphPriority(moveRecorder("paused"), paused);
    // Pauses the listeners through the dispatcher, without pausing the node.
    dispatcher().pauseEventListenersForTarget(paused);
    dispatcher().handleMouseMove({1, 2});
    EXPECT_EQ(takeJournal(), Journal{"back 1,2"});

    auto* front = moveRecorder("front");
    auto record = front->onMouseMove;
    front->onMouseMove = [record](EventMouse* event) {
        record(event);
        event->stopPropagation();
    };
    // Added last at equal z, so it is in front of "b" and its stop keeps "back" silent.
    dispatcher().addEventListenerWithSceneGraphPriority(front, addNode(scene.get(), "f"));
    dispatcher().handleMouseMove({3, 4});
    EXPECT_EQ(takeJournal(), Journal{"front 3,4"});
}

}  // namespace
