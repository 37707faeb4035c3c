/*
 * Copies the touch list into the event, so the caller's vector may go afterwards.
 */
#include "engine/input/EventTouch.h"

namespace engine {

EventTouch::EventTouch(EventCode code, const std::vector<Touch*>& touches)
    : Event(Type::TOUCH), _code(code) {
    _touches.reserve(touches.size());
    for (Touch* touch : touches)
        _touches.pushBack(touch);
}

}  // namespace engine
