#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/SdlInputMap.h"
#include "engine/platform/View.h"

namespace engine {

/// A view on an SDL window with an OpenGL ES 2.0 context (bit depths from
/// Application::getGLContextAttrs()). The frame size is the drawable size in pixels, which a
/// high-DPI screen makes larger than the window. The left mouse button and touch fingers
/// become touches, the free pointer's moves mouse events; keys, the other mouse buttons, the
/// wheel and game controllers go through an SdlInputMap. F3 switches the statistics overlay
/// and F5 makes a context loss (debug aids). F11 and Alt+Enter switch desktop fullscreen;
/// Ctrl+Plus / Ctrl+Minus (Ctrl+=, and the keypad's) grow and shrink the window by quarter
/// steps of its base size. Frames can be read back as RGBA.
class SdlWindowView : public View {
  public:
    struct Options {
        std::string title = "tavo-2";
        /// The window's size in points (pixels unless the display is high-DPI).
        int width = 360;
        int height = 640;
        bool resizable = true;
        /// A window that is never shown (screenshots on a machine with a display).
        bool hidden = false;
        /// Where the window opens, in points; SDL_WINDOWPOS_UNDEFINED lets the system choose.
        int x = SDL_WINDOWPOS_UNDEFINED;
        int y = SDL_WINDOWPOS_UNDEFINED;
        /// Opens covering the desktop (fullscreen at the desktop's resolution).
        bool fullscreen = false;
        /// The size Ctrl+Plus / Ctrl+Minus step through, a quarter of it at a time.
        int baseWidth = 360;
        int baseHeight = 640;
    };

    /// Where the window is and how large, as the player left it: the windowed size and place
    /// even while fullscreen.
    struct Placement {
        int x = SDL_WINDOWPOS_UNDEFINED;
        int y = SDL_WINDOWPOS_UNDEFINED;
        int width = 0;
        int height = 0;
        bool fullscreen = false;
    };

    /// Opens the window and its context and makes the context current. Check `isValid()`.
    explicit SdlWindowView(const Options& options);
    ~SdlWindowView() override;
    SdlWindowView(const SdlWindowView&) = delete;
    SdlWindowView& operator=(const SdlWindowView&) = delete;

    /// Whether the window and its GL context exist.
    bool isValid() const { return _context != nullptr; }
    bool hasGL() const override { return isValid(); }
    void makeCurrent() override;
    /// Presents the frame (keeping a copy first when `setKeepFrames` is on); offscreen, also
    /// waits until the frame is drawn.
    void swapBuffers() override;
    void pollEvents() override;
    bool isOpen() const override { return _open; }
    /// The SDL id of the window (its events carry it).
    Uint32 getWindowID() const { return _window ? SDL_GetWindowID(_window) : 0; }

    /// Called when the window is minimised or hidden, and when it is shown again (whether it
    /// has the focus or not: a window on screen draws).
    std::function<void()> onHidden;
    std::function<void()> onShown;
    /// Called once when the window loses the keyboard focus or is minimised or hidden, and
    /// once when it has the focus again.
    std::function<void()> onFocusLost;
    std::function<void()> onFocusGained;
    /// Called when the user closes the window; when set, the window stays open (the game
    /// closes it by ending the director) until a second request, which closes it at once.
    /// The SDL_QUIT that SDL sends right after closing the last window is the same request.
    std::function<void()> onCloseRequested;

    /// The window's placement now (see Placement).
    Placement getPlacement() const;
    /// Switches between desktop fullscreen and the window.
    void toggleFullscreen();
    /// Grows (`quarters` > 0) or shrinks the window to the next quarter step of the base size
    /// (not while fullscreen, nor beyond the display or below half the base size).
    void stepSize(int quarters);
    /// Where a design point is drawn, in window points from the top-left (the opposite of
    /// the mapping every pointer and touch position goes through).
    Vec2 designToWindow(Vec2 design) const;

    /// The frame being drawn (before it is presented), RGBA rows top first.
    std::vector<std::uint8_t> readPixels() const;
    /// With `keep`, every swap first copies the frame, for `getLastFrame`.
    void setKeepFrames(bool keep) { _keepFrames = keep; }
    /// The frame copied at the last swap (empty before one), RGBA rows top first.
    const std::vector<std::uint8_t>& getLastFrame() const { return _lastFrame; }
    /// Writes `rgba` (rows top first, the frame's size) as a PNG. False when it cannot.
    bool writePNG(const std::vector<std::uint8_t>& rgba, const std::string& path) const;

    /// Drops the GL context and makes a new one, as a phone does when the app comes back,
    /// then has the director's renderer rebuild everything.
    void recreateContext();
    /// Asks for `recreateContext` at a later `pollEvents`: requests until then are one, and
    /// a frame of the director gets at most one.
    void requestContextRebuild() { _contextRebuildRequested = true; }

  protected:
    /// With `offscreen`, SDL's offscreen driver is used: no display is needed.
    SdlWindowView(const Options& options, bool offscreen);

  private:
    bool createContext();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& window);
    void handleMouseButton(const SDL_Event& event);
    void handleMouseMotion(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);
    void handleKeyEvent(const SDL_Event& event);
    void requestClose();
    void updateFrameSize();
    bool handleWindowKey(const SDL_KeyboardEvent& key);
    void leave();
    // Points per pixel of the drawable, across and down (high-DPI makes them below 1).
    Vec2 pointsPerPixel() const;
    Vec2 windowToDesign(float x, float y) const;
    void touch(int id, Vec2 point, Uint32 type);

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _open = true;
    bool _keepFrames = false;
    bool _offscreen = false;
    bool _closeRequested = false;
    // The event just handled was a window close: an SDL_QUIT right after it is the same.
    bool _justClosed = false;
    bool _away = false;
    // A key pressed for the window (Enter of Alt+Enter): its release does not reach the game.
    SDL_Keycode _heldWindowKey = SDLK_UNKNOWN;
    bool _mouseDown = false;
    bool _contextRebuildRequested = false;
    std::optional<std::uint64_t> _contextRebuiltAtFrame;
    Options _options;
    Placement _windowed;
    std::vector<std::uint8_t> _lastFrame;
    SdlInputMap _inputMap;
    // SDL finger ids -> the small ids the dispatcher gets (0 is the mouse).
    std::map<SDL_FingerID, int> _fingers;
    int _nextFingerId = 1;
};

}  // namespace engine
