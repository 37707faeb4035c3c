#pragma once

#include <string>

/// Keeps save files that cannot be used beside the save, as "<name>.bad", with the copies of
/// earlier damage moved down to "<name>.bad.1" ... "<name>.bad.4", the oldest dropped: a file
/// damaged twice still leaves the player the first copy.
class DamagedCopies {
  public:
    /// How many copies of one file are kept.
    static constexpr int kKept = 5;

    /// The name of copy `age` of `path`: 0 the newest ("<path>.bad"), then "<path>.bad.<age>".
    static std::string copyName(const std::string& path, int age);
    /// Moves the earlier copies down and renames `path` to its newest copy. Returns "" or why
    /// it could not; then `path` is left where it is and no earlier copy is lost.
    static std::string keep(const std::string& path);
};
