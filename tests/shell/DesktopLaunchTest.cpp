#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/Scheduler.h"
#include "engine/platform/Director.h"
#include "engine/platform/SdlWindowView.h"
#include "menus/LevelSelectScene.h"
#include "menus/StartScene.h"
#include "shell/AppDelegate.h"
#include "shell/DesktopControls.h"
#include "support/MenuFixture.h"

// The desktop launch makes the game's own window and turns the desktop controls on: Enter on
// the title screen, pushed into the window's queue, starts the game.
namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}

class DesktopLaunchTest : public MenuFixture {
  protected:
    // No view yet: the launch opens the game's own window, as on a desktop.
    DesktopLaunchTest() { director()->setOpenGLView(nullptr); }

    AppDelegate app;
};

TEST_F(DesktopLaunchTest, TheWindowsEnterStartsTheGameFromTheTitle) {
    bool titleBeforeEnter = false;
    std::uint64_t enterAt = 0;
    // Loading takes 2 s, the fade to the title 0.3 s.
    director()->getScheduler()->schedule(
        [&](float) {
            const std::uint64_t frame = director()->getTotalFrames();
            if (enterAt == 0 && runningLayer<StartScene>() && !director()->isInTransition()) {
                titleBeforeEnter = true;
                enterAt = frame;
                for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
                    SDL_Event event{};
                    event.type = type;
                    event.key.keysym.sym = SDLK_RETURN;
                    SDL_PushEvent(&event);
                }
            }
        },
        this, 0, engine::kRepeatForever, 0, false, "enter");
    EXPECT_EQ(app.run({.realTime = false, .maxFrames = 300}), 0);
    director()->getScheduler()->unschedule("enter", this);
    ASSERT_NE(dynamic_cast<engine::SdlWindowView*>(director()->getOpenGLView()), nullptr);
    EXPECT_TRUE(DesktopControls::isOn());
    ASSERT_TRUE(titleBeforeEnter);
    EXPECT_NE(runningLayer<LevelSelectScene>(), nullptr);
    EXPECT_EQ(host->count("rateGame"), 0) << "Enter asked the phone's prompt";
}

}  // namespace
