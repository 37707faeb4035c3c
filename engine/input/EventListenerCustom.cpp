/*
 * Creates custom listeners in two steps: a plain constructor sets the type, then `init` stores the
 * name and callback.
 */
#include "engine/input/EventListenerCustom.h"

#include <utility>

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    return createAutoreleased<EventListenerCustom>(eventName, std::move(callback));
}

EventListenerCustom::EventListenerCustom() : EventListener(Type::CUSTOM) {}

bool EventListenerCustom::init(const std::string& eventName, Callback callback) {
    _eventName = eventName;
    // May be empty; the dispatcher checks before calling.
    _onCustomEvent = std::move(callback);
    return true;
}

}  // namespace engine
