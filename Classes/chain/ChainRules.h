#pragma once

#include <utility>

/// The numbers and pure rules of the chains and the shot, shared by the game and by every tool
/// that forecasts or checks play: the tools follow the game because they use the same rules.
namespace ChainRules {

/// Path points between neighbouring balls; a shot within it of a ball hits that ball.
inline constexpr int kSpacing = 52;
/// Entry speed, until the head has passed `kEntryPoint`; also the speed of making room.
inline constexpr int kEntrySpeed = 13;
/// The point the head must reach before the task's speed applies.
inline constexpr int kEntryPoint = 520;
/// A head this close to its path end shows the danger mark.
inline constexpr int kDangerDistance = 520;
/// Speed of closing a gap and of rushing off a lost level.
inline constexpr int kRollBackSpeed = 26;
/// How long a speed power-up runs.
inline constexpr int kPropFrames = 360;
/// Design units a shot flies per frame.
inline constexpr int kShotStep = 26;

/// Whether a head at path point `head` is near the end of a path of `pathLength` points.
constexpr bool nearPathEnd(int head, int pathLength) {
    return head >= pathLength - kDangerDistance;
}

/// Path points per frame of a chain moving normally with its head at `head`, the task's
/// `velocity` and the frames left of the freeze, slow-down and speed-up power-ups.
constexpr int advanceSpeed(int head, int velocity, int freeze, int slow, int fast) {
    if (head < kEntryPoint) return kEntrySpeed;
    int speed = velocity;
    if (fast > 0) speed = velocity + 1;
    if (slow > 0) speed = velocity > 1 ? velocity - 1 : velocity;
    if (speed <= 0 || freeze != 0) speed = 0;
    return speed;
}

/// The push from the tail: where the ball `fromTail` places in front of the tail goes when the
/// tail stood at `tail` and the chain advances `speed` points. A ball already at or beyond it
/// stops the push: it and the balls in front of it are beyond a gap.
constexpr long pushTarget(int tail, int speed, int fromTail) {
    return static_cast<long>(tail) + speed + static_cast<long>(kSpacing) * fromTail;
}

/// The side a shot joins the ball it hit at list index `hit` on: in front (index `hit`) when it
/// is at least as near the path point ahead of that ball as the one behind, else behind.
constexpr int joinIndex(int hit, float distanceBehind, float distanceAhead) {
    return distanceBehind >= distanceAhead ? hit : hit + 1;
}

/// The balls a lightning or colour-change power-up on the ball at `index` of a chain of
/// `count` reaches, as first index and count: both ends grow together until the range holds
/// more than nine balls, so eleven with room on both sides, ten when one side runs short, the
/// whole chain when it is short.
constexpr std::pair<int, int> powerUpReach(int index, int count) {
    constexpr int kGrowWhileAtMost = 9;
    const int lastIndex = count - 1;
    int first = index;
    int last = index;
    for (;;) {
        bool moved = false;
        if (first > 0) {
            --first;
            moved = true;
        }
        if (last < lastIndex) {
            ++last;
            moved = true;
        }
        if (last - first + 1 > kGrowWhileAtMost || !moved) break;
    }
    return {first, last - first + 1};
}

}  // namespace ChainRules
