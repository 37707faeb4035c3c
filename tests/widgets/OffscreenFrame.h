#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/Scene.h"

namespace engine {
class OffscreenView;
}

/// A director with an offscreen GL view of `width` x `height` pixels and a design area of
/// the same size (one unit is one pixel), running an empty scene. Frames are drawn with the
/// real renderer and read back. At the end the director is cleared; if the test failed, the
/// last frame is written as "<test name>.png" in the working folder.
class OffscreenFrame {
  public:
    OffscreenFrame(int width, int height);
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    /// Whether GL is there (the view made its context).
    bool valid() const;
    engine::Scene* scene() const { return _scene.get(); }
    /// Steps `frames` frames (logic and drawing) and keeps the last one.
    void step(int frames = 1);

    /// The pixel at design point (x, y) of the last frame (y up, as in the scene).
    engine::Color4B pixel(int x, int y) const;
    /// The pixels `area` touches (design units) whose colour differs from
    /// `background` by more than `tolerance` in some channel.
    int countDiffering(const engine::Rect& area, engine::Color4B background,
                       int tolerance = 8) const;
    /// The same over the whole frame outside `area`.
    int countDifferingOutside(const engine::Rect& area, engine::Color4B background,
                              int tolerance = 8) const;

  private:
    bool differs(int x, int y, engine::Color4B background, int tolerance) const;

    int _width;
    int _height;
    engine::OffscreenView* _view = nullptr;
    engine::RefPtr<engine::Scene> _scene;
    std::vector<std::uint8_t> _frame;
};

/// Whether `actual` agrees with `expected` within `tolerance` in red, green and blue.
::testing::AssertionResult near(engine::Color4B actual, engine::Color4B expected,
                                int tolerance = 3);

namespace engine {
/// Colours in failure messages as (r, g, b, a).
void PrintTo(const Color4B& color, std::ostream* out);
/// Rectangles in failure messages as (x, y, w, h).
void PrintTo(const Rect& rect, std::ostream* out);
}  // namespace engine
