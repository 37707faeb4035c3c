#pragma once

#include <algorithm>

/// The rules of a level's result, shared by the result panel, the level map, the saves and the
/// tools: how many levels there are, which comes next, the stars and the coins a win is worth.
namespace LevelResults {

/// Seventy levels, 0 to 69.
inline constexpr int kLevelCount = 70;
/// The last level; the one after it is the first again.
inline constexpr int kLastLevel = kLevelCount - 1;

/// Score per ball: above the first rate three stars, at the second or below one.
inline constexpr int kThreeStarRate = 39;
inline constexpr int kOneStarRate = 29;
/// Score per coin of the reward, for the first win of a level and for any later one.
inline constexpr int kFirstWinScorePerCoin = 500;
inline constexpr int kRepeatWinScorePerCoin = 2500;

/// The level played after a win of `level` among `levelCount` levels (a level pack may have
/// fewer than seventy).
constexpr int nextLevelAfter(int level, int levelCount) {
    return level + 1 >= levelCount ? 0 : level + 1;
}

/// The level played after a win of `level` of the seventy.
constexpr int nextLevelAfter(int level) {
    return nextLevelAfter(level, kLevelCount);
}

/// The stars of a win with `score` on a level with `progressTotal` balls to remove.
constexpr int starsFor(int score, int progressTotal) {
    // Every level holds balls to remove; should one not, the whole score is its rate.
    const int rate = score / std::max(progressTotal, 1);
    if (rate > kThreeStarRate) return 3;
    if (rate <= kOneStarRate) return 1;
    return 2;
}

/// The coins a win with `score` brings on a level that had `oldStars` before.
constexpr int rewardFor(int score, int oldStars) {
    return score / (oldStars == 0 ? kFirstWinScorePerCoin : kRepeatWinScorePerCoin);
}

}  // namespace LevelResults
