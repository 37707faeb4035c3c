#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

/// Something that changes a node over time. The action manager steps it once per frame
/// until it is done.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    /// Binds the action to the node it changes; called when the action starts.
    virtual void startWithTarget(Node* target);
    /// Called when the action ends or is stopped; the target is forgotten.
    virtual void stop();
    /// Whether the action has finished.
    virtual bool isDone() const { return true; }
    /// Advances the action by `dt` seconds.
    virtual void step(float dt) = 0;
    /// Applies the state at progress `t` in 0..1.
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return _target; }
    /// The node the action was started on, kept while the target is borrowed by an inner
    /// action (a sequence hands its own target to its members).
    Node* getOriginalTarget() const { return _originalTarget; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = kInvalidTag;
};

/// An action with a length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

protected:
    float _duration = 0;
};

}  // namespace engine
