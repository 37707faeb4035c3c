/*
 * Checks how key events travel from handleKey() to keyboard listeners. Each test registers
 * recorders built by keyRecorder(), sends a key and compares the lines they left in the journal.
 * Listeners on nodes are asked front to back, then the one with a positive fixed priority.
 * takeJournal() empties the journal, so a second comparison in a test sees only what came after
 * the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTest.h"
#include "engine/input/EventListenerKeyboard.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;
using KeyCode = EventKeyboard::KeyCode;

// Adds a keyboard recorder to the fixture; its lines go into the same journal that touch recorders
// use.
class KeyEventTest : public InputTest {
  protected:
    // Writes "<name> pressed|released <code number>".
    EventListenerKeyboard* keyRecorder(const std::string& name) {
        auto* listener = EventListenerKeyboard::create();
        // The name is captured by value because the callback runs long after the parameter is
        // gone.
        listener->onKeyPressed = [this, name](KeyCode code, Event*) {
            journal.push_back(name + " pressed " + std::to_string(static_cast<int>(code)));
        };
        listener->onKeyReleased = [this, name](KeyCode code, Event*) {
            journal.push_back(name + " released " + std::to_string(static_cast<int>(code)));
        };
        return listener;
    }
};

TEST_F(KeyEventTest, KeysArriveWithTheirNumbersAndDirection) {
    // Sitting on the running scene itself is enough to be heard; no extra node is needed.
    dispatcher().addEventListenerWithSceneGraphPriority(keyRecorder("k"), scene.get());
    struct Case {
        KeyCode code;
        bool pressed;
        const char* expected;
    };
    // The game compares these numbers: 6 is the back key (the desktop's Escape).
    const Case cases[] = {
        {KeyCode::KEY_BACK, false, "k released 6"},      {KeyCode::KEY_BACK, true, "k pressed 6"},
        {KeyCode::KEY_BACKSPACE, false, "k released 7"}, {KeyCode::KEY_ENTER, true, "k pressed 10"},
        {KeyCode::KEY_NONE, false, "k released 0"},
    };
    for (const Case& c : cases) {
        dispatcher().handleKey(c.code, c.pressed);
        EXPECT_EQ(takeJournal(), Journal{c.expected});
    }
}

TEST_F(KeyEventTest, EveryKeyListenerHearsTheKeyFrontNodeFirst) {
    // Registered first but heard last: priority 1 comes after the listeners on nodes.
    dispatcher().addEventListenerWithFixedPriority(keyRecorder("fixed"), 1);
    dispatcher().addEventListenerWithSceneGraphPriority(keyRecorder("back"),
                                                        addNode(scene.get(), "b"));
    dispatcher().addEventListenerWithSceneGraphPriority(keyRecorder("front"),
                                                        addNode(scene.get(), "f"));
    dispatcher().handleKey(KeyCode::KEY_BACK, false);
    // The outer parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(takeJournal(), (Journal{"front released 6", "back released 6", "fixed released 6"}));
}

TEST_F(KeyEventTest, StopPropagationKeepsTheKeyFromTheListenersBehind) {
    dispatcher().addEventListenerWithSceneGraphPriority(keyRecorder("back"),
                                                        addNode(scene.get(), "b"));
    auto* front = keyRecorder("front");
    // Copied before the callback is replaced, so the new one can still write the usual line and
    // then stop the event.
    auto record = front->onKeyReleased;
    front->onKeyReleased = [record](KeyCode code, Event* event) {
        record(code, event);
        event->stopPropagation();
    };
    dispatcher().addEventListenerWithSceneGraphPriority(front, addNode(scene.get(), "f"));
    dispatcher().handleKey(KeyCode::KEY_BACK, false);
    EXPECT_EQ(takeJournal(), Journal{"front released 6"});
}

TEST_F(KeyEventTest, AKeyListenerOnANodeThatIsNotRunningHearsNothingUntilItEnters) {
    // The RefPtr keeps the node alive while it has no parent to hold it.
    RefPtr<Node> node(addNode(nullptr, "n"));
    dispatcher().addEventListenerWithSceneGraphPriority(keyRecorder("n"), node.get());
    dispatcher().handleKey(KeyCode::KEY_BACK, false);
    EXPECT_EQ(takeJournal(), Journal{});
    scene->addChild(node.get());
    dispatcher().handleKey(KeyCode::KEY_BACK, false);
    EXPECT_EQ(takeJournal(), Journal{"n released 6"});
}

}  // namespace
