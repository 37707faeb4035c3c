#pragma once

#include "engine/math/Size.h"

namespace engine {

/// Drives the director without a window or GL, one fixed 1/60 s frame at a time: for tests
/// and tools that play the game headless. Creating it starts from a clean director with a
/// headless view of the given pixel size and the design resolution 720 x 1280 (fixed
/// height); destroying it clears the director again.
class FrameDriver {
  public:
    explicit FrameDriver(Size screen = {720, 1280});
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    /// Runs `frames` whole frames (logic, drawing when there is GL, autorelease drain).
    void step(int frames = 1);
};

}  // namespace engine
