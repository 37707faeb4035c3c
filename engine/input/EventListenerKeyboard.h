#pragma once

#include <functional>

#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"

namespace engine {

/// Hears keys going down and up; every key listener hears every key.
class EventListenerKeyboard : public EventListener {
  public:
    /// Hears one key going down or up.
    using Callback = std::function<void(EventKeyboard::KeyCode, Event*)>;

    /// An autoreleased listener with no callbacks yet.
    static EventListenerKeyboard* create();
    /// Use `create`; public for `createAutoreleased`.
    EventListenerKeyboard();
    /// Nothing can fail.
    bool init() { return true; }

    /// Either may be left empty.
    Callback onKeyPressed;
    Callback onKeyReleased;
};

}  // namespace engine
