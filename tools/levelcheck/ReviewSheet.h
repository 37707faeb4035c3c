#pragma once

#include <string>

namespace levels {

/// A picture for the people who design levels: every path set's picture as the play screen
/// shows it, with the controls of the narrowest and the widest screen, the cannon's reach,
/// the declared crossings and a chain of balls laid over it.
class ReviewSheet {
  public:
    /// Draws the path sets of levels 1 to `count` of the asset root `root` into the PNG file
    /// `file`; false when it cannot be written.
    static bool draw(const std::string& root, int count, const std::string& file);
};

}  // namespace levels
