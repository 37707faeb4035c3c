#pragma once

#include <string>

#include "engine/input/Event.h"

namespace engine {

/// A named event with an optional pointer to whatever its sender attaches.
class EventCustom : public Event {
  public:
    /// An event called `name`; `userData` stays owned by the sender.
    explicit EventCustom(std::string name, void* userData = nullptr);

    /// The name listeners are chosen by.
    const std::string& getEventName() const { return _name; }
    /// Whatever the sender attaches; the dispatcher never looks at it.
    void setUserData(void* userData) { _userData = userData; }
    /// See `setUserData`.
    void* getUserData() const { return _userData; }

  private:
    std::string _name;
    void* _userData;
};

}  // namespace engine
