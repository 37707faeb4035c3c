/*
 * Injects touches and a key press through FrameDriver and checks that listeners registered for the
 * running scene receive them in order. Both listeners append to one shared list, so the order
 * between touch and key events is checked too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/platform/FrameDriver.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

TEST(FrameDriver, InjectedTouchesAndKeysReachListenersThroughTheDispatcher) {
    FrameDriver driver;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    std::vector<std::string> seen;
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](Touch* t, Event*) {
        // The coordinate is cut to a whole number to keep the expected strings exact.
        seen.push_back("began " + std::to_string(int(t->getLocation().x)));
        // Returning true claims the touch; otherwise the moved and ended callbacks would not be
        // called for it.
        return true;
    };
    touches->onTouchMoved = [&](Touch* t, Event*) {
        seen.push_back("moved " + std::to_string(int(t->getLocation().x)));
    };
    touches->onTouchEnded = [&](Touch* t, Event*) {
        seen.push_back("ended " + std::to_string(int(t->getLocation().x)));
    };
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        seen.push_back("key " + std::to_string(int(code)));
    };
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touches, scene);
    dispatcher->addEventListenerWithSceneGraphPriority(keys, scene);

    driver.touchBegan({100, 200});
    driver.step();
    driver.touchMoved({150, 200});
    driver.touchEnded({160, 200});
    driver.tap({5, 5});
    driver.pressKey(EventKeyboard::KeyCode::KEY_BACK);
    // A tap gives a began and an ended with no move between. Only key release is listened for, so
    // the press adds one entry, with 6 as the key code's integer value.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 100", "moved 150", "ended 160", "began 5",
                                              "ended 5", "key 6"}));
}

}  // namespace
