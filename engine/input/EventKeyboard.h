#pragma once

#include "engine/input/Event.h"

namespace engine {

/// A key going down or up.
class EventKeyboard : public Event {
  public:
    /// The keys the game and the desktop's debug keys use. The first values are fixed: the
    /// game compares them as numbers (the back key is 6). The desktop's Escape sends KEY_BACK.
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_BACK = 6,
        KEY_BACKSPACE = 7,
        KEY_TAB = 8,
        KEY_ENTER = 10,
        KEY_SPACE = 11,
        KEY_LEFT_ARROW,
        KEY_RIGHT_ARROW,
        KEY_UP_ARROW,
        KEY_DOWN_ARROW,
        KEY_F1,
        KEY_F2,
        KEY_F3,
        KEY_F4,
        KEY_F5,
        KEY_F6,
        KEY_F7,
        KEY_F8,
        KEY_F9,
        KEY_F10,
        KEY_F11,
        KEY_F12,
        // Digits and letters run contiguously, so a view maps them with one offset.
        KEY_0,
        KEY_1,
        KEY_2,
        KEY_3,
        KEY_4,
        KEY_5,
        KEY_6,
        KEY_7,
        KEY_8,
        KEY_9,
        KEY_A,
        KEY_B,
        KEY_C,
        KEY_D,
        KEY_E,
        KEY_F,
        KEY_G,
        KEY_H,
        KEY_I,
        KEY_J,
        KEY_K,
        KEY_L,
        KEY_M,
        KEY_N,
        KEY_O,
        KEY_P,
        KEY_Q,
        KEY_R,
        KEY_S,
        KEY_T,
        KEY_U,
        KEY_V,
        KEY_W,
        KEY_X,
        KEY_Y,
        KEY_Z,
        KEY_SHIFT,
        KEY_QUESTION,
        // The desktop's other buttons: the mouse's right button and wheel (a turn of the wheel
        // is a press and a release of its own code) and a game controller's buttons.
        KEY_MOUSE_RIGHT,
        KEY_MOUSE_MIDDLE,
        KEY_WHEEL_UP,
        KEY_WHEEL_DOWN,
        KEY_PAD_A,
        KEY_PAD_B,
        KEY_PAD_X,
        KEY_PAD_Y,
        KEY_PAD_LEFT_SHOULDER,
        KEY_PAD_RIGHT_SHOULDER,
        KEY_PAD_START,
        KEY_PAD_UP,
        KEY_PAD_DOWN,
        KEY_PAD_LEFT,
        KEY_PAD_RIGHT,
    };

    /// `code` went down (`pressed`) or up.
    EventKeyboard(KeyCode code, bool pressed);

    /// The key.
    KeyCode getKeyCode() const { return _code; }
    /// True when it went down, false when it came up.
    bool isPressed() const { return _pressed; }

  private:
    KeyCode _code;
    bool _pressed;
};

}  // namespace engine
