/*
 * Stands in for a player at the desktop window by building SDL events and queueing them. Each
 * event made here carries the view's window ID, and nothing is handled until `poll` drains the
 * queue, so a test queues input, polls, then steps a frame. The controller goes another way: its
 * state is set on a virtual SDL joystick, which SDL itself turns into events. The director owns
 * the view, while this class keeps a plain pointer to it.
 */
#include "support/DesktopWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/platform/Director.h"
#include "engine/platform/OffscreenView.h"
#include "shell/DesktopControls.h"
#include "support/MesaLeaks.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// SDL_PushEvent returns 1 when queued, 0 when filtered out and a negative number on error;
// anything but 1 fails the test. The assertion returns from this helper only, so the caller
// carries on.
void push(SDL_Event& event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

}  // namespace

DesktopWindow::DesktopWindow() {
    // SDL keeps a controller's input from windows without the keyboard focus, and an
    // offscreen window never has it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    auto view = std::make_unique<engine::OffscreenView>(kWidth, kHeight);
    view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FIXED_HEIGHT);
    // Taken before the move below, which hands ownership to the director; the pointer is good only
    // while that view stays installed.
    _view = view.get();
    engine::Director::getInstance()->setOpenGLView(std::move(view));
    // Mesa's memory, held to the end, is reported under its own libraries' names.
    pinLoadedLibraries();
    DesktopControls::install();
    // What the window's birth put in the queue is not the test's.
    poll();
}

DesktopWindow::~DesktopWindow() {
    // Unplugging comes before the last poll so that the removal is read while this window is still
    // the director's view.
    unplugController();
    poll();
    auto headless = std::make_unique<engine::HeadlessView>(720, 1280);
    headless->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FIXED_HEIGHT);
    engine::Director::getInstance()->setOpenGLView(std::move(headless));
}

void DesktopWindow::poll() {
    if (_view) _view->pollEvents();
}

SDL_Point DesktopWindow::pixelOf(engine::Vec2 point) {
    // Design y grows upwards and pixel y downwards: (100, 200) becomes pixel (100, 1080).
    // Fractions are cut off, not rounded.
    return {static_cast<int>(point.x), kHeight - static_cast<int>(point.y)};
}

void DesktopWindow::key(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = _view->getWindowID();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    push(event);
}

void DesktopWindow::tapKey(SDL_Keycode code) {
    key(code, true);
    key(code, false);
}

void DesktopWindow::type(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = _view->getWindowID();
    // The event starts zeroed and its last byte is never written, so the text stays terminated;
    // longer text is cut short.
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    push(event);
}

void DesktopWindow::moveTo(engine::Vec2 point) {
    const SDL_Point pixel = pixelOf(point);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = _view->getWindowID();
    event.motion.x = pixel.x;
    event.motion.y = pixel.y;
    push(event);
}

void DesktopWindow::button(Uint8 button, engine::Vec2 point, bool down) {
    const SDL_Point pixel = pixelOf(point);
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = _view->getWindowID();
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = pixel.x;
    event.button.y = pixel.y;
    push(event);
}

void DesktopWindow::click(engine::Vec2 point) {
    button(SDL_BUTTON_LEFT, point, true);
    button(SDL_BUTTON_LEFT, point, false);
}

void DesktopWindow::wheel(bool up) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = _view->getWindowID();
    event.wheel.y = up ? 1 : -1;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    push(event);
}

bool DesktopWindow::plugController() {
    // Gives a device index, or a negative number on failure.
    _controllerIndex = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (_controllerIndex < 0) return false;
    // The game opens it when it hears it was plugged in.
    poll();
    // SDL finds a joystick by instance ID only once it has been opened, so this is null if the
    // poll above did not lead to that. The index is kept even then, and `unplugController` still
    // detaches the device.
    _controller = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(_controllerIndex));
    return _controller != nullptr;
}

void DesktopWindow::padButton(SDL_GameControllerButton button, bool down) {
    // Needs a successful `plugController` first, as `_controller` is null until then.
    SDL_JoystickSetVirtualButton(_controller, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void DesktopWindow::padAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(_controller, axis, value);
}

void DesktopWindow::unplugController() {
    // Makes a second call harmless; the destructor calls this whether or not a controller was
    // plugged in.
    if (_controllerIndex < 0) return;
    SDL_JoystickDetachVirtual(_controllerIndex);
    _controllerIndex = -1;
    _controller = nullptr;
}
