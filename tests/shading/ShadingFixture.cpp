/*
 * Sets up a director, an offscreen view and a renderer for each test and takes them down again. A
 * test writes pictures, adds or rolls a ball, calls render and then reads single pixels, so pixel
 * depends on the frame that the last render stored. The director owns the view; the fixture keeps
 * a plain pointer to it for reading frames back and for the picture of a failure.
 */
#include "ShadingFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "shell/GameGlobals.h"
#include "support/MesaLeaks.h"

ShadingTest::ShadingTest() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    auto offscreen = std::make_unique<engine::OffscreenView>(kFrame, kFrame);
    pinLoadedLibraries();
    view = offscreen.get();
    view->setDesignResolutionSize(kFrame, kFrame, engine::ResolutionPolicy::FIXED_HEIGHT);
    const bool valid = view->isValid();
    director->setOpenGLView(std::move(offscreen));
    // Without a GL context the constructor stops here, before anything that draws. The director
    // already holds the view, so SetUp can still ask it and fail the test; scene stays null then.
    if (!valid) return;
    director->setRenderer(std::make_unique<engine::Renderer>());
    scene = engine::Scene::create();
    director->runWithScene(scene);
    // A moving ball brings its shadow along; a clear one keeps the frame the ball's alone.
    assets.writePng("ball/shadow.png", 8, 8, [](int, int) { return engine::Color4B{0, 0, 0, 0}; });
}

void ShadingTest::SetUp() {
    ASSERT_TRUE(view->isValid()) << "no offscreen GL context";
}

ShadingTest::~ShadingTest() {
    if (HasFailure() && view && !frame.empty()) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name() + ".png";
        // Names of parameterized tests contain slashes, which would be read as folders.
        std::replace(name.begin(), name.end(), '/', '_');
        view->writePNG(frame, name);
    }
    GameGlobals::resetAll();
    engine::Director* director = engine::Director::getInstance();
    // GL objects go while their context lives: the renderer before the view.
    director->setRenderer(nullptr);
    director->setOpenGLView(nullptr);
}

void ShadingTest::writeBallPicture(BALL_TYPE kind, const Picture& picture) const {
    assets.writePng(
        "ball/" + std::to_string(kind) + ".png", kBallPixels, kBallPixels, [&](int x, int y) {
            // Sampled at texel centres: column 0 gives 0.005 and column 99 gives 0.995.
            const engine::Vec3 c = picture((x + 0.5f) / kBallPixels, (y + 0.5f) / kBallPixels);
            auto channel = [](float unit) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255));
            };
            return engine::Color4B{channel(c.r), channel(c.g), channel(c.b), 255};
        });
}

Ball* ShadingTest::addBall(BALL_TYPE kind) {
    Ball* ball = Ball::create(kind);
    ball->setPosition(kCentre);
    scene->addChild(ball);
    return ball;
}

void ShadingTest::roll(Ball* ball, engine::Vec2 move) {
    const engine::Vec2 from = kCentre - move;
    ball->setPosition(from);
    ball->moveToPoint(1, {from, kCentre});
}

const std::vector<std::uint8_t>& ShadingTest::render(engine::Vec3 background) {
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    renderer->setClearColor({background.r, background.g, background.b, 1});
    renderer->render(*scene);
    // The returned reference is to this member, so the next render changes what an earlier caller
    // holds.
    frame = view->readPixels();
    return frame;
}

engine::Vec3 ShadingTest::pixel(int du, int dv) const {
    // Texture rows run down the screen, frame rows from the top.
    const int x = kFrame / 2 + du;
    // Height 150.5 lies in pixel 150 from the bottom, which is row 299 - 150 = 149 from the top;
    // pixel(0, 0) thus reads column 150, row 149.
    const int row = kFrame / 2 - 1 + dv;
    const std::uint8_t* p = &frame.at((static_cast<std::size_t>(row) * kFrame + x) * 4);
    return {p[0], p[1], p[2]};
}

engine::Vec2 ShadingTest::texCoord(int du, int dv) {
    return {0.5f + du / 100.0f, 0.5f + dv / 100.0f};
}
