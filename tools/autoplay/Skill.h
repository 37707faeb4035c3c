#pragma once

#include <optional>
#include <string>

/// How well the autoplayer plays: how far its aim strays, how long it takes to decide, how
/// far ahead it sees and which of the game's helps it uses. Every setting chooses its target
/// the same way from what it sees; the skill is in the hand, the eye and the habits.
struct Skill {
    /// The setting's name on the command line and in reports.
    std::string name;
    /// Standard deviation of the aim, in degrees, around the direction it means to shoot.
    float aimErrorDegrees = 0;
    /// Frames between the cannon being ready to fire again and the next release: at least
    /// `reactionFrames`, plus a number drawn evenly from 0 to `reactionSpreadFrames` for each
    /// shot.
    int reactionFrames = 0;
    int reactionSpreadFrames = 0;
    /// Frames it is willing to wait, beyond its reaction, for the chains to stand still
    /// (no gap closing, no ball gliding in) so that its forecast holds.
    int patienceFrames = 0;
    /// Whether it forecasts where the chains will be while the shot flies and leads its aim;
    /// without, it aims at the chains as they stand when it fires.
    bool forecasts = true;
    /// The chance, in percent, that it swaps the cannon's balls when the waiting one is the
    /// better shot.
    int swapPercent = 100;
    /// From this level on it buys a bomb when a chain nears its end and the coins are there;
    /// 0: never.
    int firstBombLevel = 0;

    /// The setting called `name` ("strong", "weak" or "human"), or nothing.
    static std::optional<Skill> named(const std::string& name);
};
