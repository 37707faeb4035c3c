#pragma once

#include <array>

/// Follows the game's random source (lrand48) between two moments: whoever draws from it
/// outside the game's own steps (the autoplayer's aim) is counted, so that a replay can draw
/// the same numbers at the same moment and the game's later draws stay the same.
class RandomTrail {
  public:
    /// Remembers where the source stands now.
    void mark();
    /// How many numbers were drawn since `mark` (then marks again); -1 when the source was
    /// reseeded or more than `limit` numbers were drawn.
    long drawsSinceMark(long limit);

  private:
    using State = std::array<unsigned short, 3>;
    /// The source's state now, left as it was.
    static State now();

    State _marked{};
};
