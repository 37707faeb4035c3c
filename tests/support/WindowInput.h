#pragma once

#include <SDL.h>

#include "engine/math/Vec2.h"

/// Events pushed into SDL's queue as the system sends them to the game's own window (the
/// director's view); the game's loop reads them before its next frame.
namespace WindowInput {

/// A window event such as SDL_WINDOWEVENT_CLOSE or SDL_WINDOWEVENT_MINIMIZED.
void pushWindowEvent(Uint8 what);
/// SDL's quit, as it follows the close of the last window.
void pushQuit();
/// A player's close of the last window, as SDL reports it: the window's close, then quit.
void pushSystemClose();
/// A key down and up.
void pushKey(SDL_Keycode key);
/// A left click at the design point `at`, in the window's own pixels.
void pushClick(engine::Vec2 at);

}  // namespace WindowInput
