#include "SoakFixture.h"

#include <stdlib.h>

#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "AutoPlayer.h"
#include "data/DataManager.h"
#include "engine/action/ActionManager.h"
#include "engine/platform/OffscreenView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "menus/GameOver.h"
#include "menus/LevelSelectScene.h"
#include "menus/StartScene.h"
#include "play/PlayScene.h"
#include "shell/AppDelegate.h"
#include "shell/GameGlobals.h"
#include "support/MesaLeaks.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count (its allocator replaces malloc's); GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// The result panel's buttons, by their place on the panel.
constexpr float kLevelMapX = 70;
constexpr float kNextX = 470;
constexpr int kLastLevelIndex = 69;
// An icon is tapped once it is this far inside the screen's bottom and top, below the back
// button (the first level's icon sits at 150 when the map shows its first page); the map is
// dragged at the side away from that button.
constexpr float kIconLowest = 140;
constexpr float kIconHighest = 1100;
constexpr float kDragX = 600;
constexpr float kLongestDrag = 900;
constexpr int kMostDrags = 12;

// Counts `node` and everything under it, and the actions they run, leaving the coin
// counter's digits out.
void count(const engine::Node& node, MapCensus& census) {
    ++census.nodes;
    census.actions +=
        engine::Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(
            &node);
    for (const engine::Node* child : node.getChildren())
        if (child->getName() != "coinValue") count(*child, census);
}

std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// The names of the pictures in the asset tree, as the game asks for them.
std::vector<std::string> assetPictures() {
    std::vector<std::string> names;
    const std::filesystem::path root = TAVO_BINARY_DIR "/assets/res";
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".png" || extension == ".jpg")
            names.push_back(entry.path().lexically_relative(root).generic_string());
    }
    return names;
}

}  // namespace

SoakFixture::SoakFixture() : _pictures(assetPictures()) {
    auto view = std::make_unique<engine::OffscreenView>(kPixelsWide, kPixelsHigh);
    _drawing = view->isValid();
    if (!_drawing) return;
    pinLoadedLibraries();
    view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FIXED_HEIGHT);
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(std::move(view));
    director->setRenderer(std::make_unique<engine::Renderer>());
}

SoakFixture::~SoakFixture() {
    // The screens save as they go, so they go before the save folder and the host; every GL
    // object goes while its context is still there.
    GameGlobals::resetAll();
    app.reset();
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(nullptr);
    director->setOpenGLView(nullptr);
}

bool SoakFixture::drawing() const {
    return _drawing;
}

void SoakFixture::everyLevelOpen(int level) {
    prepareSave([level] {
        DataManager::setBestLevel(kLastLevelIndex);
        DataManager::setCurrentLevel(level - 1);
    });
}

template <class Layer>
void SoakFixture::await(const char* what, int limit) {
    ASSERT_GT(stepUntil([&] { return showing<Layer>(); }, limit), 0) << what << " never showed";
}

void SoakFixture::start() {
    tap(runningLayer<StartScene>()->getChildByName("start_btn"));
    await<LevelSelectScene>("the level map", kScreenFrames);
}

void SoakFixture::choose(int level) {
    const LevelSelectScene* map = runningLayer<LevelSelectScene>();
    ASSERT_NE(map, nullptr);
    const engine::Sprite* icon = map->getLevelIcons().at(static_cast<std::size_t>(level - 1));
    // Each stroke is quick enough not to fling, so the map stops where the finger lifts.
    for (int drags = 0;; ++drags) {
        const float y = worldPosition(icon).y;
        if (y >= kIconLowest && y <= kIconHighest) break;
        ASSERT_LT(drags, kMostDrags) << "level " << level << "'s icon never came into view";
        const float dy =
            std::clamp((kIconLowest + kIconHighest) / 2 - y, -kLongestDrag, kLongestDrag);
        const engine::Vec2 from{kDragX, 640 - dy / 2};
        const engine::Vec2 to{kDragX, 640 + dy / 2};
        driver.touchBegan(from);
        driver.touchMoved(to);
        driver.touchEnded(to);
        driver.step();
    }
    tap(icon);
    await<PlayScene>("the play scene", kScreenFrames);
    EXPECT_EQ(DataManager::currentLevel, level - 1) << "the tap opened another level";
}

LevelResult SoakFixture::playLevel(int level) {
    srand48(level);
    const Skill strong = *Skill::named("strong");
    LevelResult result = playOut(&strong);
    EXPECT_TRUE(result.finished) << "level " << level << " had no result after " << result.frames
                                 << " frames";
    if (!result.finished) return result;
    EXPECT_GT(stepUntil(
                  [] {
                      const GameOver* panel = LevelRun::resultPanel();
                      return panel && panel->getPanel()->getNumberOfRunningActions() == 0;
                  },
                  kScreenFrames),
              0)
        << "level " << level << "'s result panel never settled";
    return result;
}

void SoakFixture::leaveForMap() {
    // This button acts on the touch-down; the finger lifts a frame later.
    engine::Button* button = panelButton(kLevelMapX);
    ASSERT_NE(button, nullptr) << "no level-map button on the result panel";
    const engine::Vec2 at = worldPosition(button);
    driver.touchBegan(at);
    driver.step();
    driver.touchEnded(at);
    await<LevelSelectScene>("the level map", kScreenFrames);
}

void SoakFixture::leaveForNext() {
    tap(panelButton(kNextX));
    ASSERT_GT(
        stepUntil([&] { return showing<PlayScene>() && !LevelRun::resultPanel(); }, kScreenFrames),
        0)
        << "the next level never opened";
}

MapCensus SoakFixture::census() const {
    MapCensus census;
    if (const engine::Scene* scene = running()) count(*scene, census);
    std::size_t pictureBytes = 0;
    const engine::TextureCache& textures = engine::TextureCache::getInstance();
    for (const std::string& name : _pictures) {
        const engine::Texture2D* picture = textures.getTextureForKey(name);
        if (!picture) continue;
        ++census.pictures;
        pictureBytes += static_cast<std::size_t>(picture->getPixelsWide()) *
                        static_cast<std::size_t>(picture->getPixelsHigh()) * 4;
    }
    census.textures = textures.getTextureCount() - census.pictures;
    census.spriteFrames = engine::SpriteFrameCache::getInstance().getSpriteFrameCount();
    census.heapBytes = heapInUse() - pictureBytes;
    return census;
}

std::string SoakFixture::takeErrors() {
    std::string errors;
    for (const LogCapture::Line& line : _log.lines())
        if (line.level >= engine::LogLevel::Error) errors += line.tag + ": " + line.text + "\n";
    _log.clear();
    return errors;
}
