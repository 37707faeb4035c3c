/*
 * Builds a running scene for each input test and feeds touches straight to the director's
 * dispatcher, with no window. Recording listeners turn what they hear into lines such as "back
 * began 0" in one shared journal, which a test takes and compares.
 */
#include "InputTest.h"

#include <utility>

#include "engine/platform/Director.h"

using namespace engine;

void InputTest::SetUp() {
    // The frame driver resets the director and gives it a headless 720 x 1280 view.
    driver.emplace();
    // Must come after the driver, whose creation resets the director.
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    // One frame puts the scene on stage before a test adds nodes.
    driver->step();
}

void InputTest::TearDown() {
    // Lets go of the scene while the driver is still there.
    scene = nullptr;
    driver.reset();
}

EventDispatcher& InputTest::dispatcher() const {
    return *Director::getInstance()->getEventDispatcher();
}

Node* addNode(Node* parent, const std::string& name, int z) {
    Node* node = Node::create();
    node->setName(name);
    // With a null parent nothing holds the node, so the caller must keep a reference if it is to
    // outlive the frame.
    if (parent) parent->addChild(node, z);
    return node;
}

EventListenerTouchOneByOne* InputTest::touchRecorder(const std::string& name, bool claims,
                                                     bool swallows) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallows);
    // Copied into each handler with its own `name`, so the handlers don't depend on this call's
    // locals.
    auto note = [this, name](const char* phase, Touch* touch) {
        journal.push_back(name + " " + phase + " " + std::to_string(touch->getId()));
    };
    listener->onTouchBegan = [note, claims](Touch* touch, Event*) {
        note("began", touch);
        // False turns the touch down, so no later phases of it are recorded.
        return claims;
    };
    listener->onTouchMoved = [note](Touch* touch, Event*) { note("moved", touch); };
    listener->onTouchEnded = [note](Touch* touch, Event*) { note("ended", touch); };
    listener->onTouchCancelled = [note](Touch* touch, Event*) { note("cancelled", touch); };
    return listener;
}

EventListenerTouchOneByOne* InputTest::recordTouchesOn(Node* node, bool claims, bool swallows) {
    // The name is copied now, so it must be set on the node beforehand.
    auto* listener = touchRecorder(node->getName(), claims, swallows);
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

void InputTest::touchDown(int id, Vec2 at) const {
    dispatcher().handleTouchesBegin({id}, {at});
}

void InputTest::touchMove(int id, Vec2 to) const {
    dispatcher().handleTouchesMove({id}, {to});
}

void InputTest::touchUp(int id, Vec2 at) const {
    dispatcher().handleTouchesEnd({id}, {at});
}

std::vector<std::string> InputTest::takeJournal() {
    // Leaves the journal empty, so the next check sees only newer lines.
    return std::exchange(journal, {});
}
