/*
 * Gives render tests one offscreen GL view and renderer for the whole process, and clears what
 * they share around each test. SetUp points FileUtils at a new temporary folder, where the write
 * helpers put their files. draw() renders a scene and keeps its pixels in _frame, which pixel()
 * and pixelIs() read, so a draw has to come before a pixel check. TearDown saves that frame if the
 * test failed, then empties the caches and deletes the folder.
 */
#include "RenderFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

// Makes the view when the Director holds none of this type and hands it over, so later calls find
// it there. Without a valid GL context the process aborts, since there is no view to return a
// reference to.
OffscreenView& RenderFixture::view() {
    auto* view = dynamic_cast<OffscreenView*>(Director::getInstance()->getOpenGLView());
    if (!view) {
        auto made = std::make_unique<OffscreenView>(kWidth, kHeight);
        if (!made->isValid()) {
            ADD_FAILURE() << "no offscreen GL context";
            std::abort();
        }
        made->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::FIXED_HEIGHT);
        view = made.get();
        Director::getInstance()->setOpenGLView(std::move(made));
        Director::getInstance()->setRenderer(std::make_unique<Renderer>());
    }
    return *view;
}

Renderer& RenderFixture::renderer() {
    view();
    return *Director::getInstance()->getRenderer();
}

void RenderFixture::SetUp() {
    view();
    Director::getInstance()->reset();
    std::string pattern = (std::filesystem::temp_directory_path() / "tavo-render-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so the pattern has to be a writable string.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _assets = pattern + "/";
    FileUtils::getInstance().setDefaultResourceRootPath(_assets);
    renderer().setClearColor({0, 0, 0, 1});
}

void RenderFixture::TearDown() {
    if (HasFailure() && !_frame.empty()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name() + ".png";
        // Parameterised tests have slashes in their names, which would read as folders:
        // "Sprites/A.B/minified" becomes "Sprites_A.B_minified".
        for (char& c : name)
            if (c == '/') c = '_';
        view().writePNG(_frame, name);
    }
    Director::getInstance()->reset();
    // These caches belong to the process; emptied here, they cannot answer a name such as
    // "sparse.png" with the previous test's picture.
    AnimationCache::getInstance().removeAllAnimations();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    ProgramCache::getInstance().removeAllPrograms();
    std::error_code error;
    std::filesystem::remove_all(_assets, error);
}

void RenderFixture::draw(Node& scene) {
    renderer().render(scene);
    _frame = view().readPixels();
}

Color4B RenderFixture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || _frame.empty()) return {0, 0, 0, 0};
    // The frame is stored from the top row down, so y is turned over: (0, 0) lies in row 199 and
    // starts at byte 199 * 120 * 4 = 95520.
    std::size_t at = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4;
    return {_frame[at], _frame[at + 1], _frame[at + 2], _frame[at + 3]};
}

::testing::AssertionResult RenderFixture::pixelIs(int x, int y, Color4B expected,
                                                  int tolerance) const {
    Color4B got = pixel(x, y);
    if (std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
        std::abs(got.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << int(got.r) << ", " << int(got.g) << ", "
           << int(got.b) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ")";
}

std::string RenderFixture::writePicture(const std::string& name, int width, int height,
                                        const std::function<Color4B(int, int)>& colorAt) const {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        // A surface row may be padded, so rows are stepped by pitch and not by width * 4.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            Color4B c = colorAt(x, y);
            row[x * 4] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    std::filesystem::path target = _assets + name;
    std::filesystem::create_directories(target.parent_path());
    // EXPECT, because ASSERT cannot be used in a function that returns a value; the surface is
    // freed on failure too.
    EXPECT_EQ(IMG_SavePNG(surface, target.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    return name;
}

std::string RenderFixture::writePicture(const std::string& name, int width, int height,
                                        Color4B color) const {
    return writePicture(name, width, height, [color](int, int) { return color; });
}

void RenderFixture::writeFile(const std::string& name, const std::string& content) const {
    std::filesystem::path target = _assets + name;
    std::filesystem::create_directories(target.parent_path());
    // The temporary stream closes at the end of the statement, so the file can be read once this
    // returns.
    std::ofstream(target, std::ios::binary) << content;
}

Scene* RenderFixture::makeScene() {
    return Scene::create();
}
