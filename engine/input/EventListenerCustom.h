#pragma once

#include <functional>
#include <string>

#include "engine/input/EventCustom.h"
#include "engine/input/EventListener.h"

namespace engine {

/// Hears the custom events of one name.
class EventListenerCustom : public EventListener {
  public:
    /// Hears one event of the name.
    using Callback = std::function<void(EventCustom*)>;

    /// A listener for the events called `eventName`.
    static EventListenerCustom* create(const std::string& eventName, Callback callback);
    /// Use `create`; public for `createAutoreleased`.
    EventListenerCustom();
    /// Nothing can fail.
    bool init(const std::string& eventName, Callback callback);

    /// The name it listens for.
    const std::string& getEventName() const { return _eventName; }

  private:
    friend class EventDispatcher;

    std::string _eventName;
    Callback _onCustomEvent;
};

}  // namespace engine
