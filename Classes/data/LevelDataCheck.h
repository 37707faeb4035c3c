#pragma once

#include <string>

#include <rapidjson/document.h>

/// The checks a level and its path set must pass before the chains may use them: every member
/// present with its JSON type, and no value the chain code cannot work with.
class LevelDataCheck {
  public:
    /// The play scene keeps one danger mark per path, for at most this many paths.
    static constexpr int kMaxPaths = 4;
    /// A new colour run must differ from the last one, so a task needs two colours at least;
    /// there are six ball colours.
    static constexpr int kMinBallTypes = 2;
    static constexpr int kMaxBallTypes = 6;
    /// Power-up kinds run from the coin (0) to the speed-up (6).
    static constexpr int kMaxPropType = 6;
    /// Chains run forwards (0 stands still); beyond this one crosses any path in one frame,
    /// and the speed-up's extra point stays in range.
    static constexpr int kMaxVelocity = 1000;
    /// Far more balls than any level lets in, in one task and in all tasks together; keeps
    /// the play scene's ball counts and its progress total in range.
    static constexpr int kMaxBalls = 100000;

    /// What is wrong with a parsed level document, or "" when it is usable.
    static std::string checkLevel(const rapidjson::Value& level);
    /// What is wrong with a parsed path-set document, or "" when it is usable.
    static std::string checkPathSet(const rapidjson::Value& pathSet);
    /// Which task of a usable level asks for more paths than the set's `pathCount`, or "".
    static std::string checkActivePaths(const rapidjson::Value& level, int pathCount);

  private:
    /// What is wrong with one task, or "".
    static std::string checkTask(const rapidjson::Value& task);
};
