#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// Where the build wrote the asset tree, and plain reads from it.
namespace asset_tree {

/// The "res" folder of the build's asset root.
std::filesystem::path resFolder();
/// The full path of the game's file `name`.
std::filesystem::path path(const std::string& name);
/// The whole file, or empty when it is missing.
std::vector<unsigned char> bytes(const std::filesystem::path& file);
/// The whole file as text.
std::string text(const std::filesystem::path& file);

}  // namespace asset_tree
