#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ShadingFixture.h"
#include "chain/BallShading.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/platform/Director.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"

namespace {

// Rounding of the picture and of the frame, linear filtering at the picture's border, and
// the medium precision of the fragment stage (the steep highlights magnify it most).
constexpr float kTolerance = 3;
// Inside this the highlights rise so steeply (70 per unit of facing) that medium precision
// moves a pixel by more than any tolerance; they are checked on their own.
constexpr float kHighlightReach = 0.955f;

const engine::Vec3 kColourfulShade{128 / 255.0f, 128 / 255.0f, 192 / 255.0f};

// A linear picture: linear filtering reproduces it exactly, so every point can be compared.
engine::Vec3 gradient(float s, float t) {
    return {s, t, 0.5f};
}

// A white dot in the middle of a dark picture.
engine::Vec3 centreDot(float s, float t) {
    return std::hypot(s - 0.5f, t - 0.5f) < 0.06f ? engine::Vec3(1) : engine::Vec3(0.1f);
}

engine::Vec3 black(float, float) {
    return engine::Vec3(0);
}

float brightness(engine::Vec3 c) {
    return (c.r + c.g + c.b) / 3;
}

}  // namespace

class ShadingPictureTest : public ShadingTest {
  protected:
    // Every pixel well inside the outline matches the shading maths for `ball`.
    void expectMatchesReference(const Ball* ball, const Picture& picture, engine::Vec3 mycolor) {
        ASSERT_EQ(ball->getTextureSize().width, kBallPixels);
        render();
        float worst = 0;
        std::pair<int, int> worstAt;
        int compared = 0;
        for (int dv = -45; dv <= 45; dv += 3) {
            for (int du = -45; du <= 45; du += 3) {
                if (std::hypot(du, dv) > 46) continue;
                const ShadedPoint shaded =
                    shadeReference(texCoord(du, dv), ball->getRotation(), mycolor, picture);
                if (shaded.facing > kHighlightReach) continue;
                const engine::Vec3 expected = blendOver(shaded, engine::Vec4(1), engine::Vec3(0));
                const engine::Vec3 error = glm::abs(pixel(du, dv) - expected);
                const float largest = std::max({error.r, error.g, error.b});
                if (largest > worst) worst = largest, worstAt = {du, dv};
                ++compared;
            }
        }
        EXPECT_GT(compared, 600);
        EXPECT_LE(worst, kTolerance) << "at (" << worstAt.first << ", " << worstAt.second << ")";
    }
};

TEST_F(ShadingPictureTest, UnturnedBallShowsThePictureWithItsCentreAtTheBallsCentre) {
    writeBallPicture(BALL_COLORFUL, centreDot);
    addBall(BALL_COLORFUL);
    render();
    EXPECT_GT(brightness(pixel(0, 0)), 200);
    // Away from the highlight, which lies up and to the left of the centre.
    for (auto [du, dv] : {std::pair{12, 0}, {0, 12}, {-12, 12}, {12, -12}})
        EXPECT_LT(brightness(pixel(du, dv)), 80) << du << ", " << dv;
}

TEST_F(ShadingPictureTest, UnturnedBallMatchesTheShadingMaths) {
    writeBallPicture(BALL_COLORFUL, gradient);
    expectMatchesReference(addBall(BALL_COLORFUL), gradient, kColourfulShade);
}

TEST_F(ShadingPictureTest, RolledBallMatchesTheShadingMaths) {
    writeBallPicture(BALL_COLORFUL, gradient);
    Ball* ball = addBall(BALL_COLORFUL);
    // One step of (30, 20) units turns the ball about both axes at once.
    roll(ball, {30, 20});
    ASSERT_NE(ball->getRotation(), engine::Mat4(1.0f));
    expectMatchesReference(ball, gradient, kColourfulShade);
}

struct RollCase {
    const char* name;
    engine::Vec2 move;  // design units, y up
    int du, dv;         // where the picture's centre is seen afterwards
};

std::ostream& operator<<(std::ostream& out, const RollCase& c) {
    return out << c.name;
}

class RollTest : public ShadingTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollTest, PictureTurnsTheWayTheBallRolls) {
    // 10.4 units turn the ball by 0.4 radians: the picture's centre moves 0.5 sin 0.4 = 0.19
    // of the picture towards where the ball went.
    const RollCase& c = GetParam();
    writeBallPicture(BALL_COLORFUL, centreDot);
    Ball* ball = addBall(BALL_COLORFUL);
    roll(ball, c.move);
    render();
    EXPECT_GT(brightness(pixel(c.du, c.dv)), 150);
    EXPECT_LT(brightness(pixel(-c.du, -c.dv)), 80);
    EXPECT_LT(brightness(pixel(0, 0)), 80);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, RollTest,
    ::testing::Values(RollCase{"right", {10.4f, 0}, 19, 0}, RollCase{"left", {-10.4f, 0}, -19, 0},
                      RollCase{"up", {0, 10.4f}, 0, -19}, RollCase{"down", {0, -10.4f}, 0, 19}),
    [](const ::testing::TestParamInfo<RollCase>& info) { return std::string(info.param.name); });

struct EdgeCase {
    int du, dv;
    float opacity;
    bool untouched;  // discarded: the background stays exactly as it was
};

std::ostream& operator<<(std::ostream& out, const EdgeCase& c) {
    return out << "(" << c.du << ", " << c.dv << ")";
}

class EdgeTest : public ShadingTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeTest, OutlineFadesOverTheLastFiftySecondOfTheRadius) {
    const EdgeCase& c = GetParam();
    writeBallPicture(BALL_COLORFUL, gradient);
    addBall(BALL_COLORFUL);
    render({0, 0, 0});
    const engine::Vec3 onBlack = pixel(c.du, c.dv);
    render({1, 1, 1});
    const engine::Vec3 onWhite = pixel(c.du, c.dv);
    if (c.untouched) {
        EXPECT_EQ(onBlack, engine::Vec3(0));
        EXPECT_EQ(onWhite, engine::Vec3(255));
        return;
    }
    // Over black the ball leaves colour x opacity, over white that plus 1 - opacity. Medium
    // precision puts the radius out by up to about 3e-4, the opacity by 52 times that.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(1 - (onWhite[i] - onBlack[i]) / 255, c.opacity, 0.025f) << "channel " << i;
}

INSTANTIATE_TEST_SUITE_P(Distances, EdgeTest,
                         ::testing::Values(EdgeCase{0, 47, 1, false}, EdgeCase{49, 0, 0.52f, false},
                                           EdgeCase{-49, 0, 0.52f, false},
                                           EdgeCase{0, -49, 0.52f, false},
                                           EdgeCase{30, 40, 0, false},  // exactly 0.5 away
                                           EdgeCase{0, 51, 0, true},
                                           EdgeCase{39, 39, 0, true},      // 0.55 away
                                           EdgeCase{-49, -49, 0, true}));  // the picture's corner

TEST_F(ShadingTest, DarkSideShowsTheColourOfKindThree) {
    // Where the surface turns away from the light (N . L = 0) the diffuse term is 0.33: a
    // black picture shows 0.67 x 0.98 of the kind's colour there, and no rim or highlight.
    writeBallPicture(BALL_COLOR_3, black);
    addBall(BALL_COLOR_3);
    render();
    const engine::Vec3 got = pixel(29, 29);
    const engine::Vec3 expected = engine::Vec3(172, 10, 209) * (0.67f * 0.98f);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got[i], expected[i], 2) << "channel " << i;
}

TEST_F(ShadingTest, HighlightIsWhiteWhereTheSurfaceFacesHalfwayToTheLight) {
    // Halfway between the light and the viewer lies 0.22 of the radius up and left of the
    // centre; both highlights together take even a black picture to white there.
    writeBallPicture(BALL_COLOR_3, black);
    addBall(BALL_COLOR_3);
    render();
    EXPECT_EQ(pixel(-11, -11), engine::Vec3(255));
    EXPECT_LT(brightness(pixel(11, 11)), 100);
}

TEST_F(ShadingTest, SpriteColourAndOpacityTintTheBall) {
    writeBallPicture(BALL_COLORFUL, gradient);
    Ball* ball = addBall(BALL_COLORFUL);
    ball->setColor({255, 128, 0});
    ball->setOpacity(128);
    render();
    const engine::Vec4 tint(1, 128 / 255.0f, 0, 128 / 255.0f);
    for (auto [du, dv] : {std::pair{0, 0}, {-20, -20}, {25, 10}, {0, 40}}) {
        const ShadedPoint shaded =
            shadeReference(texCoord(du, dv), ball->getRotation(), kColourfulShade, gradient);
        const engine::Vec3 expected = blendOver(shaded, tint, engine::Vec3(0));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(pixel(du, dv)[i], expected[i], kTolerance)
                << "channel " << i << " at (" << du << ", " << dv << ")";
    }
}

TEST_F(ShadingTest, BallLooksTheSameAfterTheContextIsRecreated) {
    writeBallPicture(BALL_COLOR_1, gradient);
    Ball* ball = addBall(BALL_COLOR_1);
    roll(ball, {15, -8});
    const std::vector<std::uint8_t> before = render();
    engine::Program* old = engine::ProgramCache::getInstance().getProgram("rollBall");
    // What the play layer does when the renderer has been recreated.
    auto* listener = engine::EventListenerCustom::create(engine::Renderer::kEventRendererRecreated,
                                                         [ball](engine::EventCustom*) {
                                                             BallShading::rebuildProgram();
                                                             ball->updateGlProgramState();
                                                         });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, scene);

    view->recreateContext();

    engine::Program* rebuilt = engine::ProgramCache::getInstance().getProgram("rollBall");
    EXPECT_NE(rebuilt, old);
    EXPECT_EQ(ball->getProgramState()->getProgram(), rebuilt);
    const std::vector<std::uint8_t>& after = render();
    ASSERT_EQ(after.size(), before.size());
    int differing = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        differing += std::abs(after[i] - before[i]) > 1;
    EXPECT_EQ(differing, 0);
    EXPECT_GT(brightness(pixel(0, 0)), 20);  // the ball is there at all
}
