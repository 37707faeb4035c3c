/*
 * Checks that what a scene draws survives the loss of the GL context. Each test runs once for each
 * Loss: its lose function rebuilds either the renderer's objects or the view's whole context,
 * while the scene, textures and program states of the test stay alive. One test draws, loses,
 * draws again and compares the two frames; the other follows a single texture whose pixels have no
 * copy outside GL.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <vector>

#include "RenderFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/platform/Director.h"
#include "engine/render/GL.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

const char* const kTintFragment = R"(
    precision mediump float;
    varying vec4 v_fragmentColor;
    varying vec2 v_texCoord;
    uniform sampler2D u_texture;
    uniform vec4 u_tint;
    void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * u_tint; })";

struct Loss {
    const char* name;
    // What loses the context: the renderer alone (objects deleted on a live context) or the
    // view (a new context altogether).
    std::function<void()> lose;
};

void PrintTo(const Loss& c, std::ostream* os) {
    *os << c.name;
}

class ContextLossTest : public RenderFixture, public ::testing::WithParamInterface<Loss> {};

TEST_P(ContextLossTest, RebuildsEverythingAndSaysSo) {
    Scene* scene = makeScene();
    scene->addChild(LayerColor::create({20, 40, 60, 255}));
    // The channels stay within a byte: the last column and row give 31 x 8 = 248.
    Sprite* fromFile = Sprite::create(writePicture("gradient.png", 32, 32, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8), 99, 255};
    }));
    fromFile->setPosition(30, 50);
    scene->addChild(fromFile);
    const std::uint8_t pixels[4 * 4] = {255, 0, 0,   255, 0,   255, 0,   255,
                                        0,   0, 255, 255, 255, 255, 255, 128};
    Sprite* fromPixels = Sprite::createWithTexture(Texture2D::createWithRGBA(pixels, 2, 2));
    fromPixels->setScale(10);
    fromPixels->setPosition(90, 50);
    scene->addChild(fromPixels);
    Program* program = Program::createWithSource(Program::getDefaultVertexSource(), kTintFragment);
    ASSERT_NE(program, nullptr);
    ProgramState* state = ProgramState::create(program);
    state->setUniformVec4("u_tint", {0.5f, 1, 0.25f, 1});
    // Found by its name alone, since writePicture has already written gradient.png for the first
    // sprite.
    Sprite* custom = Sprite::create("gradient.png");
    custom->setProgramState(state);
    custom->setPosition(60, 150);
    scene->addChild(custom);

    int events = 0;
    auto* listener = EventListenerCustom::create(Renderer::kEventRendererRecreated,
                                                 [&events](EventCustom*) { ++events; });
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    draw(*scene);
    // A copy, because the draw after the loss fills _frame again.
    std::vector<std::uint8_t> before = _frame;
    GetParam().lose();
    // The event must have come by the time lose returns, and once only, however much was rebuilt.
    EXPECT_EQ(events, 1);
    draw(*scene);
    EXPECT_TRUE(before == _frame) << "the frame changed after the rebuild";
    // Two equal frames could both lack the tint, so the colour is also checked against numbers:
    // the middle of the picture is about (128, 120, 99), and times (0.5, 1, 0.25) that is (64,
    // 120, 25).
    EXPECT_TRUE(pixelIs(60, 150, {64, 120, 25, 255}, 3)) << "the custom program still tints";
}

// Pixels held by GL alone go with the context: the texture then quietly shows nothing until
// it is given pixels again.
TEST_P(ContextLossTest, PixelsHeldByGLAloneGoWithIt) {
    LogCapture log;
    const std::uint8_t red[4] = {255, 0, 0, 255};
    RefPtr<Texture2D> texture(Texture2D::createWithRGBA(red, 1, 1, Texture2D::Keep::Nothing));
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->getName(), 0u);
    std::vector<std::uint8_t> read;
    // Refused even before the loss, while GL still has the texture: there is no copy to read from.
    EXPECT_FALSE(texture->readPixels(read));
    GetParam().lose();
    EXPECT_EQ(texture->getName(), 0u);
    texture->updateWithRGBA(red, 1, 1);
    EXPECT_NE(texture->getName(), 0u);
    // Pictures of earlier cases may log on the rebuild; none about one without a file.
    EXPECT_EQ(log.countContaining("\"\""), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Contexts, ContextLossTest,
    ::testing::Values(Loss{"rendererRebuild", [] { RenderFixture::renderer().recreateContext(); }},
                      Loss{"newContext",
                           [] {
                               // Checked here and not in the tests, because the other case keeps
                               // its context and promises no new generation.
                               auto before = gl::generation();
                               RenderFixture::view().recreateContext();
                               EXPECT_GT(gl::generation(), before);
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
