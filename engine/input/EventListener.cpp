/*
 * Sets a listener's type; it starts out unregistered.
 */
#include "engine/input/EventListener.h"

namespace engine {

EventListener::EventListener(Type type) : _type(type) {}

}  // namespace engine
