#pragma once

#include <optional>
#include <string>

/// How well the autoplayer plays: how far its aim strays and how long it takes to react.
/// Both settings plan their shots the same way; skill is only in the hand and the eye.
struct Skill {
    /// The setting's name on the command line and in reports.
    std::string name;
    /// Standard deviation of the aim, in degrees, around the direction it means to shoot.
    float aimErrorDegrees = 0;
    /// Frames between the cannon being ready to fire again and the next release.
    int reactionFrames = 0;
    /// Frames it is willing to wait, beyond its reaction, for the chains to stand still
    /// (no gap closing, no ball gliding in) so that its forecast holds.
    int patienceFrames = 0;

    /// The setting called `name` ("strong" or "weak"), or nothing.
    static std::optional<Skill> named(const std::string& name);
};
