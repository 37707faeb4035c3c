#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

/// Something that changes a node over time. The action manager steps it once per frame
/// until it is done. An action runs on one node at a time; `stop` follows every
/// `startWithTarget` exactly once.
class Action : public Ref {
  public:
    /// The tag of an action that was given none.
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

    /// The node the action runs on; null before it starts and once it has stopped.
    Node* getTarget() const { return _target; }
    /// The node the action was last started on, kept after it stops.
    Node* getOriginalTarget() const { return _originalTarget; }
    /// A number to find or stop the action by on its node.
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

  protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = kInvalidTag;
};

}  // namespace engine
