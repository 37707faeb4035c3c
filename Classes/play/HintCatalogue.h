#pragma once

#include <string>
#include <vector>

/// The first-play hints: three lessons of the first level, then one line for each thing the
/// player meets for the first time.
enum class HintId {
    AIM,            ///< aim and fire (the first level)
    MATCH,          ///< three of a colour are cleared (the first level)
    SWAP,           ///< the cannon's two balls swap (the first level)
    POWER_UP_COIN,  ///< one per power-up, in the order of the power-up kinds
    POWER_UP_LIGHTNING,
    POWER_UP_CHANGE_COLOUR,
    POWER_UP_SAME_COLOUR,
    POWER_UP_FREEZE,
    POWER_UP_SLOW,
    POWER_UP_FAST,
    COLOURFUL,  ///< the cannon holds a colourful ball
    BOMB,       ///< the coins buy a bomb
    BASES,      ///< the cannon can move to another base
    PATHS,      ///< chains come on more than one path
};

/// What a hint says and the picture beside it.
struct HintWords {
    /// One or two lines, split at "\n".
    std::string text;
    std::string picture;
};

/// The names, words and order of the hints.
class HintCatalogue {
  public:
    /// Every hint, the lessons first.
    static const std::vector<HintId>& all();
    /// The name the hint is remembered by in the hints file.
    static const char* name(HintId id);
    /// Its words: the desktop's keys are named while the desktop controls are on.
    static HintWords words(HintId id);
    /// The pause panel's line that tells how to see every hint again.
    static std::string reviewLine();
    /// The hint of the power-up kind `prop` (0 to 6).
    static HintId powerUp(int prop);
    /// The power-up kind hint `id` names, or -1 when it names none.
    static int powerUpKind(HintId id);
    /// Whether `id` is one of the first level's lessons.
    static bool isLesson(HintId id);
};
