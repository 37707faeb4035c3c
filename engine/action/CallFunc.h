#pragma once

#include <functional>

#include "engine/action/ActionInstant.h"

namespace engine {

/// Calls a function once, when it runs. The function may stop this action, remove its node
/// or run new actions.
class CallFunc : public ActionInstant {
  public:
    /// A call of `function` (an empty one does nothing).
    static CallFunc* create(std::function<void()> function);
    /// What `create` calls.
    bool init(std::function<void()> function);

    /// Calls the function.
    void update(float t) override;

  private:
    std::function<void()> _function;
};

}  // namespace engine
