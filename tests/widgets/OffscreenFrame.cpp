/*
 * Sets up the shared director with an offscreen view, runs frames through its main loop and reads
 * pixels back from a copy of the last one. The constructor installs the view, then the renderer,
 * then the scene, and the destructor takes them down so that GL objects go before their context.
 * Queries see only what the latest step stored, so a scene change needs another step before it
 * shows. Colour comparisons ignore alpha.
 */
#include "OffscreenFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/platform/Director.h"
#include "engine/platform/OffscreenView.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "support/MesaLeaks.h"

using namespace engine;

OffscreenFrame::OffscreenFrame(int width, int height) : _width(width), _height(height) {
    Director* director = Director::getInstance();
    // The director is a singleton, so state from an earlier test is cleared before this view goes
    // in.
    director->reset();
    auto view = std::make_unique<OffscreenView>(width, height);
    view->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                  ResolutionPolicy::FIXED_HEIGHT);
    view->setKeepFrames(true);
    // The director takes ownership below; this plain pointer is good until the destructor removes
    // the view.
    _view = view.get();
    bool gl = view->isValid();
    if (gl) pinLoadedLibraries();
    director->setOpenGLView(std::move(view));
    // Without a context no renderer is made, but the scene still runs, so tests have to check
    // valid() before they draw.
    if (gl) director->setRenderer(std::make_unique<Renderer>());
    _scene = Scene::create();
    director->runWithScene(_scene.get());
}

OffscreenFrame::~OffscreenFrame() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Must come before the teardown, which destroys the view that writes the file. A test that
    // failed before its first step has no frame to save.
    if (test && ::testing::Test::HasFailure() && !_frame.empty()) {
        std::string name = std::string(test->test_suite_name()) + "." + test->name() + ".png";
        // Parameterised tests have slashes in their names, as in "Cases/ParticlePositioning",
        // which would otherwise be read as folders.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        _view->writePNG(_frame, name);
    }
    Director* director = Director::getInstance();
    director->reset();
    // Dropped after the director's reset and before the caches are emptied, so this reference does
    // not keep the scene's nodes alive past their context.
    _scene = nullptr;
    // Every GL object made on this view's context goes while the context still exists.
    TextureCache::getInstance().removeAllTextures();
    ProgramCache::getInstance().removeAllPrograms();
    director->setRenderer(nullptr);
    // Last, because this ends the view and its context.
    director->setOpenGLView(nullptr);
}

bool OffscreenFrame::valid() const {
    return _view->isValid();
}

void OffscreenFrame::step(int frames) {
    for (int i = 0; i < frames; ++i)
        Director::getInstance()->mainLoop();
    _frame = _view->getLastFrame();
}

Color4B OffscreenFrame::pixel(int x, int y) const {
    // Outside the frame, or before the first step, the result is all zeros. As comparisons skip
    // alpha, that counts as black.
    if (x < 0 || y < 0 || x >= _width || y >= _height || _frame.empty()) return {0, 0, 0, 0};
    // Rows are stored from the top while y runs upwards: in a frame 64 high, y = 0 reads row 63.
    const std::uint8_t* p = &_frame[(static_cast<std::size_t>(_height - 1 - y) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool OffscreenFrame::differs(int x, int y, Color4B background, int tolerance) const {
    Color4B c = pixel(x, y);
    return std::abs(c.r - background.r) > tolerance || std::abs(c.g - background.g) > tolerance ||
           std::abs(c.b - background.b) > tolerance;
}

int OffscreenFrame::countDiffering(const Rect& area, Color4B background, int tolerance) const {
    // Every pixel the area touches, within the frame.
    int left = std::max(0, static_cast<int>(std::floor(area.getMinX())));
    // Right and top are exclusive. An area from x = 27.5 to 30.2 covers columns 27 to 30, as floor
    // gives 27 and ceil gives 31.
    int right = std::min(_width, static_cast<int>(std::ceil(area.getMaxX())));
    int bottom = std::max(0, static_cast<int>(std::floor(area.getMinY())));
    int top = std::min(_height, static_cast<int>(std::ceil(area.getMaxY())));
    int count = 0;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            if (differs(x, y, background, tolerance)) ++count;
        }
    }
    return count;
}

int OffscreenFrame::countDifferingOutside(const Rect& area, Color4B background,
                                          int tolerance) const {
    // Subtracting means that a pixel `area` only partly touches counts as inside, so smoothed
    // edges are not reported as stray ink.
    return countDiffering(Rect(0, 0, static_cast<float>(_width), static_cast<float>(_height)),
                          background, tolerance) -
           countDiffering(area, background, tolerance);
}

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance) {
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    // The message carries both colours, so a failed EXPECT_TRUE shows more than "false".
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(actual) << " is not " << ::testing::PrintToString(expected);
}

namespace engine {

// Lives in the colour's own namespace, where GoogleTest finds it by argument-dependent lookup. The
// int casts keep byte channels from being printed as characters.
void PrintTo(const Color4B& color, std::ostream* out) {
    *out << "(" << int(color.r) << ", " << int(color.g) << ", " << int(color.b) << ", "
         << int(color.a) << ")";
}

void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "(" << rect.origin.x << ", " << rect.origin.y << ", " << rect.size.width << ", "
         << rect.size.height << ")";
}

}  // namespace engine
