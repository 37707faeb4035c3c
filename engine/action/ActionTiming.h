#pragma once

#include <algorithm>

namespace engine {

/// Float steps of 1/60 s do not add up exactly: a time within this margin of a mark counts
/// as reached, so that 12 steps make 0.2 s (the scheduler uses the same margin).
inline constexpr double kActionTimeEpsilon = 1e-4;

/// Whether `time` seconds have reached `mark` seconds, within the margin.
inline bool actionTimeReached(double time, double mark) {
    return time + kActionTimeEpsilon >= mark;
}

/// How far `time` is through a span of `length` seconds: exactly 1 once the end is reached,
/// else time / length clamped to 0..1.
inline float actionProgress(double time, double length) {
    if (actionTimeReached(time, length)) return 1;
    return static_cast<float>(std::clamp(time / length, 0.0, 1.0));
}

}  // namespace engine
