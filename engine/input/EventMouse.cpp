/*
 * Builds a mouse event around a copy of the pointer's location.
 */
#include "engine/input/EventMouse.h"

namespace engine {

EventMouse::EventMouse(const Vec2& location) : Event(Type::MOUSE), _location(location) {}

}  // namespace engine
