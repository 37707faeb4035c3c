#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/platform/OffscreenView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

/// Draws into the process's one offscreen view, where one design unit is one pixel
/// (kWidth x kHeight), with pictures written into a fresh asset root. A failed test leaves
/// its last frame as "<suite>.<test>.png" in the working folder.
class RenderFixture : public ::testing::Test {
  public:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 200;

    /// The shared view and renderer, made on first use.
    static engine::OffscreenView& view();
    static engine::Renderer& renderer();

  protected:
    void SetUp() override;
    void TearDown() override;

    /// Draws `scene` as one frame and reads it back.
    void draw(engine::Node& scene);
    /// A pixel of the frame last drawn, (x, y) from the bottom-left like design units.
    engine::Color4B pixel(int x, int y) const;
    /// Whether that pixel is within `tolerance` of `expected` on every channel but alpha.
    ::testing::AssertionResult pixelIs(int x, int y, engine::Color4B expected,
                                       int tolerance = 2) const;

    /// Writes a `width` x `height` PNG named `name` into the asset root, each pixel from
    /// `colorAt(x, y)` with y counted down from the top row; returns `name`.
    std::string writePicture(const std::string& name, int width, int height,
                             const std::function<engine::Color4B(int x, int y)>& colorAt) const;
    /// The same with one colour everywhere.
    std::string writePicture(const std::string& name, int width, int height,
                             engine::Color4B color) const;
    /// Writes a text file into the asset root.
    void writeFile(const std::string& name, const std::string& content) const;
    /// The asset root, ending in "/".
    const std::string& assetRoot() const { return _assets; }

    /// A new scene as large as the view.
    static engine::Scene* makeScene();

    std::vector<std::uint8_t> _frame;

  private:
    std::string _assets;
};

inline constexpr engine::Color4B kRed{255, 0, 0, 255};
inline constexpr engine::Color4B kGreen{0, 255, 0, 255};
inline constexpr engine::Color4B kBlue{0, 0, 255, 255};
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kBlack{0, 0, 0, 255};
