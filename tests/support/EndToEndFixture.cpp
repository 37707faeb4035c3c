/*
 * Drives a whole game over the menu fixture: `launch` goes through the application to the title,
 * while `open` skips the menus and runs a play scene directly. `playOut` then takes the running
 * level to its result, after which `panelButton` finds a button for `tap` to press.
 */
#include "support/EndToEndFixture.h"

#include <filesystem>

#include "AutoPlayer.h"
#include "data/DataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "menus/GameOver.h"
#include "menus/StartScene.h"
#include "play/PlayScene.h"
#include "shell/AppDelegate.h"
#include "shell/GameGlobals.h"

EndToEndFixture::EndToEndFixture() : files(saves) {}

EndToEndFixture::~EndToEndFixture() = default;

void EndToEndFixture::launch(int screenFrames) {
    host->loadingMs = kLoadingMs;
    app = std::make_unique<AppDelegate>();
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    ASSERT_GT(stepUntil([&] { return showing<StartScene>(); }, screenFrames), 0)
        << "the title never came";
}

void EndToEndFixture::freshStart() {
    // Screens save as they are torn down, so they go before the files are deleted; the other way
    // round, old progress could be written back. `setUpGame` also replaces `host` and `sounds`, so
    // pointers copied from them earlier are stale.
    GameGlobals::resetAll();
    setUpGame();
    for (const std::string& name : saves.entries())
        std::filesystem::remove_all(saves.file(name));
}

void EndToEndFixture::open(int level) {
    loadProgress();
    // Levels count from 1 here and from 0 in the saved data: level 35 is stored as 34.
    DataManager::setCurrentLevel(level - 1);
    run(PlayScene::createScene());
    ASSERT_NE(runningLayer<PlayScene>(), nullptr) << "level " << level << " cannot be played";
}

LevelResult EndToEndFixture::playOut(const Skill* skill) {
    if (!skill) return LevelRun(driver, nullptr).toResult(kFrameLimit);
    AutoPlayer player(driver, *skill);
    return LevelRun(driver, &player).toResult(kFrameLimit);
}

engine::Button* EndToEndFixture::panelButton(float x) const {
    GameOver* panel = LevelRun::resultPanel();
    if (!panel) return nullptr;
    for (engine::Node* child : panel->getPanel()->getChildren())
        if (auto* button = dynamic_cast<engine::Button*>(child);
            button && button->getPositionX() == x)
            return button;
    return nullptr;
}

void EndToEndFixture::tap(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    driver.tap(worldPosition(node));
}
