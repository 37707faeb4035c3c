#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

/// Removes its node from its parent, stopping the node's actions and schedules (its own
/// sequence included).
class RemoveSelf : public ActionInstant {
  public:
    /// A removal of the node it runs on.
    static RemoveSelf* create();
    bool init() { return true; }

    /// Removes the node from its parent, with cleanup.
    void update(float t) override;
};

}  // namespace engine
