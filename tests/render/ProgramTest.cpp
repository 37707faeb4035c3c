/*
 * Checks the life of shader programs: compiling and linking, failing with a log, passing uniforms,
 * sharing through the cache and comparing program states. Uniforms are tested by drawing a sprite
 * with a shader that turns their values into a colour, then reading the pixel. Failures are tested
 * through the log, which the fixture can redirect into a string and gives back after each test.
 * The last test uses a renderer of its own to see when programs are compiled.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/base/Log.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Each uniform fills one channel, so a wrong colour tells which of them did not arrive. The
// integer is divided by 255 and so comes back as the channel's own value.
const char* const kUniformFragment = R"(
    precision mediump float;
    uniform mat4 u_m;
    uniform float u_f;
    uniform int u_i;
    uniform vec4 u_v;
    void main() { gl_FragColor = vec4(u_m[1][0], u_f, float(u_i) / 255.0, u_v.w); })";

class ProgramTest : public RenderFixture {
  protected:
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it must be taken away before the fixture is
        // destroyed, or a later log line would write to a dead object.
        Log::setSink({});
        RenderFixture::TearDown();
    }
    // Collects the log lines written from now on.
    void captureLog() {
        Log::setSink(
            [this](LogLevel, const std::string&, const std::string& text) { _log += text + "\n"; });
    }
    std::string _log;
};

// A pair of sources that must fail, and the part of our own message that names the stage at fault.
struct BadSource {
    const char* name;
    const char* vertex;
    const char* fragment;
    const char* logged;
};

void PrintTo(const BadSource& c, std::ostream* os) {
    *os << c.name;
}

class BrokenProgramTest : public ProgramTest, public ::testing::WithParamInterface<BadSource> {};

TEST_P(BrokenProgramTest, FailsWithTheDriversLog) {
    captureLog();
    const BadSource& b = GetParam();
    // The log is captured before this call because the failure is reported while the program is
    // being created; all the caller gets is a null pointer.
    EXPECT_EQ(Program::createWithSource(b.vertex, b.fragment), nullptr);
    EXPECT_NE(_log.find(b.logged), std::string::npos) << _log;
    // The driver's own words follow ours (Mesa names the offending line).
    EXPECT_GT(_log.size(), std::string(b.logged).size() + 10) << _log;
}

// Each compile case breaks one stage and takes the default source for the other, so the message
// can only be about the broken one.
INSTANTIATE_TEST_SUITE_P(
    Programs, BrokenProgramTest,
    ::testing::Values(
        BadSource{"vertex", "void main() { gl_Position = nonsense; }",
                  Program::getDefaultFragmentSource(), "vertex shader does not compile"},
        BadSource{"fragment", Program::getDefaultVertexSource(), "void main() { oops }",
                  "fragment shader does not compile"},
        // A varying the vertex stage never writes is a link error.
        BadSource{
            "link",
            "attribute vec2 a_position; void main() { gl_Position = vec4(a_position, 0.0, 1.0); }",
            "precision mediump float; varying vec4 v_missing; void main() { gl_FragColor = "
            "v_missing; }",
            "program does not link"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, UniformsOfEveryTypeReachTheShader) {
    Program* program =
        Program::createWithSource(Program::getDefaultVertexSource(), kUniformFragment);
    ASSERT_NE(program, nullptr);
    ProgramState* state = ProgramState::create(program);
    Mat4 m(1.0f);
    // Set off the diagonal, so that a matrix uploaded transposed would put a different element
    // into the red channel.
    m[1][0] = 0.5f;
    state->setUniformMat4("u_m", m);
    state->setUniformFloat("u_f", 0.25f);
    state->setUniformInt("u_i", 200);
    state->setUniformVec4("u_v", {0, 0, 0, 1});
    Scene* scene = makeScene();
    Sprite* sprite = Sprite::create(writePicture("white.png", 10, 10, kWhite));
    sprite->setProgramState(state);
    sprite->setPosition(60, 100);
    scene->addChild(sprite);
    draw(*scene);
    // 0.5 x 255 = 127.5 gives 128 and 0.25 x 255 = 63.75 gives 64; the tolerance of 1 allows for a
    // driver that rounds otherwise.
    EXPECT_TRUE(pixelIs(60, 100, {128, 64, 200, 255}, 1));

    // A later value of the same name replaces the first.
    state->setUniformFloat("u_f", 1.0f);
    draw(*scene);
    EXPECT_TRUE(pixelIs(60, 100, {128, 255, 200, 255}, 1));
    EXPECT_EQ(std::get<float>(*state->getUniform("u_f")), 1.0f);
    // A name that was never set gives null, so a caller must check the pointer before reading a
    // value.
    EXPECT_EQ(state->getUniform("u_unknown"), nullptr);
}

TEST_F(ProgramTest, TheCacheSharesProgramsByName) {
    ProgramCache& cache = ProgramCache::getInstance();
    Program* builtIn = cache.getProgram(ProgramCache::kDefaultSprite);
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(cache.getProgram(ProgramCache::kDefaultSprite), builtIn);
    EXPECT_EQ(cache.getProgram("custom"), nullptr);

    // The test keeps its own references, so that the first program can still be asked for its
    // count after the cache has let it go.
    RefPtr<Program> first(
        Program::createWithSource(Program::getDefaultVertexSource(), kUniformFragment));
    RefPtr<Program> second(
        Program::createWithSource(Program::getDefaultVertexSource(), kUniformFragment));
    cache.addProgram(first.get(), "custom");
    EXPECT_EQ(cache.getProgram("custom"), first.get());
    // Counted while the cache holds the program, so the cache's reference is included and must be
    // the one that goes.
    unsigned held = first->getReferenceCount();
    // Replacing gives up the cache's reference on the old one.
    cache.addProgram(second.get(), "custom");
    EXPECT_EQ(cache.getProgram("custom"), second.get());
    EXPECT_EQ(first->getReferenceCount(), held - 1);
}

TEST_F(ProgramTest, StatesCompareByProgramAndValues) {
    Program* a = Program::createWithSource(Program::getDefaultVertexSource(), kUniformFragment);
    Program* b = Program::createWithSource(Program::getDefaultVertexSource(), kUniformFragment);
    ProgramState* x = ProgramState::create(a);
    ProgramState* y = ProgramState::create(a);
    x->setUniformFloat("u_f", 1);
    x->setUniformInt("u_i", 2);
    // Set in the opposite order to x, with the same values.
    y->setUniformInt("u_i", 2);
    y->setUniformFloat("u_f", 1);
    EXPECT_TRUE(x->sameAs(*y)) << "the order of setting does not matter";
    y->setUniformFloat("u_f", 2);
    EXPECT_FALSE(x->sameAs(*y));
    ProgramState* z = ProgramState::create(b);
    // Given the values of x again, so that only the program differs.
    z->setUniformFloat("u_f", 1);
    z->setUniformInt("u_i", 2);
    EXPECT_FALSE(x->sameAs(*z)) << "another program";
    EXPECT_EQ(ProgramState::create(nullptr), nullptr);
}

// The renderer's own programs are compiled as they are first drawn with, not when it is made:
// a first frame of white pictures compiles the plain one alone.
TEST_F(ProgramTest, TheRenderersProgramsCompileAtTheirFirstDraw) {
    Renderer fresh;
    ProgramCache& cache = ProgramCache::getInstance();
    Program* plain = cache.getProgram(ProgramCache::kPlainSprite);
    Program* colour = cache.getProgram(ProgramCache::kDefaultSprite);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(colour, nullptr);
    // A name of 0 means that there is no GL program yet: making the renderer and fetching both
    // programs from the cache has compiled neither.
    EXPECT_EQ(plain->getName(), 0u);
    EXPECT_EQ(colour->getName(), 0u);

    Scene* scene = makeScene();
    Sprite* picture = Sprite::create(writePicture("white.png", 4, 4, kRed));
    picture->setPosition(20, 20);
    scene->addChild(picture);
    // Drawn through this renderer directly, since it is the one whose programs are being watched.
    fresh.render(*scene);
    EXPECT_NE(plain->getName(), 0u);
    EXPECT_EQ(colour->getName(), 0u);

    // The picture is no longer drawn at full white, so the plain program does not serve and the
    // colour one is needed for the first time.
    picture->setOpacity(128);
    fresh.render(*scene);
    EXPECT_NE(colour->getName(), 0u);
}

}  // namespace
