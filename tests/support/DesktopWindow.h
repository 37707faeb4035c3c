#pragma once

#include <SDL.h>

#include "engine/math/Vec2.h"
#include "engine/platform/SdlWindowView.h"

/// The desktop game's window in place of a test's headless view: a real SdlWindowView on SDL's
/// offscreen driver, 720 x 1280 like the design area (so a design point is the window pixel
/// with y flipped), and the desktop controls on, as the desktop launch leaves them. Input is
/// pushed into SDL's queue as the system would send it and reaches the game at the next
/// `poll`, before the frame is stepped. A virtual game controller can be plugged in and out.
class DesktopWindow {
  public:
    /// Puts the window on the director with the design resolution 720 x 1280.
    DesktopWindow();
    /// Pulls the controller out and puts a headless view back.
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Whether the window opened.
    bool isValid() const { return _view && _view->isValid(); }
    /// Reads the queued events, as the main loop does before a frame.
    void poll();
    /// The window's view.
    engine::SdlWindowView& view() const { return *_view; }

    /// The window pixel of the design point `point`.
    static SDL_Point pixelOf(engine::Vec2 point);
    /// A key goes down or up.
    void key(SDL_Keycode key, bool down);
    /// A key down and up.
    void tapKey(SDL_Keycode key);
    /// Text typed (as a layout gives it, whatever key made it).
    void type(const char* text);
    /// The pointer moves to `point` (design units).
    void moveTo(engine::Vec2 point);
    /// A mouse button goes down or up at `point`.
    void button(Uint8 button, engine::Vec2 point, bool down);
    /// The left button down and up at `point`.
    void click(engine::Vec2 point);
    /// One notch of the wheel, away from the player (`up`) or towards.
    void wheel(bool up);

    /// Plugs in a virtual game controller; false when SDL cannot make one.
    bool plugController();
    /// Its button goes down or up.
    void padButton(SDL_GameControllerButton button, bool down);
    /// Its axis moves to `value`.
    void padAxis(SDL_GameControllerAxis axis, Sint16 value);
    /// Pulls it out.
    void unplugController();

  private:
    engine::SdlWindowView* _view = nullptr;
    int _controllerIndex = -1;
    SDL_Joystick* _controller = nullptr;
};
