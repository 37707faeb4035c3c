/*
 * Turns the game's file names into full paths in the build tree and reads whole files; text() goes
 * through bytes(), so both get the data unconverted.
 */
#include "AssetTree.h"

#include <fstream>
#include <iterator>

namespace asset_tree {

std::filesystem::path resFolder() {
    return std::filesystem::path(TAVO_BINARY_DIR) / "assets" / "res";
}

std::filesystem::path path(const std::string& name) {
    return resFolder() / name;
}

std::vector<unsigned char> bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A failed open leaves nothing to iterate, so missing and empty files look alike.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string text(const std::filesystem::path& file) {
    const std::vector<unsigned char> b = bytes(file);
    return {b.begin(), b.end()};
}

}  // namespace asset_tree
