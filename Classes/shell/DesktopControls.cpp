/*
 * Maps keys and controller buttons to actions through one static table, which answers key queries
 * and supplies the text shown to the player. The registration of a single keyboard listener
 * doubles as the on/off switch: install creates it, isOn reads it, and means answers false without
 * it. That listener also opens and closes the help overlay and, running ahead of the screens' own
 * listeners, holds key events back from them while the overlay is up.
 */
#include "shell/DesktopControls.h"

#include <algorithm>

#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/platform/Director.h"
#include "menus/HelpOverlay.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

// The listener of the help keys; while it is registered the desktop controls are on.
engine::RefPtr<engine::EventListenerKeyboard> helpKeys;

}  // namespace

// Built on the first call and kept for the life of the process, so references to it stay valid.
// Each action has exactly one row, and means stops at the first match, so keys in a second row for
// the same action would be ignored. A key may serve several actions: Space is both Fire and Start,
// and KEY_BACK both Pause and Back, so a screen must ask only about actions that apply to it.
const std::vector<DesktopBinding>& DesktopControls::table() {
    using A = DesktopAction;
    // clang-format off
    static const std::vector<DesktopBinding> bindings{
        {A::AIM, "Play", "Aim", {}, "move the mouse, left stick"},
        {A::TURN_LEFT, "Play", "Turn left", {Key::KEY_LEFT_ARROW, Key::KEY_A, Key::KEY_PAD_LEFT}, ""},
        {A::TURN_RIGHT, "Play", "Turn right", {Key::KEY_RIGHT_ARROW, Key::KEY_D, Key::KEY_PAD_RIGHT}, ""},
        {A::TURN_FASTER, "Play", "Turn faster", {Key::KEY_SHIFT}, ""},
        {A::FIRE, "Play", "Fire", {Key::KEY_SPACE, Key::KEY_UP_ARROW, Key::KEY_W, Key::KEY_PAD_A}, "click"},
        {A::SWAP, "Play", "Swap balls", {Key::KEY_TAB, Key::KEY_MOUSE_RIGHT, Key::KEY_MOUSE_MIDDLE, Key::KEY_PAD_X}, "click the cannon"},
        {A::PREVIOUS_EMPLACEMENT, "Play", "Previous base", {Key::KEY_Q, Key::KEY_PAD_LEFT_SHOULDER}, ""},
        {A::NEXT_EMPLACEMENT, "Play", "Next base", {Key::KEY_E, Key::KEY_PAD_RIGHT_SHOULDER}, ""},
        {A::BUY_BOMB, "Play", "Buy a bomb", {Key::KEY_B, Key::KEY_PAD_Y}, ""},
        {A::PAUSE, "Play", "Pause", {Key::KEY_P, Key::KEY_BACK, Key::KEY_PAD_START}, ""},
        {A::HINTS, "Play", "Hints again", {Key::KEY_H}, "hold the pause panel"},
        {A::START, "Title", "Start", {Key::KEY_ENTER, Key::KEY_SPACE, Key::KEY_PAD_A, Key::KEY_PAD_START}, ""},
        {A::SCROLL_UP, "Level map", "Scroll up", {Key::KEY_UP_ARROW, Key::KEY_WHEEL_UP, Key::KEY_PAD_UP}, ""},
        {A::SCROLL_DOWN, "Level map", "Scroll down", {Key::KEY_DOWN_ARROW, Key::KEY_WHEEL_DOWN, Key::KEY_PAD_DOWN}, ""},
        {A::OPEN_LEVEL, "Level map", "Play the level", {Key::KEY_ENTER, Key::KEY_PAD_A}, ""},
        {A::NEXT_LEVEL, "Result", "Next level", {Key::KEY_ENTER, Key::KEY_PAD_A}, ""},
        {A::RETRY, "Result", "Retry", {Key::KEY_R, Key::KEY_PAD_X}, ""},
        {A::BACK, "Anywhere", "Back", {Key::KEY_BACK, Key::KEY_BACKSPACE, Key::KEY_PAD_B}, ""},
        {A::HELP, "Anywhere", "This help", {Key::KEY_F1, Key::KEY_QUESTION}, ""},
    };
    // clang-format on
    return bindings;
}

void DesktopControls::install() {
    // A second call while the listener is registered would otherwise add another one, and each
    // help key would toggle the overlay twice.
    if (isOn()) return;
    helpKeys = engine::EventListenerKeyboard::create();
    // While the help is up it keeps every key from the screen beneath.
    helpKeys->onKeyPressed = [](Key, engine::Event* event) {
        if (HelpOverlay::isOpen()) event->stopPropagation();
    };
    helpKeys->onKeyReleased = [](Key code, engine::Event* event) {
        // The state is read before the toggle because the release that closes the help must be
        // held back too. Escape with the help open gives open = true, the toggle closes it, and
        // the event still stops here; with the help closed, Escape toggles nothing and passes on
        // to the screen.
        const bool open = HelpOverlay::isOpen();
        if (means(code, DesktopAction::HELP) || (open && means(code, DesktopAction::BACK)))
            HelpOverlay::toggle();
        if (open || HelpOverlay::isOpen()) event->stopPropagation();
    };
    // Before every screen's own keys.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        helpKeys.get(), -1);
}

// The pointer alone is not enough: it keeps the listener alive even after the dispatcher has
// dropped it, and install must then be able to register a new one.
bool DesktopControls::isOn() {
    return helpKeys && helpKeys->isRegistered();
}

// With the controls on, KEY_SPACE means FIRE but not PAUSE. AIM has no keys in its row, so it is
// false for every code.
bool DesktopControls::means(Key code, DesktopAction action) {
    if (!isOn()) return false;
    for (const DesktopBinding& binding : table())
        if (binding.action == action)
            return std::find(binding.keys.begin(), binding.keys.end(), code) != binding.keys.end();
    return false;
}

// Returns string literals, so the caller frees nothing and may keep the pointer. Every key in the
// table has a case here; a key added there without one would be listed as "another key".
const char* DesktopControls::keyName(Key code) {
    switch (code) {
        case Key::KEY_BACK:
            return "Escape";
        case Key::KEY_BACKSPACE:
            return "Backspace";
        case Key::KEY_TAB:
            return "Tab";
        case Key::KEY_ENTER:
            return "Enter";
        case Key::KEY_SPACE:
            return "Space";
        case Key::KEY_LEFT_ARROW:
            return "Left";
        case Key::KEY_RIGHT_ARROW:
            return "Right";
        case Key::KEY_UP_ARROW:
            return "Up";
        case Key::KEY_DOWN_ARROW:
            return "Down";
        case Key::KEY_F1:
            return "F1";
        case Key::KEY_A:
            return "A";
        case Key::KEY_B:
            return "B";
        case Key::KEY_D:
            return "D";
        case Key::KEY_E:
            return "E";
        case Key::KEY_H:
            return "H";
        case Key::KEY_P:
            return "P";
        case Key::KEY_Q:
            return "Q";
        case Key::KEY_R:
            return "R";
        case Key::KEY_W:
            return "W";
        case Key::KEY_SHIFT:
            return "Shift";
        case Key::KEY_QUESTION:
            return "?";
        case Key::KEY_MOUSE_RIGHT:
            return "right button";
        case Key::KEY_MOUSE_MIDDLE:
            return "wheel click";
        case Key::KEY_WHEEL_UP:
            return "wheel up";
        case Key::KEY_WHEEL_DOWN:
            return "wheel down";
        case Key::KEY_PAD_A:
            return "pad A";
        case Key::KEY_PAD_B:
            return "pad B";
        case Key::KEY_PAD_X:
            return "pad X";
        case Key::KEY_PAD_Y:
            return "pad Y";
        case Key::KEY_PAD_LEFT_SHOULDER:
            return "pad LB";
        case Key::KEY_PAD_RIGHT_SHOULDER:
            return "pad RB";
        case Key::KEY_PAD_START:
            return "pad Start";
        case Key::KEY_PAD_UP:
            return "pad up";
        case Key::KEY_PAD_DOWN:
            return "pad down";
        case Key::KEY_PAD_LEFT:
            return "pad left";
        case Key::KEY_PAD_RIGHT:
            return "pad right";
        default:
            return "another key";
    }
}

// A separator is put in only once there is text before it. The Fire row gives "Space, Up, W, pad
// A, click", and the Aim row, which has no keys, gives "move the mouse, left stick" without a
// leading comma.
std::string DesktopControls::keysText(const DesktopBinding& binding) {
    std::string text;
    for (Key code : binding.keys)
        text += (text.empty() ? "" : ", ") + std::string(keyName(code));
    // Tests the first character, so a row with nothing to add must hold "" and not a null pointer.
    if (*binding.besides) text += (text.empty() ? "" : ", ") + std::string(binding.besides);
    return text;
}
