/*
 * Sets up an offscreen GL view and renderer for the play tests, draws the running scene into it
 * and gives helpers to compare the pixels read back. The Director owns the view and the renderer;
 * the fixture keeps a plain pointer to the view, which also tells TearDown whether SetUp got far
 * enough to need undoing.
 */
#include "DrawnPlayFixture.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "chain/BallSeq.h"
#include "chain/BallSeqControl.h"
#include "engine/platform/Director.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/StaticLayers.h"
#include "shell/GameGlobals.h"
#include "support/MesaLeaks.h"

void DrawnPlayTest::SetUp() {
    auto made = std::make_unique<engine::OffscreenView>(pixelsWide, pixelsHigh);
    ASSERT_TRUE(made->isValid()) << "no offscreen GL context";
    pinLoadedLibraries();
    made->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FIXED_HEIGHT);
    view = made.get();
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(std::move(made));
    director->setRenderer(std::make_unique<engine::Renderer>());
}

void DrawnPlayTest::TearDown() {
    if (!view) return;
    GameGlobals::resetAll();
    engine::Director* director = engine::Director::getInstance();
    // Every GL object goes while its context lives; pictures kept by the caches upload
    // again when they are next drawn.
    for (engine::Texture2D* texture : engine::Texture2D::getLiveTextures())
        texture->releaseGLTexture();
    engine::ProgramCache::getInstance().removeAllPrograms();
    director->setRenderer(nullptr);
    director->setOpenGLView(nullptr);
}

// Renders without stepping the scene, so two draws in a row show the same moment of play.
DrawnPlayTest::Frame DrawnPlayTest::draw(const std::string& name) {
    engine::Director::getInstance()->getRenderer()->render(*running());
    Frame frame = view->readPixels();
    if (const char* folder = std::getenv("TAVO_PLAY_SCREENSHOTS"))
        view->writePNG(frame, std::string(folder) + "/" + name + ".png");
    return frame;
}

// Design y grows upwards while the frame's rows run from the top, hence the flip. One scale serves
// both axes, so the frame must have the 720:1280 shape. At 360 x 640 the point (360, 1270) becomes
// column 180, row 639 - 635 = 4, and its four bytes start at (4 * 360 + 180) * 4 = 6480.
engine::Color4B DrawnPlayTest::pixel(const Frame& frame, engine::Vec2 at) const {
    const float perUnit = static_cast<float>(pixelsWide) / 720;
    const int x = std::clamp(static_cast<int>(at.x * perUnit), 0, pixelsWide - 1);
    const int y = std::clamp(pixelsHigh - 1 - static_cast<int>(at.y * perUnit), 0, pixelsHigh - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * pixelsWide + x) * 4;
    return {frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
}

// Alpha is left out.
int DrawnPlayTest::difference(engine::Color4B a, engine::Color4B b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Looks at the scene's direct children and returns the first match, or null if there is none.
engine::StaticLayers* DrawnPlayTest::backdrop() const {
    for (engine::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<engine::StaticLayers*>(child)) return found;
    return nullptr;
}
