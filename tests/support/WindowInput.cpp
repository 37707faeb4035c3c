/*
 * Fills in SDL events by hand and pushes them, so a test can drive the game through the same queue
 * as real input. Window events and clicks look up the fixture's window and dereference it, so they
 * need the launch to have opened it; keys and quit do not.
 */
#include "support/WindowInput.h"

#include "engine/math/Size.h"
#include "engine/platform/Director.h"
#include "support/WindowedGameFixture.h"

namespace WindowInput {

void pushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = WindowedGameFixture::window()->getWindowID();
    SDL_PushEvent(&event);
}

void pushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void pushSystemClose() {
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    pushQuit();
}

void pushKey(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
}

void pushClick(engine::Vec2 at) {
    int width = 0, height = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(WindowedGameFixture::window()->getWindowID()), &width,
                      &height);
    // The visible size is in design units and the window size in its own, so a click is scaled by
    // their ratio.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(at.x * width / visible.width);
        // SDL counts y down from the top, the design up from the bottom. With a 720 x 1280 design
        // in a 360 x 640 window, (180, 320) becomes x = 90 and y = (1280 - 320) * 640 / 1280 =
        // 480.
        event.button.y = static_cast<int>((visible.height - at.y) * height / visible.height);
        SDL_PushEvent(&event);
    }
}

}  // namespace WindowInput
