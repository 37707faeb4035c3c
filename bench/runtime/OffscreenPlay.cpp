/*
 * Plays the game's own scene into an offscreen GL view. The constructor hands the view and a
 * renderer to the shared Director, startLevel() runs a play scene with a new autoplayer, and each
 * playFrame() lets that player act, then times one step of logic and drawing. The level and
 * coverage queries look at whatever scene the Director is running, not at state kept here. The
 * Director owns the view; _view only borrows it and stays null when no context could be made.
 */
#include "OffscreenPlay.h"

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

#include "LevelRun.h"
#include "Skill.h"
#include "data/DataManager.h"
#include "engine/platform/Director.h"
#include "engine/platform/OffscreenView.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneWalk.h"
#include "engine/scene/Sprite.h"
#include "play/PlayScene.h"
#include "shell/GameGlobals.h"

namespace {

constexpr int kPixelsWide = 720;
constexpr int kPixelsHigh = 1280;

std::string glString(GLenum name) {
    const GLubyte* text = engine::gl::GetString(name);
    // A std::string must not be built from a null pointer, which GetString returns on an error.
    return text ? reinterpret_cast<const char*>(text) : "?";
}

// The screen area of the rectangle (0, 0, size) under `world`: its bounding box cut to the
// screen, scaled by how much of that box a rotated rectangle covers.
double onScreenArea(const engine::AffineTransform& world, engine::Size size) {
    // The determinant is the factor by which the transform scales areas; its sign only tells of
    // mirroring.
    const double area = std::abs(world.a * world.d - world.b * world.c) * size.width * size.height;
    // The bounds start inside out, so the first corner replaces all four.
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, std::pair{size.width, 0.0f},
                               std::pair{0.0f, size.height}, std::pair{size.width, size.height}}) {
        const double px = world.a * x + world.c * y + world.tx;
        const double py = world.b * x + world.d * y + world.ty;
        left = std::min(left, px);
        right = std::max(right, px);
        bottom = std::min(bottom, py);
        top = std::max(top, py);
    }
    const double box = (right - left) * (top - bottom);
    // A node without width or height would otherwise lead to a division by zero below.
    if (box <= 0) return 0;
    // Each side is held at zero on its own; for a box off the screen both ways, two negative sides
    // would multiply to a positive area.
    const double shown = std::max(0.0, std::min(right, double{kPixelsWide}) - std::max(left, 0.0)) *
                         std::max(0.0, std::min(top, double{kPixelsHigh}) - std::max(bottom, 0.0));
    // A 100 x 100 square turned by 45 degrees has area 10000 in a box of about 20000; with half of
    // that box on the screen, 5000 counts.
    return area * shown / box;
}

// Processor time summed over all the threads of the process, not time passed.
double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

OffscreenPlay::OffscreenPlay(const std::string& assetRoot) : _game(assetRoot) {
    auto view = std::make_unique<engine::OffscreenView>(kPixelsWide, kPixelsHigh);
    if (!view->isValid()) return;
    view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FIXED_HEIGHT);
    // Taken before the move below empties the pointer.
    _view = view.get();
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(std::move(view));
    director->setRenderer(std::make_unique<engine::Renderer>());
}

OffscreenPlay::~OffscreenPlay() {
    // The autoplayer works through the game's driver, so it goes before the game state is torn
    // down.
    _player.reset();
    if (!_view) return;
    // GL objects go while their context lives; the headless game after us draws nothing.
    GameGlobals::resetAll();
    // Textures still alive after the reset give up their GL side here, because replacing the view
    // below ends the context they belong to.
    for (engine::Texture2D* texture : engine::Texture2D::getLiveTextures())
        texture->releaseGLTexture();
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(nullptr);
    director->setOpenGLView(std::make_unique<engine::HeadlessView>(kPixelsWide, kPixelsHigh));
}

std::string OffscreenPlay::glDescription() const {
    if (!_view) return "no GL";
    return glString(GL_RENDERER) + ", " + glString(GL_VERSION);
}

bool OffscreenPlay::startLevel(int level, long seed) {
    // Dropped before its scene is replaced; if the opening then fails, playFrame() finds no player
    // and skips its move.
    _player.reset();
    // As the autoplayer's own runs open a level: a first visit, the seed set just before.
    _game.freshProgress();
    // Callers count levels from 1, the data manager from 0: level 70 is stored as 69.
    DataManager::setCurrentLevel(level - 1);
    srand48(seed);
    engine::Scene* scene = PlayScene::createScene();
    // Any scene but the play scene counts as a failed opening; levelOver() relies on the same tag.
    if (!scene || scene->getTag() != PlayScene::kSceneTag) return false;
    engine::Director::getInstance()->runWithScene(scene);
    _player = std::make_unique<AutoPlayer>(_game.driver(), *Skill::named("strong"));
    return true;
}

OffscreenPlay::FrameTime OffscreenPlay::playFrame() {
    // The player's move comes before either clock starts, so its cost is in none of the times.
    if (_player) _player->act();
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    engine::Director* director = engine::Director::getInstance();
    FrameTime time;
    // The director's main loop in its two halves, so that each is timed.
    if (!director->isAnimating() || director->isEnded()) return time;
    const double cpuStart = processSeconds();
    const Clock::time_point start = Clock::now();
    if (_view) _view->pollEvents();
    director->stepLogic();
    const Clock::time_point stepped = Clock::now();
    director->drawFrame();
    const Clock::time_point drawn = Clock::now();
    // The frame is done when the driver has drawn it, not when the calls were queued.
    if (_view) engine::gl::Finish();
    // Neighbouring parts share a time stamp, so nothing falls between them: stamps at 0, 2, 7 and
    // 9 ms give 2, 5 and 2. Polling events counts as logic.
    time.logic = seconds(start, stepped);
    time.draw = seconds(stepped, drawn);
    time.finish = seconds(drawn, Clock::now());
    time.cpu = processSeconds() - cpuStart;
    return time;
}

// A level is over when no scene runs, when another scene has taken its place, or when the result
// panel is up.
bool OffscreenPlay::levelOver() {
    const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return !running || running->getTag() != PlayScene::kSceneTag ||
           LevelRun::resultPanel() != nullptr;
}

double OffscreenPlay::screensFilled() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return 0;
    // Kept between calls so that its storage can be reused each frame; calls must therefore not
    // overlap on two threads.
    static std::vector<engine::WalkEntry> entries;
    engine::walkScene(*running, true, entries);
    double area = 0;
    for (const engine::WalkEntry& entry : entries) {
        auto* sprite = dynamic_cast<engine::Sprite*>(entry.node);
        // A sprite counts only with a texture; of the other nodes only colour layers do.
        const bool fills = sprite ? sprite->getTexture() != nullptr
                                  : dynamic_cast<engine::LayerColor*>(entry.node) != nullptr;
        if (!fills || entry.opacity == 0) continue;
        area += onScreenArea(entry.world, entry.node->getContentSize());
    }
    // Overlapping nodes are each counted in full, so the result can pass 1: a full-screen
    // background under a half-screen layer gives 1.5.
    return area / (kPixelsWide * kPixelsHigh);
}

// An estimate at four bytes a pixel whatever the texture's format: 512 x 256 counts as 524288. The
// sizes are widened before multiplying, so the product is not formed in int.
std::size_t OffscreenPlay::textureBytes() {
    std::size_t bytes = 0;
    for (const engine::Texture2D* texture : engine::Texture2D::getLiveTextures())
        bytes += static_cast<std::size_t>(texture->getPixelsWide()) *
                 static_cast<std::size_t>(texture->getPixelsHigh()) * 4;
    return bytes;
}
