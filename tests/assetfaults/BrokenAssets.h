#pragma once

#include <string>

/// How an asset file is broken for a test.
enum class Damage {
    /// The file is gone.
    Removed,
    /// Only its first half is left.
    Truncated,
    /// Its bytes are replaced by text that is no asset of any kind.
    Garbage,
    /// In a sprite sheet, one frame's name is changed, so that name is asked for in vain.
    RenamedFrame,
    /// Replaced by a real PNG whose header says 60000 x 60000, with all its (zero) rows.
    Oversized,
    /// The same, its rows cut off after the first megabyte of their data.
    OversizedCutOff,
};

/// A copy of the generated asset tree in a temporary folder (removed at the end), with one
/// file broken.
class BrokenAssets {
  public:
    /// Copies the tree; breaks `file` (a name under "res/") by `damage`. For RenamedFrame,
    /// `file` is the sheet and `frame` the frame name that disappears from it.
    BrokenAssets(const std::string& file, Damage damage, const std::string& frame = "");
    ~BrokenAssets();
    BrokenAssets(const BrokenAssets&) = delete;
    BrokenAssets& operator=(const BrokenAssets&) = delete;

    /// The folder holding "res".
    const std::string& root() const { return _root; }
    /// A folder for the save files.
    std::string saves() const { return _root + "/saves"; }

  private:
    std::string _root;
};
