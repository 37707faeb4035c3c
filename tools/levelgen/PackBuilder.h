#pragma once

#include <filesystem>

#include "PackSource.h"

namespace levels {

/// Builds a level pack into the form the game plays: "pack.json" with the pack's name, its
/// number of levels and where its sources are, and under "res" the encoded level, path-set
/// and point files and the path pictures, named as the game's own.
class PackBuilder {
  public:
    /// The built pack's description, beside its "res" folder.
    static constexpr const char* kDescription = "pack.json";

    /// Writes `pack` (read without faults) into `out`. A folder that already holds a built
    /// pack is built anew; any other folder must be empty or new. Throws std::runtime_error.
    static void build(const PackSource& pack, const std::filesystem::path& out);

  private:
    /// Makes `out` ready for a build.
    static void prepare(const std::filesystem::path& out);
};

}  // namespace levels
