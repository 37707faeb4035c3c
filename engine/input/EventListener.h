#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

namespace engine {

class Node;

/// What the event dispatcher calls; one listener is registered at most once at a time,
/// either on a node (scene-graph priority) or with a fixed priority.
class EventListener : public Ref {
  public:
    /// Which events a listener takes.
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, MOUSE, CUSTOM };

    /// Touch, key, mouse or custom, fixed at creation.
    Type getType() const { return _type; }
    /// Whether the listener is registered with a dispatcher now.
    bool isRegistered() const { return _registration != 0; }
    /// The node it is attached to; null for a fixed-priority or unregistered listener.
    Node* getAssociatedNode() const { return _node; }
    /// The fixed priority it was registered with (0 when on a node).
    int getFixedPriority() const { return _fixedPriority; }

  protected:
    explicit EventListener(Type type);

  private:
    friend class EventDispatcher;

    Type _type;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    // Serial of the current registration, 0 when unregistered: a delivery in progress tells
    // a listener removed and added again from the one it started with.
    std::uint64_t _registration = 0;
};

}  // namespace engine
