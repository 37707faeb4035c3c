#pragma once

namespace engine {

class Node;

/// Delivers touches, keys and custom events to listeners.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Listeners attached to `target` get nothing until resumed (the node left the scene).
    void pauseEventListenersForTarget(Node* target);
    void resumeEventListenersForTarget(Node* target);
    /// Drops every listener attached to `target` (the node is going away).
    void removeEventListenersForTarget(Node* target);
};

}  // namespace engine
