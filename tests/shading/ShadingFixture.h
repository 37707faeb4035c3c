#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ShadingReference.h"
#include "chain/Ball.h"
#include "engine/platform/OffscreenView.h"
#include "engine/scene/Scene.h"
#include "support/AssetFolder.h"

/// An offscreen frame of 300 x 300 pixels, one pixel a design unit, drawn by the real
/// renderer under Mesa. Balls are made from test pictures of 100 x 100 pixels and stand with
/// their centre on the centre of pixel (150, 150), so that neighbouring pixels lie exactly
/// 0.01 apart in the ball's texture coordinates. A failing test leaves its last frame as a PNG
/// in the working folder.
class ShadingTest : public ::testing::Test {
  protected:
    static constexpr int kFrame = 300;
    static constexpr int kBallPixels = 100;
    /// Where a ball's centre stands: the centre of pixel (150, 150).
    static constexpr engine::Vec2 kCentre{150.5f, 150.5f};

    ShadingTest();
    ~ShadingTest() override;
    /// Stops a test that has no GL to draw with.
    void SetUp() override;

    /// Writes `picture` as the picture of `kind`.
    void writeBallPicture(BALL_TYPE kind, const Picture& picture) const;
    /// A ball of `kind` at the centre (it binds itself to the shading as it is made).
    Ball* addBall(BALL_TYPE kind);
    /// Rolls `ball` by `move` (design units) in one step of a path that ends at the centre.
    static void roll(Ball* ball, engine::Vec2 move);

    /// Draws the scene over `background` (0..1) and reads the frame back.
    const std::vector<std::uint8_t>& render(engine::Vec3 background = {0, 0, 0});
    /// The pixel of the last frame `du` hundredths right of and `dv` hundredths below the
    /// ball's centre (texture directions), red, green and blue in 0..255.
    engine::Vec3 pixel(int du, int dv) const;
    /// The texture coordinate the centre of that pixel has on the ball.
    static engine::Vec2 texCoord(int du, int dv);

    AssetFolder assets;
    engine::OffscreenView* view = nullptr;
    engine::Scene* scene = nullptr;

  private:
    std::vector<std::uint8_t> frame;
};
