/*
 * Builds a key event from its code and direction.
 */
#include "engine/input/EventKeyboard.h"

namespace engine {

EventKeyboard::EventKeyboard(KeyCode code, bool pressed)
    : Event(Type::KEYBOARD), _code(code), _pressed(pressed) {}

}  // namespace engine
