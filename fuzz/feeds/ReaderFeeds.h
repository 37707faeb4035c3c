#pragma once

#include <string>
#include <string_view>
#include <vector>

class FuzzWorkspace;

/// Every reader of outside data, driven the way the game drives it, one input at a time. A
/// feed returns what broke a property every input must keep ("" when all held); the fuzz
/// targets abort on it and the replay test reports it. Memory faults and undefined behaviour
/// are left to the sanitizers.
class ReaderFeeds {
  public:
    /// Runs one input through one reader inside `workspace`.
    using Feed = std::string (*)(const FuzzWorkspace& workspace, std::string_view input);

    /// One fuzz target: its name, its feed and where its seeds lie in the asset tree.
    struct Target {
        const char* name;
        Feed feed;
        /// fnmatch(3) patterns of asset names (relative to res/) that seed it.
        std::vector<const char*> seedPatterns;
        /// Whether its inputs are stored encoded, so mutations should work on the decoded text.
        bool encoded = false;
    };

    /// Every target, in a fixed order.
    static const std::vector<Target>& targets();
    /// The target called `name`, or null.
    static const Target* find(std::string_view name);
    /// The asset names under `assetRoot` that seed `target`, sorted.
    static std::vector<std::string> seedNames(const Target& target, const std::string& assetRoot);

    /// Decoding, and encoding what was decoded back to the same bytes.
    static std::string decodeData(const FuzzWorkspace& workspace, std::string_view input);
    /// Splitting; the first byte picks the delimiter's length, the delimiter follows.
    static std::string split(const FuzzWorkspace& workspace, std::string_view input);
    /// The input as the encoded file of level 1, its path set and points from the tree.
    static std::string levelFile(const FuzzWorkspace& workspace, std::string_view input);
    /// The input as the encoded path set of level 1.
    static std::string pathSet(const FuzzWorkspace& workspace, std::string_view input);
    /// The input as the encoded first point file of level 1's path set.
    static std::string pointFile(const FuzzWorkspace& workspace, std::string_view input);
    /// The input as all six save files: loaded, written back unchanged and loaded again.
    static std::string saveFile(const FuzzWorkspace& workspace, std::string_view input);
    /// The input as a sprite sheet beside the digit pages.
    static std::string spriteSheet(const FuzzWorkspace& workspace, std::string_view input);
    /// The input as a bitmap font, parsed and loaded.
    static std::string bitmapFont(const FuzzWorkspace& workspace, std::string_view input);
    /// The input as a particle file, parsed, and a system made from it.
    static std::string particleFile(const FuzzWorkspace& workspace, std::string_view input);
    /// The input as a picture file, its header read and, within the size limits, decoded.
    static std::string pictureFile(const FuzzWorkspace& workspace, std::string_view input);
    /// The input as a replay file: refused with a line and a reason, or read, written back
    /// and read again to the same replay.
    static std::string replayFile(const FuzzWorkspace& workspace, std::string_view input);

    /// The input as a built level pack's description, read as `tavo2 --levels` reads it.
    static std::string packDescription(const FuzzWorkspace& workspace, std::string_view input);

  private:
    /// Loads level 1 as the play scene does and checks what a playable level promises.
    static std::string loadLevel(const FuzzWorkspace& workspace);
    /// The path-set folder level 1 of the tree names ("path_data_encode/<n>/").
    static std::string levelOnePathFolder(const FuzzWorkspace& workspace);
};
