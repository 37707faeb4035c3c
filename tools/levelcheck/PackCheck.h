#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace levels {

/// Checks a level pack's sources with the rules of the built-in levels: reads them, builds
/// the pack into a scratch folder, checks every level of it, and reports each fault at the
/// file and line a person has to change.
class PackCheck {
  public:
    /// Every fault of the pack in `folder`, each "FILE:LINE: what is wrong; what to change",
    /// FILE relative to the folder; empty when the pack may be played.
    static std::vector<std::string> run(const std::filesystem::path& folder);
};

}  // namespace levels
