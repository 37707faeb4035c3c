/*
 * Translates SDL input events into the engine's key codes and hands them to the director's event
 * dispatcher. Keyboard, mouse and controller events each go through a lookup that gives KEY_NONE
 * for what has no code, and such events are dropped. Controllers are opened and closed as their
 * device events arrive, and button and stick events count only for a controller opened here.
 * Inputs without a release of their own, such as a wheel turn, are sent as a press followed at
 * once by a release.
 */
#include "engine/platform/SdlInputMap.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"

namespace engine {
namespace {

using Key = EventKeyboard::KeyCode;

EventDispatcher& dispatcher() {
    return *Director::getInstance()->getEventDispatcher();
}

// Relies on the engine's letter, digit and function key codes each being consecutive, in the same
// order as SDL's.
Key offset(Key first, int by) {
    return static_cast<Key>(static_cast<int>(first) + by);
}

void pressAndRelease(Key code) {
    dispatcher().handleKey(code, true);
    dispatcher().handleKey(code, false);
}

// The left button has no code here, so it falls to KEY_NONE and is not delivered as a key.
Key mouseButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_RIGHT:
            return Key::KEY_MOUSE_RIGHT;
        case SDL_BUTTON_MIDDLE:
            return Key::KEY_MOUSE_MIDDLE;
        default:
            return Key::KEY_NONE;
    }
}

// Every button a controller can send, for the releases a pulled controller owes.
constexpr Uint8 kPadButtons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

}  // namespace

SdlInputMap::SdlInputMap() {
    // The result is kept so that the destructor quits the subsystem only if this start succeeded.
    _started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_started) ENGINE_LOG_WARN("input", "no game controllers: %s", SDL_GetError());
}

SdlInputMap::~SdlInputMap() {
    // The controllers have to be closed while the subsystem that opened them is still running.
    for (auto& [id, controller] : _controllers)
        SDL_GameControllerClose(controller);
    if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Key SdlInputMap::keyOf(SDL_Keycode key) {
    // SDLK_c lies 2 after SDLK_a, so it becomes the code 2 after KEY_A.
    if (key >= SDLK_a && key <= SDLK_z) return offset(Key::KEY_A, key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return offset(Key::KEY_0, key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return offset(Key::KEY_F1, key - SDLK_F1);
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::KEY_BACK;
        case SDLK_BACKSPACE:
            return Key::KEY_BACKSPACE;
        case SDLK_TAB:
            return Key::KEY_TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::KEY_ENTER;
        case SDLK_SPACE:
            return Key::KEY_SPACE;
        case SDLK_LEFT:
            return Key::KEY_LEFT_ARROW;
        case SDLK_RIGHT:
            return Key::KEY_RIGHT_ARROW;
        case SDLK_UP:
            return Key::KEY_UP_ARROW;
        case SDLK_DOWN:
            return Key::KEY_DOWN_ARROW;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::KEY_SHIFT;
        default:
            return Key::KEY_NONE;
    }
}

// A button given a code here belongs in kPadButtons too; otherwise it would get no release when
// its controller is unplugged.
Key SdlInputMap::buttonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::KEY_PAD_A;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::KEY_PAD_B;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::KEY_PAD_X;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::KEY_PAD_Y;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::KEY_PAD_LEFT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::KEY_PAD_RIGHT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::KEY_PAD_START;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::KEY_PAD_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::KEY_PAD_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::KEY_PAD_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::KEY_PAD_RIGHT;
        default:
            return Key::KEY_NONE;
    }
}

void SdlInputMap::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key repeats; the game counts holding itself.
            const Key code = keyOf(event.key.keysym.sym);
            if (code != Key::KEY_NONE && !event.key.repeat)
                dispatcher().handleKey(code, event.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            // "?" lies on a different key on every layout: the typed text tells it.
            if (std::strcmp(event.text.text, "?") == 0) pressAndRelease(Key::KEY_QUESTION);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const Key code = mouseButtonOf(event.button.button);
            // SDL also makes up mouse events from touches, marked with SDL_TOUCH_MOUSEID; they are
            // no real mouse buttons.
            if (code != Key::KEY_NONE && event.button.which != SDL_TOUCH_MOUSEID)
                dispatcher().handleKey(code, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With a flipped wheel SDL reports the opposite sign, so -2 is turned back into 2.
            // Only the sign is used after that: a turn of 3 in one event still gives a single
            // press and release.
            const Sint32 y =
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            if (y != 0) pressAndRelease(y > 0 ? Key::KEY_WHEEL_UP : Key::KEY_WHEEL_DOWN);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, while for a removed one it is an
            // instance id; the two are not interchangeable.
            openController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const Key code = buttonOf(event.cbutton.button);
            if (code != Key::KEY_NONE && _controllers.contains(event.cbutton.which))
                dispatcher().handleKey(code, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (_controllers.contains(event.caxis.which))
                moveStick(event.caxis.axis, event.caxis.value);
            break;
        default:
            break;
    }
}

void SdlInputMap::openController(int deviceIndex) {
    // A controller present at start-up may be announced twice.
    if (_controllers.contains(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        ENGINE_LOG_WARN("input", "cannot open the game controller %d: %s", deviceIndex,
                        SDL_GetError());
        return;
    }
    // Controllers are kept by instance id because the button, axis and removal events carry that
    // id. A device index can come to mean another device as controllers are plugged in and out.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    _controllers.emplace(id, controller);
    ENGINE_LOG_INFO("input", "game controller \"%s\" plugged in",
                    SDL_GameControllerName(controller));
}

// Nothing records which buttons are down, so a release goes out for each one in kPadButtons, held
// or not. An id that was never opened, or is already closed, sends nothing.
void SdlInputMap::closeController(SDL_JoystickID id) {
    auto found = _controllers.find(id);
    if (found == _controllers.end()) return;
    SDL_GameControllerClose(found->second);
    _controllers.erase(found);
    // What it held down is let go, and its stick no longer aims.
    for (Uint8 button : kPadButtons)
        dispatcher().handleKey(buttonOf(button), false);
    _stick = Vec2::ZERO;
    dispatcher().handleLeftStick(_stick);
}

// An axis event carries one axis only, so the other keeps its last value in _stick and listeners
// get both together. There is one _stick for all controllers: the last one to move an axis sets
// it.
void SdlInputMap::moveStick(Uint8 axis, Sint16 value) {
    // 32767, fully to the right, gives exactly 1, and 16384 about 0.5.
    const float amount = static_cast<float>(value) / 32767.0f;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        _stick.x = amount;
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // SDL counts down as positive; the game's y goes up.
        _stick.y = -amount;
    } else {
        // The right stick and the triggers are axes too; they change nothing and send nothing.
        return;
    }
    dispatcher().handleLeftStick(_stick);
}

}  // namespace engine
