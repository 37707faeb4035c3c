/*
 * Checks who hears a custom event, and in what order, when it is sent by name or as an event
 * object. The recorders write to the shared journal, which each check takes and empties, and keep
 * the last user data for comparison. Listeners hang on scene nodes or have a fixed priority, and
 * one test delivers while a transition holds two scenes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTest.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/platform/Director.h"
#include "engine/scene/Transition.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

class CustomEventTest : public InputTest {
  protected:
    // Writes "<name> <event name>" and keeps the event's user data.
    EventListenerCustom* customRecorder(const std::string& name, const std::string& eventName) {
        // `name` is copied, because the callback runs long after this call has returned.
        return EventListenerCustom::create(eventName, [this, name](EventCustom* event) {
            journal.push_back(name + " " + event->getEventName());
            lastUserData = event->getUserData();
        });
    }

    void* lastUserData = nullptr;
};

TEST_F(CustomEventTest, OnlyListenersOfTheEventsNameHearIt) {
    dispatcher().addEventListenerWithSceneGraphPriority(
        customRecorder("layer", "event_renderer_recreated"), addNode(scene.get(), "layer"));
    // A positive fixed priority comes after the scene graph, so "layer" is journaled before
    // "fixed" though both hear the same event.
    dispatcher().addEventListenerWithFixedPriority(customRecorder("other", "other"), 1);
    dispatcher().addEventListenerWithFixedPriority(
        customRecorder("fixed", "event_renderer_recreated"), 1);

    int data = 0;
    dispatcher().dispatchCustomEvent("event_renderer_recreated", &data);
    EXPECT_EQ(takeJournal(),
              (Journal{"layer event_renderer_recreated", "fixed event_renderer_recreated"}));
    EXPECT_EQ(lastUserData, &data);

    // Carries no user data, so the recorder must overwrite the earlier `&data` with null.
    EventCustom event("other");
    dispatcher().dispatchEvent(&event);
    EXPECT_EQ(takeJournal(), Journal{"other other"});
    EXPECT_EQ(lastUserData, nullptr);
}

TEST_F(CustomEventTest, RemovingByNameLeavesTheOtherNames) {
    auto* mine = customRecorder("mine", "event_renderer_recreated");
    dispatcher().addEventListenerWithSceneGraphPriority(mine, scene.get());
    // A negative priority puts this one in front of the scene graph; removal by name must reach
    // both kinds.
    dispatcher().addEventListenerWithFixedPriority(
        customRecorder("too", "event_renderer_recreated"), -1);
    dispatcher().addEventListenerWithFixedPriority(customRecorder("other", "other"), 1);
    dispatcher().removeCustomEventListeners("event_renderer_recreated");
    dispatcher().dispatchCustomEvent("event_renderer_recreated");
    dispatcher().dispatchCustomEvent("other");
    EXPECT_EQ(takeJournal(), Journal{"other other"});
    // No frame has run since `mine` was created, so it can still be read after the dispatcher let
    // go of it.
    EXPECT_FALSE(mine->isRegistered());
}

TEST_F(CustomEventTest, ASceneEnteringThroughATransitionHearsCustomEvents) {
    Scene* next = Scene::create();
    // Added before the old scene's listener, and this order of addition decides which of the two
    // is heard first.
    dispatcher().addEventListenerWithSceneGraphPriority(
        customRecorder("next", "event_renderer_recreated"), addNode(next, "layer"));
    dispatcher().addEventListenerWithSceneGraphPriority(
        customRecorder("old", "event_renderer_recreated"), addNode(scene.get(), "layer"));
    Scene* transition = TransitionFade::create(0.5f, next);
    Director::getInstance()->replaceScene(transition);
    // One frame starts the 0.5 s fade and leaves it far from done, so both scenes are still held
    // by the transition.
    driver->step();
    ASSERT_TRUE(Director::getInstance()->isInTransition());
    // Added last but heard first, since the walk over the running scene reaches the transition's
    // own node.
    dispatcher().addEventListenerWithSceneGraphPriority(
        customRecorder("transition", "event_renderer_recreated"), transition);
    dispatcher().dispatchCustomEvent("event_renderer_recreated");
    // The scenes inside the transition are not reached by its walk: they come after it, in
    // order of addition.
    EXPECT_EQ(takeJournal(),
              (Journal{"transition event_renderer_recreated", "next event_renderer_recreated",
                       "old event_renderer_recreated"}));
}

}  // namespace
