/*
 * Sets up the engine's shared singletons for a test, with the resource paths, the save folder, a
 * sound log and a recording host, and offers helpers to prepare progress, run a scene and step
 * frames. Since that state is global, the destructor resets the game while the folder and host
 * still exist.
 */
#include "support/MenuFixture.h"

#include <stb/stb_image_write.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "menus/ImageManager.h"
#include "play/HintBook.h"
#include "shell/CallBack.h"
#include "shell/GameGlobals.h"
#include "shell/Tool.h"

MenuFixture::MenuFixture() {
    setUpGame();
}

void MenuFixture::setUpGame() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(TAVO_BINARY_DIR "/assets");
    files.addSearchPath("res");
    files.setWritablePath(saves.path());

    auto log = std::make_unique<SoundLog>();
    // The audio engine takes ownership below, so `sounds` only looks at the log; `host` is kept in
    // the same way.
    sounds = log.get();
    engine::AudioEngine::getInstance().setBackend(std::move(log));
    auto recording = std::make_unique<RecordingHost>();
    host = recording.get();
    Tool::setHost(std::move(recording));
    CallBack::_adHight = 720 * 0.13f;
    CallBack::getInstance();
    // A returning player, who has seen every hint: the tests of hints ask for a new one.
    HintBook::assumeAllShown();
}

MenuFixture::~MenuFixture() {
    // The screens save when torn down: the writable folder and the host must still be there.
    GameGlobals::resetAll();
}

// Applies `change` on top of the progress loaded from disk and saves the result. The closing reset
// drops it from memory, so it takes effect only when the game next loads its progress.
void MenuFixture::prepareSave(const std::function<void()>& change) {
    DataManager::resetForTests();
    DataManager::loadConfig();
    change();
    DataManager::saveData();
    DataManager::resetForTests();
}

void MenuFixture::loadProgress() {
    DataManager::loadConfig();
    ImageManager::preLoad();
}

void MenuFixture::run(engine::Scene* scene) {
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance()->runWithScene(scene);
}

engine::Scene* MenuFixture::running() const {
    return engine::Director::getInstance()->getRunningScene();
}

int MenuFixture::stepUntil(const std::function<bool()>& done, int limit) {
    // A frame is stepped before each check, so a condition that already holds still costs one
    // frame and returns 1. Callers can therefore test for a result above 0, as running out of
    // frames gives -1.
    for (int frames = 1; frames <= limit; ++frames) {
        driver.step();
        if (done()) return frames;
    }
    return -1;
}

void MenuFixture::writePicture(const std::string& name, int width, int height) const {
    std::filesystem::path file = saves.file(name);
    std::filesystem::create_directories(file.parent_path());
    // Every byte is 200, alpha included, which makes a uniform, slightly transparent grey.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4, 200);
    ASSERT_TRUE(stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4));
}

engine::Vec2 MenuFixture::worldPosition(const engine::Node* node) {
    // A node's position is in its parent's space, so the parent does the conversion; `node` must
    // have one.
    return node->getParent()->convertToWorldSpace(node->getPosition());
}
