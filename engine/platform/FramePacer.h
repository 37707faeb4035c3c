#pragma once

#include <cstdint>

namespace engine {

class Director;

/// The fixed-step pacing of a real-time run, shared by the desktop loop and the browser's
/// animation frame: wall-clock time accumulates, every whole step interval in it runs one
/// logic step, and a frame that ran any steps is drawn once.
class FramePacer {
  public:
    /// One step is due at once: the first frame shows as soon as the game is ready, not a
    /// frame's time later.
    explicit FramePacer(const Director& director);

    /// Adds `elapsed` seconds of wall-clock time and runs the logic steps now due (at most
    /// `kMaxCatchUpSteps`, and none past `maxFrames` when that is not 0), then draws if any
    /// ran. Returns how many steps ran.
    int advance(Director& director, double elapsed, std::uint64_t maxFrames = 0);
    /// Forgets the time gathered so far: while the frame loop is stopped no time is due.
    void stop() { _pending = 0; }

    /// A machine too slow for 60 steps a second catches up with at most this many steps per
    /// drawn frame, then slows the game down rather than spiralling.
    static constexpr int kMaxCatchUpSteps = 5;

  private:
    double _pending;
};

}  // namespace engine
