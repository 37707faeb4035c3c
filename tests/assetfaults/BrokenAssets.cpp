/*
 * Copies the generated asset tree into a fresh temporary folder and spoils one file there, so the
 * shared assets stay whole. The constructor copies, checks that the target exists, reads it and
 * applies one kind of damage; the destructor deletes the folder. An unknown asset or frame name
 * throws, so a test cannot go on with a tree that was never broken.
 */
#include "BrokenAssets.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "OversizedPng.h"

namespace fs = std::filesystem;

namespace {

// Far beyond any texture, and beyond what a decoder could hold in memory: 14.4 GB of pixels.
constexpr int kOversizedSide = 60000;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& file, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, before the function returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

BrokenAssets::BrokenAssets(const std::string& file, Damage damage, const std::string& frame) {
    std::string pattern = (fs::temp_directory_path() / "tavo-assetfaults-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so pattern holds the new folder's path
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    _root = pattern;
    fs::copy(TAVO_BINARY_DIR "/assets/res", _root + "/res", fs::copy_options::recursive);
    fs::create_directories(saves());
    fs::path target = fs::path(_root) / "res" / file;
    if (!fs::is_regular_file(target)) throw std::runtime_error("no asset " + file);
    std::string bytes = readAll(target);
    switch (damage) {
        case Damage::Removed:
            fs::remove(target);
            break;
        case Damage::Truncated:
            // Integer division: of 1001 bytes the first 500 stay.
            writeAll(target, bytes.substr(0, bytes.size() / 2));
            break;
        case Damage::Garbage:
            writeAll(target, "this is not what the name says it is\n");
            break;
        case Damage::Oversized:
        case Damage::OversizedCutOff:
            writeAll(target, oversizedPng(kOversizedSide, kOversizedSide,
                                          damage == Damage::OversizedCutOff));
            break;
        case Damage::RenamedFrame: {
            // The enclosing tags are part of the search, so a longer name that merely ends in the
            // frame's name is not hit. Only the first match is changed: a.png becomes
            // renamed_a.png.
            std::string key = "<key>" + frame + "</key>";
            std::size_t at = bytes.find(key);
            if (at == std::string::npos) throw std::runtime_error(file + " has no " + frame);
            bytes.replace(at, key.size(), "<key>renamed_" + frame + "</key>");
            writeAll(target, bytes);
            break;
        }
    }
}

BrokenAssets::~BrokenAssets() {
    // With an error code, a failed removal is reported there instead of thrown out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(_root, ignored);
}
