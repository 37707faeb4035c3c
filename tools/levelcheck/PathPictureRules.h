#pragma once

#include <string>
#include <vector>

#include "PathSetRules.h"

namespace levels {

/// What the play scene needs of a path set's picture: the field's size, the tracks drawn
/// where the balls roll, and nothing over the cannon's emplacements (the picture is drawn
/// above the cannon).
class PathPictureRules {
  public:
    /// The picture's alpha along a path's centre line is at least this, but for the end
    /// hole's see-through floor.
    static constexpr int kTrackAlpha = 250;
    /// Around each emplacement the picture is fully transparent this far.
    static constexpr float kClearRadius = 75;

    /// Every rule the picture `name` (looked up through the search paths) breaks for `set`.
    static std::vector<std::string> check(const std::string& name, const PathSetData& set);
};

}  // namespace levels
