/*
 * Runs the asset generator as a separate process and judges it by its exit status and the files it
 * leaves. Tests that expect output give it a temporary folder of their own. To compare trees, each
 * one is reduced to a map from relative file name to content hash, so two trees match when names
 * and hashes do.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "AssetManifest.h"
#include "AssetTree.h"
#include "Picture.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
  public:
    // The tag keeps folders of one process apart, the process id those of test processes running
    // at the same time.
    explicit TempFolder(const std::string& tag)
        : _path(fs::temp_directory_path() /
                ("tavo-assets-" + tag + "-" + std::to_string(getpid()))) {
        // A process that ended early may have left a folder of this name, and its files would
        // count as output.
        fs::remove_all(_path);
        fs::create_directories(_path);
    }
    // The object must not be copied: the first copy destroyed would remove the folder from under
    // the other.
    ~TempFolder() { fs::remove_all(_path); }
    const fs::path& path() const { return _path; }

  private:
    fs::path _path;
};

// The arguments go through the shell, so callers quote their paths. The result is the raw status
// of std::system, fit only for comparing with 0; error output still shows.
int runGenerator(const std::string& arguments) {
    const std::string command =
        std::string("\"") + TAVO_ASSETGEN + "\" " + arguments + " > /dev/null";
    return std::system(command.c_str());
}

// Every file under `root`, by relative name, with a 64-bit FNV-1a hash of its bytes.
std::map<std::string, std::uint64_t> fingerprint(const fs::path& root) {
    std::map<std::string, std::uint64_t> out;
    // Throws if `root` does not exist, rather than giving an empty map.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::uint64_t h = 1469598103934665603ull;
        for (unsigned char b : asset_tree::bytes(entry.path()))
            h = (h ^ b) * 1099511628211ull;
        // Relative names let trees under different roots compare equal.
        out[fs::relative(entry.path(), root).string()] = h;
    }
    return out;
}

TEST(Generator, TwoRunsWriteIdenticalTrees) {
    const TempFolder first("a"), second("b");
    ASSERT_EQ(runGenerator("\"" + first.path().string() + "\""), 0);
    ASSERT_EQ(runGenerator("\"" + second.path().string() + "\""), 0);
    const auto a = fingerprint(first.path() / "res");
    const auto b = fingerprint(second.path() / "res");
    // Without this, two runs that wrote next to nothing would pass as identical.
    EXPECT_GT(a.size(), manifest::pictures().size());
    EXPECT_EQ(a, b);
    // The build's own tree came from the same generator (other tools add their own files
    // to it, such as the level data).
    const auto built = fingerprint(asset_tree::resFolder());
    for (const auto& [name, hash] : a) {
        const auto it = built.find(name);
        EXPECT_TRUE(it != built.end() && it->second == hash)
            << name << " differs in the build's tree";
    }
}

TEST(Generator, DrawsAContactSheetWithoutWritingATree) {
    const TempFolder folder("sheet");
    const fs::path sheet = folder.path() / "sheet.png";
    ASSERT_EQ(runGenerator("--contact-sheet \"" + sheet.string() + "\""), 0);
    const Picture p(sheet);
    ASSERT_TRUE(p.valid());
    // An average of 150 x 150 pixels per picture: 40 pictures need more than 900000. The cast
    // keeps the product out of int range limits.
    EXPECT_GT(static_cast<double>(p.width()) * p.height(),
              150.0 * 150 * manifest::pictures().size())
        << "too small to show every picture";
    EXPECT_FALSE(fs::exists(folder.path() / "res"));
}

TEST(Generator, RefusesAMissingOutputFolder) {
    EXPECT_NE(runGenerator(""), 0);
}

}  // namespace
