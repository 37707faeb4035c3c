#pragma once

#include "engine/input/EventKeyboard.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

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

    /// A finger goes down / moves / lifts / is cancelled at `point` in design units, through
    /// the dispatcher as a view would report it.
    void touchBegan(Vec2 point, int id = 0);
    void touchMoved(Vec2 point, int id = 0);
    void touchEnded(Vec2 point, int id = 0);
    void touchCancelled(Vec2 point, int id = 0);
    /// Down and up at the same point, with no frame in between.
    void tap(Vec2 point, int id = 0);
    /// A key press and release.
    void pressKey(EventKeyboard::KeyCode code);
};

}  // namespace engine
