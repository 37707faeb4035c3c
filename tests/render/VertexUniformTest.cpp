/*
 * Checks that values declared as vertex uniforms let sprites share a draw call, while a differing
 * plain uniform still splits the batch, and that a frame capture records the draws made. The
 * batching tests give each sprite its own ProgramState on one shared program, draw, and then look
 * at both the call count and the pixels. Both are needed: one call that lost a sprite's values
 * would pass the count alone. Layouts that do not fit are refused when the program is created.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/FrameCapture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// "tint" arrives per vertex; "u_gain" stays a plain uniform.
const char* const kTintVertex = R"(attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
attribute vec4 tint;
attribute mat4 turn;
uniform mat4 u_PMatrix;
varying vec4 v_tint;
void main() {
    gl_Position = u_PMatrix * vec4(a_position, 0.0, 1.0);
    v_tint = turn * tint;
})";
// The texture is not sampled, so the output depends on the tint and gain alone. The gain scales
// alpha as well as colour.
const char* const kTintFragment = R"(precision mediump float;
varying vec4 v_tint;
uniform float u_gain;
void main() { gl_FragColor = v_tint * u_gain; })";

// Each number is the uniform's count of floats: 4 for a vec4, 16 for a mat4.
Program* tintProgram() {
    return Program::createWithSource(kTintVertex, kTintFragment, {{"tint", 4}, {"turn", 16}});
}

using VertexUniformTest = RenderFixture;

// Callers pass the same picture for each sprite, so that a texture change cannot be what splits
// the batch.
Sprite* tinted(Scene* scene, const std::string& picture, ProgramState* state, float x) {
    Sprite* sprite = Sprite::create(picture);
    sprite->setProgramState(state);
    sprite->setPosition(x, 100);
    scene->addChild(sprite);
    return sprite;
}

TEST_F(VertexUniformTest, QuadsDifferingOnlyInVertexUniformsShareACallAndKeepTheirValues) {
    Program* program = tintProgram();
    ASSERT_NE(program, nullptr);
    Scene* scene = makeScene();
    std::string picture = writePicture("dot.png", 10, 10, kWhite);
    // The second turns its tint: red becomes blue through the matrix.
    Mat4 swapRedBlue(0.0f);
    // Swaps the first and third components and keeps the other two: {1, 0, 0, 1} becomes {0, 0, 1,
    // 1}. The matrix is symmetric, so the order of its indices does not matter.
    swapRedBlue[0][2] = 1;
    swapRedBlue[1][1] = 1;
    swapRedBlue[2][0] = 1;
    swapRedBlue[3][3] = 1;
    // The first two tints are equal, so only the matrix can make those sprites differ.
    const std::pair<Vec4, Mat4> values[3] = {
        {{1, 0, 0, 1}, Mat4(1.0f)}, {{1, 0, 0, 1}, swapRedBlue}, {{0, 1, 0, 1}, Mat4(1.0f)}};
    for (int i = 0; i < 3; ++i) {
        ProgramState* state = ProgramState::create(program);
        state->setUniformVec4("tint", values[i].first);
        state->setUniformMat4("turn", values[i].second);
        state->setUniformFloat("u_gain", 1);
        // Centres at 20, 50 and 80 keep the 10 pixel sprites apart, so each can be probed at its
        // middle.
        tinted(scene, picture, state, 20.0f + 30 * i);
    }
    draw(*scene);
    EXPECT_EQ(renderer().getDrawCalls(), 1u);
    EXPECT_TRUE(pixelIs(20, 100, kRed));
    EXPECT_TRUE(pixelIs(50, 100, kBlue));
    EXPECT_TRUE(pixelIs(80, 100, kGreen));
}

TEST_F(VertexUniformTest, APlainUniformStillSplitsTheBatch) {
    Program* program = tintProgram();
    ASSERT_NE(program, nullptr);
    Scene* scene = makeScene();
    std::string picture = writePicture("dot.png", 10, 10, kWhite);
    // The first two share a call and the third needs its own, which makes two. Its gain halves
    // colour and alpha alike, so blending over black leaves 0.5 x 0.5 = 0.25 of 255, about 64.
    const float gains[3] = {1, 1, 0.5f};
    for (int i = 0; i < 3; ++i) {
        ProgramState* state = ProgramState::create(program);
        state->setUniformVec4("tint", {1, 1, 1, 1});
        state->setUniformMat4("turn", Mat4(1.0f));
        state->setUniformFloat("u_gain", gains[i]);
        tinted(scene, picture, state, 20.0f + 30 * i);
    }
    draw(*scene);
    EXPECT_EQ(renderer().getDrawCalls(), 2u);
    EXPECT_TRUE(pixelIs(50, 100, kWhite));
    // Half the colour at half the opacity over black.
    EXPECT_TRUE(pixelIs(80, 100, {64, 64, 64, 255}));
}

TEST_F(VertexUniformTest, AnUnsetValueReadsAsZeroAndLeavesOtherProgramsAlone) {
    Program* program = tintProgram();
    ASSERT_NE(program, nullptr);
    Scene* scene = makeScene();
    std::string picture = writePicture("dot.png", 10, 10, kWhite);
    ProgramState* unset = ProgramState::create(program);
    // The gain is set so that the black expected at x 20 comes from the unset tint and matrix, not
    // from a zero gain.
    unset->setUniformFloat("u_gain", 1);
    tinted(scene, picture, unset, 20);
    // A plain sprite after it: the vertex-uniform slots must not leak into its draw.
    Sprite* plain = Sprite::create(writePicture("green.png", 10, 10, kGreen));
    plain->setPosition(50, 100);
    scene->addChild(plain);
    draw(*scene);
    EXPECT_TRUE(pixelIs(20, 100, kBlack));
    EXPECT_TRUE(pixelIs(50, 100, kGreen));
}

struct BadLayout {
    const char* name;
    std::vector<std::pair<std::string, int>> uniforms;
};

void PrintTo(const BadLayout& c, std::ostream* os) {
    *os << c.name;
}

class BadVertexUniformTest : public RenderFixture,
                             public ::testing::WithParamInterface<BadLayout> {};

// The sources are the ones tintProgram builds with success, so the refusal is down to the layout.
TEST_P(BadVertexUniformTest, IsRefused) {
    EXPECT_EQ(Program::createWithSource(kTintVertex, kTintFragment, GetParam().uniforms), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BadVertexUniformTest,
                         ::testing::Values(BadLayout{"vec3", {{"tint", 3}}},
                                           BadLayout{"mat3", {{"turn", 9}}},
                                           // Three fixed slots and two matrices: nine of eight.
                                           BadLayout{"tooManySlots", {{"tint", 16}, {"turn", 16}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Entries keep the order in which tintProgram lists them. Offsets count floats, not bytes: "tint"
// fills 0 to 3, "turn" starts at 4, and together they take 4 + 16 = 20.
TEST_F(VertexUniformTest, TheLayoutFollowsTheFixedSlots) {
    Program* program = tintProgram();
    ASSERT_NE(program, nullptr);
    const auto& layout = program->getVertexUniforms();
    ASSERT_EQ(layout.size(), 2u);
    EXPECT_EQ(layout[0].slot, Program::kFirstVertexUniformSlot);
    EXPECT_EQ(layout[1].slot, Program::kFirstVertexUniformSlot + 1);
    EXPECT_EQ(layout[1].offset, 4);
    EXPECT_EQ(program->getVertexUniformFloats(), 20);
}

using CaptureTest = RenderFixture;

// The two red sprites share a texture and so a draw of 2 x 4 = 8 vertices; the green one gets its
// own draw of 4. That is two draws and three quads.
TEST_F(CaptureTest, RecordsEveryDrawOfTheNextFrameOnly) {
    Scene* scene = makeScene();
    std::string red = writePicture("red.png", 4, 4, kRed);
    std::string green = writePicture("green.png", 4, 4, kGreen);
    for (const std::string* picture : {&red, &red, &green}) {
        Sprite* sprite = Sprite::create(*picture);
        sprite->setPosition(10, 10);
        scene->addChild(sprite);
    }
    // The last child is the green sprite, and its opacity should turn up as the alpha of its
    // vertices.
    scene->getChildren().back()->setOpacity(128);
    FrameCapture capture;
    // Only asks for the capture; the next draw fills it, so `capture` has to stay alive until
    // then.
    renderer().captureNextFrame(capture);
    draw(*scene);
    ASSERT_EQ(capture.draws.size(), renderer().getDrawCalls());
    ASSERT_EQ(capture.draws.size(), 2u);
    EXPECT_EQ(capture.draws[0].vertices.size(), 8u);
    EXPECT_EQ(capture.draws[1].vertices.size(), 4u);
    EXPECT_NE(capture.draws[0].texture, capture.draws[1].texture);
    EXPECT_EQ(capture.draws[1].vertices[0].color.a, 128);
    EXPECT_EQ(capture.draws[0].projection, renderer().getProjection());
    EXPECT_EQ(capture.quadCount(), 3u);
    // The frame after is not recorded.
    draw(*scene);
    EXPECT_EQ(capture.draws.size(), 2u);
}

}  // namespace
