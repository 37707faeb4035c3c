/*
 * Runs the launched game's own loop and hooks the test into it through a scheduler callback. On
 * each call the callback looks up the director's frame count in `onFrame` and runs the step found
 * there, so steps must be entered before the frame they are meant for.
 */
#include "support/WindowedGameFixture.h"

#include "engine/base/Scheduler.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "support/MesaLeaks.h"

namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}

}  // namespace

engine::SdlWindowView* WindowedGameFixture::window() {
    // Null as well when the director's view is of another type.
    return dynamic_cast<engine::SdlWindowView*>(director()->getOpenGLView());
}

WindowedGameFixture::WindowedGameFixture() {
    director()->setOpenGLView(nullptr);
}

std::uint64_t WindowedGameFixture::play(std::uint64_t frames, bool keepFrames) {
    director()->getScheduler()->schedule(
        [this](float) {
            // The launch has opened the window and its GL driver; closing the window unloads
            // them before the leak check, which needs them loaded to the end.
            if (!_pinned) pinLoadedLibraries();
            // Set on the first call, so later frames do not go through the libraries again.
            _pinned = true;
            auto step = onFrame.find(director()->getTotalFrames());
            if (step != onFrame.end()) step->second();
        },
        this, 0, engine::kRepeatForever, 0, false, "windowedGame");
    EXPECT_EQ(app.run({.realTime = false, .maxFrames = frames, .keepFrames = keepFrames}), 0);
    // The callback captures this fixture, so it must not stay with the shared director's scheduler
    // once the run is over.
    director()->getScheduler()->unschedule("windowedGame", this);
    return director()->getTotalFrames();
}

// Parts are told by their global z order of exactly 10000, and only direct children of the scene
// count. Without a running scene the answer is 0.
int WindowedGameFixture::exitPanelParts() {
    int parts = 0;
    if (engine::Scene* scene = director()->getRunningScene())
        for (engine::Node* child : scene->getChildren())
            parts += child->getGlobalZOrder() == 10000 ? 1 : 0;
    return parts;
}
