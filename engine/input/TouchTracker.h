#pragma once

#include <map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"

namespace engine {

/// The touches a view has reported down, by finger id: turns its reports of ids and points
/// (pairs by index; extra ids or points are ignored) into touches that live from touch-down
/// to release. An id repeated within one report counts once.
class TouchTracker {
  public:
    using Touches = std::vector<RefPtr<Touch>>;

    /// What a touch-down report changed.
    struct Began {
        /// Touches of ids reported down again: their release was lost. They are forgotten.
        Touches lost;
        /// The new touches (none when not recording).
        Touches began;
    };

    /// Fingers `ids` came down at `points`; with `record` false they are not kept (nobody is
    /// to hear of them), but the lost ones are still forgotten.
    Began begin(const std::vector<int>& ids, const std::vector<Vec2>& points, bool record);
    /// Moves the touches that are down; unknown ids are left out.
    Touches move(const std::vector<int>& ids, const std::vector<Vec2>& points);
    /// Moves the touches that are down to their last points and forgets them.
    Touches finish(const std::vector<int>& ids, const std::vector<Vec2>& points);

  private:
    std::map<int, RefPtr<Touch>> _touches;
};

}  // namespace engine
