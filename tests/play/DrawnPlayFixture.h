#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/platform/OffscreenView.h"

namespace engine {
class StaticLayers;
}  // namespace engine

/// The play screen drawn offscreen into `width` x `height` pixels. With
/// TAVO_PLAY_SCREENSHOTS set to a folder each frame drawn is also written there as a PNG
/// file, to be looked at.
class DrawnPlayTest : public PlayTest {
  protected:
    using Frame = std::vector<std::uint8_t>;

    DrawnPlayTest(int width, int height) : pixelsWide(width), pixelsHigh(height) {}

    void SetUp() override;
    void TearDown() override;

    /// Draws the running scene and reads it back; `name` names the screenshot.
    Frame draw(const std::string& name);
    /// The pixel under the design point `at` (y up), clamped to the frame.
    engine::Color4B pixel(const Frame& frame, engine::Vec2 at) const;
    /// The largest difference of the colour channels.
    static int difference(engine::Color4B a, engine::Color4B b);
    /// The backdrop of the play screen.
    engine::StaticLayers* backdrop() const;

    const int pixelsWide;
    const int pixelsHigh;
    engine::OffscreenView* view = nullptr;
};
