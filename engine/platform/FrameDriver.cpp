/*
 * Plays the process-wide director without a window: construction resets it and installs a headless
 * view, stepping runs whole director frames, and input goes straight to the director's dispatcher.
 * A driver holds no state of its own here, so two alive at once would act on the same director,
 * and destroying either would reset it for both.
 */
#include "engine/platform/FrameDriver.h"

#include <memory>

#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/View.h"

namespace engine {

FrameDriver::FrameDriver(Size screen) {
    Director* director = Director::getInstance();
    director->reset();
    auto view = std::make_unique<HeadlessView>(screen.width, screen.height);
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::FIXED_HEIGHT);
    director->setOpenGLView(std::move(view));
    director->setAnimationInterval(1.0 / 60.0);
}

FrameDriver::~FrameDriver() {
    // A reset keeps the view, so the headless one stays installed until another replaces it.
    Director::getInstance()->reset();
}

void FrameDriver::step(int frames) {
    for (int i = 0; i < frames; ++i)
        Director::getInstance()->mainLoop();
}

namespace {
EventDispatcher& dispatcher() {
    return *Director::getInstance()->getEventDispatcher();
}
}  // namespace

void FrameDriver::touchBegan(Vec2 point, int id) {
    dispatcher().handleTouchesBegin({id}, {point});
}

void FrameDriver::touchMoved(Vec2 point, int id) {
    dispatcher().handleTouchesMove({id}, {point});
}

void FrameDriver::touchEnded(Vec2 point, int id) {
    dispatcher().handleTouchesEnd({id}, {point});
}

void FrameDriver::touchCancelled(Vec2 point, int id) {
    dispatcher().handleTouchesCancel({id}, {point});
}

void FrameDriver::tap(Vec2 point, int id) {
    touchBegan(point, id);
    touchEnded(point, id);
}

void FrameDriver::pressKey(EventKeyboard::KeyCode code) {
    dispatcher().handleKey(code, true);
    dispatcher().handleKey(code, false);
}

}  // namespace engine
