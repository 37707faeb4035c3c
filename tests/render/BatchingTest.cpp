/*
 * Counts the draw calls and quads the renderer needs for small scenes, to pin down what lets
 * neighbouring quads share a call and what splits them. Each test builds a scene, draws it and
 * reads the counters, which start afresh with each drawn frame, so they must be read before the
 * next draw. Sprites are drawn in the order they were added, which is why the expected counts
 * follow from runs of equal state. Two tests also read pixels, to show that the drawing itself is
 * right.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

using BatchingTest = RenderFixture;

TEST_F(BatchingTest, SpritesSharingTextureAndProgramTakeOneDrawCall) {
    Scene* scene = makeScene();
    std::string picture = writePicture("dot.png", 4, 4, kRed);
    for (int i = 0; i < 500; ++i) {
        Sprite* sprite = Sprite::create(picture);
        // Integer division spreads the sprites over five rows of a hundred: sprite 250 sits at
        // (50, 20). Different positions must not split the batch.
        sprite->setPosition(static_cast<float>(i % 100), static_cast<float>(i / 100 * 10));
        scene->addChild(sprite);
    }
    draw(*scene);
    EXPECT_EQ(renderer().getDrawCalls(), 1u);
    EXPECT_EQ(renderer().getQuadCount(), 500u);
}

TEST_F(BatchingTest, EachChangeOfTextureCostsADrawCall) {
    Scene* scene = makeScene();
    std::string pictures[2] = {writePicture("a.png", 4, 4, kRed),
                               writePicture("b.png", 4, 4, kGreen)};
    // The pictures alternate a, b, a, b, so each sprite differs from the one before it and ten
    // calls result. Below, i / 5 puts five of one picture before five of the other.
    for (int i = 0; i < 10; ++i)
        scene->addChild(Sprite::create(pictures[i % 2]));
    // Grouped by texture the same sprites take two calls.
    Scene* grouped = makeScene();
    for (int i = 0; i < 10; ++i)
        grouped->addChild(Sprite::create(pictures[i / 5]));
    draw(*scene);
    EXPECT_EQ(renderer().getDrawCalls(), 10u);
    draw(*grouped);
    EXPECT_EQ(renderer().getDrawCalls(), 2u);
    // Ten and not twenty, because the count covers only the grouped scene drawn last.
    EXPECT_EQ(renderer().getQuadCount(), 10u);
}

TEST_F(BatchingTest, PlainColoursBatchThroughTheWhiteTexture) {
    Scene* scene = makeScene();
    // Three different colours still share one call, so a layer's colour must not be a state that
    // separates batches.
    scene->addChild(LayerColor::create(kRed, 10, 10));
    scene->addChild(LayerColor::create(kGreen, 10, 10));
    scene->addChild(LayerColor::create(kBlue, 10, 10));
    draw(*scene);
    EXPECT_EQ(renderer().getDrawCalls(), 1u);
}

TEST_F(BatchingTest, AChangeOfBlendFlushes) {
    Scene* scene = makeScene();
    std::string picture = writePicture("dot.png", 4, 4, kRed);
    for (int i = 0; i < 6; ++i) {
        Sprite* sprite = Sprite::create(picture);
        // Only sprites 2 and 3 are additive, which makes three runs: 0 and 1, 2 and 3, 4 and 5.
        // The texture stays the same, so the blend function alone causes the splits.
        if (i >= 2 && i < 4) sprite->setBlendFunc(BlendFunc::ADDITIVE);
        scene->addChild(sprite);
    }
    draw(*scene);
    EXPECT_EQ(renderer().getDrawCalls(), 3u);
}

TEST_F(BatchingTest, ProgramStatesBatchOnlyWithEqualUniforms) {
    // The fragment shader ignores the texture and multiplies the tint by the vertex colour. The
    // sprites keep their white colour, so each pixel shows the tint unchanged.
    Program* program = Program::createWithSource(Program::getDefaultVertexSource(), R"(
        precision mediump float;
        varying vec4 v_fragmentColor;
        uniform vec4 u_tint;
        void main() { gl_FragColor = u_tint * v_fragmentColor; })");
    ASSERT_NE(program, nullptr);
    Scene* scene = makeScene();
    std::string picture = writePicture("dot.png", 10, 10, kWhite);
    // Tints in draw order: two equal (separate states), then a different one.
    const Vec4 tints[3] = {{1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        // Each sprite gets a state object of its own. Two calls for three states mean that the
        // first two are matched by their uniform values and not by identity.
        ProgramState* state = ProgramState::create(program);
        state->setUniformVec4("u_tint", tints[i]);
        Sprite* sprite = Sprite::create(picture);
        sprite->setProgramState(state);
        // The centres are 20, 50 and 80 and the pictures 10 wide, so they do not overlap and each
        // pixel read below belongs to one sprite.
        sprite->setPosition(20.0f + 30 * i, 100);
        scene->addChild(sprite);
    }
    draw(*scene);
    EXPECT_EQ(renderer().getDrawCalls(), 2u);
    EXPECT_TRUE(pixelIs(20, 100, kRed));
    EXPECT_TRUE(pixelIs(50, 100, kRed));
    EXPECT_TRUE(pixelIs(80, 100, kGreen));
}

TEST_F(BatchingTest, AFullBufferFlushes) {
    Scene* scene = makeScene();
    std::string picture = writePicture("dot.png", 2, 2, kRed);
    // One quad more than a batch holds: the first call takes a full buffer and the second the
    // single quad left over. The quad count still has to add up across both.
    std::size_t count = Renderer::kMaxQuadsPerBatch + 1;
    for (std::size_t i = 0; i < count; ++i)
        scene->addChild(Sprite::create(picture));
    draw(*scene);
    EXPECT_EQ(renderer().getDrawCalls(), 2u);
    EXPECT_EQ(renderer().getQuadCount(), count);
}

TEST_F(BatchingTest, StatisticsCountOnlyTheLastFrame) {
    Scene* big = makeScene();
    Scene* empty = makeScene();
    big->addChild(LayerColor::create(kRed, 10, 10));
    // The full scene goes first so that the counters have something to lose. An empty scene must
    // bring both back to zero.
    draw(*big);
    draw(*empty);
    EXPECT_EQ(renderer().getDrawCalls(), 0u);
    EXPECT_EQ(renderer().getQuadCount(), 0u);
}

TEST_F(BatchingTest, TheOverlayDrawsOnlyWhileStatisticsAreOnAndIsNotCounted) {
    int overlays = 0;
    // The callback holds a reference to the local counter, so it has to be removed before the test
    // returns.
    renderer().setStatsOverlay([&overlays](Renderer& r) {
        ++overlays;
        Quad quad =
            Renderer::makeQuad(AffineTransform::identity(), {0, 0, 10, 10}, {0, 0, 1, 1}, kGreen);
        r.drawQuad(quad, nullptr, nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    });
    Scene* scene = makeScene();
    scene->addChild(LayerColor::create(kRed, 30, 30));
    draw(*scene);
    EXPECT_EQ(overlays, 0) << "off by default";
    EXPECT_TRUE(pixelIs(5, 5, kRed));
    Director::getInstance()->setDisplayStats(true);
    draw(*scene);
    // Switched off again because the director is shared and the setting would otherwise carry over
    // into later tests.
    Director::getInstance()->setDisplayStats(false);
    renderer().setStatsOverlay(nullptr);
    EXPECT_EQ(overlays, 1);
    EXPECT_TRUE(pixelIs(5, 5, kGreen)) << "drawn over the scene";
    // The overlay drew a quad of its own in this frame, yet the counters show only the scene's
    // single quad and call.
    EXPECT_EQ(renderer().getDrawCalls(), 1u);
    EXPECT_EQ(renderer().getQuadCount(), 1u);
}

}  // namespace
