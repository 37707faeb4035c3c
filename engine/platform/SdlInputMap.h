#pragma once

#include <SDL.h>

#include <map>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventKeyboard.h"
#include "engine/math/Vec2.h"

namespace engine {

/// The desktop's keys and buttons as the engine's key codes: the keyboard, the mouse's right
/// button, wheel click and wheel turns, a typed "?", and the buttons of game controllers, which
/// may be plugged in and out at any time. Each reaches the key listeners through the event
/// dispatcher as a press and a release (a wheel turn or a "?" is both at once). A
/// controller's left stick is delivered as the custom event `kEventLeftStick`.
class SdlInputMap {
  public:
    /// The custom event of a left stick that moved; its user data is a `const Vec2*`, each
    /// axis from -1 to 1, x to the right and y up.
    static constexpr const char* kEventLeftStick = EventDispatcher::kEventLeftStick;

    /// Starts SDL's game controller support; the controllers already plugged in are
    /// announced as events.
    SdlInputMap();
    /// Closes the controllers.
    ~SdlInputMap();
    SdlInputMap(const SdlInputMap&) = delete;
    SdlInputMap& operator=(const SdlInputMap&) = delete;

    /// Delivers `event` if it is a key, a button, the wheel, a typed "?" or a controller
    /// event; other events are left to the caller.
    void handle(const SDL_Event& event);
    /// The engine's code of an SDL key; KEY_NONE for a key the engine has no code for.
    static EventKeyboard::KeyCode keyOf(SDL_Keycode key);
    /// The engine's code of a controller button; KEY_NONE for one it has no code for.
    static EventKeyboard::KeyCode buttonOf(Uint8 button);

  private:
    void openController(int deviceIndex);
    void closeController(SDL_JoystickID id);
    void moveStick(Uint8 axis, Sint16 value);

    std::map<SDL_JoystickID, SDL_GameController*> _controllers;
    bool _started = false;
    Vec2 _stick;
};

}  // namespace engine
