#pragma once

#include <set>
#include <string>
#include <string_view>

/// Which first-play hints this player has seen, kept in "hints.json" beside the saves (not in
/// the save files, whose format stays as it is): {"shown": ["aim", "match", ...]}. Read at the
/// first question, written at once when a hint is first shown (the browser copies the folder
/// to its lasting storage after every write). A missing file is a new player; a damaged one is
/// logged and read as a new player, and written whole again at the next hint. Names the game
/// does not know are kept, so an older game does not forget what a newer one showed.
class HintBook {
  public:
    /// The file's name in the writable folder.
    static constexpr const char* kFileName = "hints.json";

    /// Whether the hint called `name` has been shown to this player.
    static bool isShown(std::string_view name);
    /// Remembers that `name` has been shown, and writes the file when that is news.
    static void markShown(std::string_view name);
    /// A set of names, found by a name's view without a copy.
    using Names = std::set<std::string, std::less<>>;
    /// Every name shown so far: the starting state a recorded game carries.
    static const Names& shownNames();
    /// Takes `names` as the names shown, as a returning player's file would give them, without
    /// writing anything.
    static void assumeShown(const Names& names);
    /// Takes every hint as shown: a returning player, as the tests of play and the autoplayer
    /// meet the game.
    static void assumeAllShown();
    /// The file's text for `names`.
    static std::string toJson(const Names& names);
    /// The names in `text`; false when it is not such a file, with the reason in `why`.
    static bool fromJson(const std::string& text, Names& names, std::string& why);
    /// Forgets what was read: the next question reads the file again, as a new process does.
    static void reset();

  private:
    /// Reads the file once.
    static void load();

    static Names _shown;
    static bool _loaded;
};
