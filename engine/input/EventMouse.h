#pragma once

#include "engine/input/Event.h"
#include "engine/math/Vec2.h"

namespace engine {

/// The desktop's pointer moving over the window with no button held (a held left button
/// makes a touch instead). A phone sends none.
class EventMouse : public Event {
  public:
    /// The pointer is now at `location` (design units).
    explicit EventMouse(const Vec2& location);

    /// Where the pointer is, in design units.
    const Vec2& getLocation() const { return _location; }

  private:
    Vec2 _location;
};

}  // namespace engine
