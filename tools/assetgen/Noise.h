#pragma once

#include <cstdint>

/// A seeded source of white noise and uniform numbers (xorshift64*), the same on every
/// machine, so generated assets never change between runs.
class Noise {
  public:
    /// A source started from `seed` (any value).
    explicit Noise(std::uint64_t seed)
        : _state(seed * 0x9e3779b97f4a7c15ull + 0x2545f4914f6cdd1dull) {}

    /// The next number in [0, 1).
    double uniform() {
        _state ^= _state >> 12;
        _state ^= _state << 25;
        _state ^= _state >> 27;
        return static_cast<double>((_state * 0x2545f4914f6cdd1dull) >> 11) * 0x1.0p-53;
    }
    /// The next number in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    /// The next white-noise sample in [-1, 1).
    double white() { return uniform() * 2 - 1; }

  private:
    std::uint64_t _state;
};
