/*
 * Keeps the list of touches a listener has claimed: one method looks a touch up, the other drops
 * it.
 */
#include "engine/input/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerTouchOneByOne::EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::any_of(_claimedTouches.begin(), _claimedTouches.end(),
                       [touch](const RefPtr<Touch>& claimed) { return claimed.get() == touch; });
}

// Matches by pointer, not by id. Dropping the claim gives up its reference; a touch that is not
// claimed changes nothing.
void EventListenerTouchOneByOne::releaseClaim(const Touch* touch) {
    std::erase_if(_claimedTouches,
                  [touch](const RefPtr<Touch>& claimed) { return claimed.get() == touch; });
}

}  // namespace engine
