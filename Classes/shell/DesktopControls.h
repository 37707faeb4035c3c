#pragma once

#include <string>
#include <vector>

#include "engine/input/EventKeyboard.h"

/// What a desktop player's keys and buttons do.
enum class DesktopAction {
    AIM,
    TURN_LEFT,
    TURN_RIGHT,
    TURN_FASTER,
    FIRE,
    SWAP,
    PREVIOUS_EMPLACEMENT,
    NEXT_EMPLACEMENT,
    BUY_BOMB,
    PAUSE,
    START,
    SCROLL_UP,
    SCROLL_DOWN,
    OPEN_LEVEL,
    NEXT_LEVEL,
    RETRY,
    BACK,
    HELP,
    HINTS,
};

/// One action with the screen it belongs to, its words for the player and its keys.
struct DesktopBinding {
    DesktopAction action;
    /// Where it acts: "Play", "Title", "Level map", "Result" or "Anywhere".
    const char* screen;
    /// The action in the player's words.
    const char* what;
    /// The keys and buttons that do it.
    std::vector<engine::EventKeyboard::KeyCode> keys;
    /// What else does it that is not a key ("" when nothing), in the player's words.
    const char* besides;
};

/// The desktop's keys and game controller buttons: one table of actions and their keys, which
/// the screens ask and the help overlay (F1 or "?") lists. A phone build has no desktop
/// controls: until `install` they mean nothing, and every key keeps its phone meaning.
class DesktopControls {
  public:
    /// Every action with its keys, grouped by screen.
    static const std::vector<DesktopBinding>& table();
    /// Turns the desktop controls on (until the director is reset): the table's keys take
    /// their meanings and the help keys open and close the help overlay.
    static void install();
    /// Whether the desktop controls are on.
    static bool isOn();
    /// Whether `code` does `action`: false while the desktop controls are off.
    static bool means(engine::EventKeyboard::KeyCode code, DesktopAction action);
    /// The name of a key or button, as the README and the help overlay print it.
    static const char* keyName(engine::EventKeyboard::KeyCode code);
    /// The keys of `binding` and what else does it, in one line.
    static std::string keysText(const DesktopBinding& binding);
};
