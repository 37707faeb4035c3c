#pragma once

#include <string>
#include <vector>

#include "PathShape.h"

namespace levels {

/// A path set as it is written under content/levels/paths: one to four paths, the places of
/// the cannon's emplacements and the points where two paths are meant to cross.
struct PathSetSource {
    /// The set's number: the "path" of the levels that use it.
    int number = 0;
    /// A short description for the people who design levels.
    std::string name;
    /// Where the cannon can stand; it starts on the first.
    std::vector<Point> emplacements;
    /// Where paths are meant to cross (or one path itself).
    std::vector<Point> crossings;
    /// One to four paths, in the order of their point files.
    std::vector<PathShape> paths;

    /// Parses the JSON text of set `number`; throws std::runtime_error saying what is wrong.
    static PathSetSource parse(const std::string& text, int number);
};

}  // namespace levels
