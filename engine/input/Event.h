#pragma once

namespace engine {

class Node;

/// Something the event dispatcher delivers to listeners: a touch phase, a key, a pointer move
/// or a named custom event.
class Event {
  public:
    /// Which listeners an event goes to.
    enum class Type { TOUCH, KEYBOARD, MOUSE, CUSTOM };

    /// Events are used through their own types.
    virtual ~Event();

    /// Touch, key, mouse or custom.
    Type getType() const { return _type; }
    /// Stops the delivery: listeners after the current one get nothing of this event.
    void stopPropagation() { _stopped = true; }
    /// Whether a listener stopped it.
    bool isStopped() const { return _stopped; }
    /// While a listener runs, the node it is attached to (null for a fixed-priority one).
    Node* getCurrentTarget() const { return _currentTarget; }

  protected:
    explicit Event(Type type) : _type(type) {}

  private:
    friend class EventDispatcher;

    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

}  // namespace engine
