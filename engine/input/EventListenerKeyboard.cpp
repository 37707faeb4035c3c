/*
 * Builds key listeners: the constructor fixes the KEYBOARD type and create returns them
 * autoreleased.
 */
#include "engine/input/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAutoreleased<EventListenerKeyboard>();
}

EventListenerKeyboard::EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}

}  // namespace engine
