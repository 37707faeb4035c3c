#pragma once

#include <string>

#include "data/LevelResults.h"

/// The levels the game plays: its own seventy, or a level pack built by the level generator
/// played in their place. A pack keeps its stars, scores and open levels in a folder of its
/// own under the data folder; the coins and the sound switches stay the player's.
class LevelPack {
  public:
    /// A pack holds 1 to this many levels: the places of the level map.
    static constexpr int kMaxLevels = LevelResults::kLevelCount;
    /// The built pack's description, beside its "res" folder.
    static constexpr const char* kDescription = "pack.json";
    /// The folder of the data folder that holds one folder per pack played.
    static constexpr const char* kProgressFolder = "packs";
    /// The longest name a pack may have (bytes).
    static constexpr std::size_t kMaxNameLength = 60;
    /// Of a folder name, at most this much comes from the pack's name.
    static constexpr std::size_t kMaxSlugLength = 40;

    /// What a built pack's description says.
    struct Description {
        std::string name;    ///< the pack's name
        int levels = 0;      ///< how many levels it has
        std::string source;  ///< where its sources were when it was built; may be ""
        std::string fault;   ///< why the description cannot be used; "" when it can
    };

    /// Reads the description of the built pack in `folder`.
    static Description read(const std::string& folder);
    /// Plays the pack `description` of the built pack in `folder` from now on: its level
    /// files come before the game's own, and its progress is kept in its own folder. Call it
    /// once the asset root is set and before the saves are read.
    static void install(const std::string& folder, const Description& description);
    /// Back to the game's own levels.
    static void reset();

    /// How many levels are played: the pack's, or the game's seventy.
    static int levelCount() { return _levelCount; }
    /// Whether a pack is played.
    static bool isInstalled() { return !_name.empty(); }
    /// The name of the pack played, or "".
    static const std::string& name() { return _name; }

    /// The name of the progress folder of the pack named `name`: the name's letters and
    /// digits in lower case, every other run of characters a "-", cut to `kMaxSlugLength`,
    /// then "-" and eight hexadecimal digits of a hash of the whole name. Two names that
    /// read alike ("My pack", "my-pack!") get different folders; the result is never empty,
    /// "." or "..", and holds only [a-z0-9-].
    static std::string folderName(const std::string& name);

  private:
    static int _levelCount;
    static std::string _name;
};
