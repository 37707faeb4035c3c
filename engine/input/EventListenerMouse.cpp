/*
 * Builds mouse listeners, tagged MOUSE at construction and handed out autoreleased by create.
 */
#include "engine/input/EventListenerMouse.h"

namespace engine {

EventListenerMouse* EventListenerMouse::create() {
    return createAutoreleased<EventListenerMouse>();
}

EventListenerMouse::EventListenerMouse() : EventListener(Type::MOUSE) {}

}  // namespace engine
