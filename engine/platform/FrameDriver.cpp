#include "engine/platform/FrameDriver.h"

#include <memory>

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
    Director::getInstance()->reset();
}

void FrameDriver::step(int frames) {
    for (int i = 0; i < frames; ++i)
        Director::getInstance()->mainLoop();
}

}  // namespace engine
