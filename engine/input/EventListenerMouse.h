#pragma once

#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/EventMouse.h"

namespace engine {

/// Hears the pointer moving with no button held; every mouse listener hears every move.
class EventListenerMouse : public EventListener {
  public:
    /// Hears one move.
    using Callback = std::function<void(EventMouse*)>;

    /// An autoreleased listener with no callback yet.
    static EventListenerMouse* create();
    /// Use `create`; public for `createAutoreleased`.
    EventListenerMouse();
    /// Nothing can fail.
    bool init() { return true; }

    /// May be left empty.
    Callback onMouseMove;
};

}  // namespace engine
