#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/ViewInput.h"
#include "shell/Tool.h"

/// What a replay must be played with: the game's rules and the level data it was made on.
struct ReplayFingerprint {
    /// `Replay::kRulesVersion` of the game that recorded it.
    int rules = 0;
    /// The level data the game loaded, as `LevelDataFingerprint` sums it up.
    std::string levels;
    bool operator==(const ReplayFingerprint&) const = default;
};

/// How a recorded game started: the screen it opened on, the progress it played from and the
/// host's and window's answers that shape the game. Every field has a name in the file, so
/// more can join without a new format.
struct ReplayStart {
    /// The screen the game opened on.
    enum class Screen {
        LOADING,  ///< the loading screen, as the game starts
        LEVEL,    ///< the play screen of `level` at once (the autoplayer's start)
    };
    Screen screen = Screen::LOADING;
    int level = 1;      ///< the current level, 1 to 70
    int bestLevel = 1;  ///< the furthest unlocked level, 1 to 70
    int coins = 0;
    bool sound = true;
    bool music = true;
    std::vector<int> stars;        ///< per level from 1, as saved
    std::vector<int> scores;       ///< best scores per level from 1, as saved
    int loadingMs = 2000;          ///< the host's loading time
    int giftCount = -1;            ///< the host's gift count
    float visibleWidth = 720;      ///< the visible width in design units (the height is 1280)
    bool desktopControls = false;  ///< the desktop's keys had their meanings
    int openLevel = 0;             ///< the developer's shortcut to a level (0: none)
    /// The first-play hints the player had seen: a new player's first level holds its chains
    /// under the first hint, a returning player's does not.
    std::vector<std::string> hintsShown;
};

/// One thing that reached the game at a frame: an input the dispatcher handled, a request of
/// the host, or numbers an outside player (the autoplayer) drew from the game's random source.
struct ReplayEvent {
    enum class Kind { INPUT, HOST, DRAWS };
    /// Frames stepped before it reached the game.
    std::uint64_t frame = 0;
    Kind kind = Kind::INPUT;
    engine::ViewInput input;
    Tool::HostRequest host = Tool::HostRequest::SKIP_LOADING;
    long draws = 0;
    bool operator==(const ReplayEvent& other) const;
};

/// A level that ended: at which frame, and how.
struct ReplayOutcome {
    std::uint64_t frame = 0;  ///< frames stepped when its result panel showed
    int level = 1;            ///< from 1
    bool won = false;
    int score = 0;
    int stars = 0;  ///< 0 after a loss
    bool operator==(const ReplayOutcome&) const = default;
};

/// A recorded game, as the file holds it.
struct Replay {
    /// The version of the file format this game writes and reads.
    static constexpr int kFormatVersion = 1;
    /// Raised whenever a change of the game's rules makes old replays play differently.
    static constexpr int kRulesVersion = 1;
    /// How the recording ended.
    enum class Ending {
        LEVEL,  ///< written as a level ended; the game went on (or stopped before its end)
        GAME,   ///< the game ended
    };

    ReplayFingerprint fingerprint;
    long seed = 0;
    ReplayStart start;
    std::vector<ReplayEvent> events;      ///< in the order they reached the game
    std::vector<ReplayOutcome> outcomes;  ///< every level finished, in order
    std::uint64_t frames = 0;             ///< frames played
    Ending ending = Ending::GAME;
};
