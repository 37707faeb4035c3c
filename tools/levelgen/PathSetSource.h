#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "PathShape.h"

namespace levels {

/// A fault in a source file: what is wrong, and where, as the JSON pointer of the value at
/// fault ("/paths/0/segments/2"; "" for the whole file).
struct SourceFault : std::runtime_error {
    SourceFault(const std::string& what, std::string at);
    /// The value at fault.
    std::string pointer;
};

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
    /// A picture of the tracks drawn by hand (a PNG file); empty: the track painter draws it.
    std::filesystem::path picture;

    /// Parses the JSON text of set `number`; throws std::runtime_error saying what is wrong.
    static PathSetSource parse(const std::string& text, int number);
    /// The same from a parsed document; throws SourceFault.
    static PathSetSource fromDocument(const rapidjson::Value& document, int number);
};

}  // namespace levels
