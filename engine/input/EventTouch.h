#pragma once

#include <vector>

#include "engine/base/RefVector.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"

namespace engine {

/// One phase of one or more touches.
class EventTouch : public Event {
  public:
    /// The phase the touches are in.
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    /// Keeps a reference on each touch for the life of the event.
    EventTouch(EventCode code, const std::vector<Touch*>& touches);

    /// The phase of every touch in the event.
    EventCode getEventCode() const { return _code; }
    /// The touches in this phase, in the order the view reported them.
    const std::vector<Touch*>& getTouches() const { return _touches.data(); }

  private:
    EventCode _code;
    RefVector<Touch> _touches;
};

}  // namespace engine
