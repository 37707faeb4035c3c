/*
 * Steps the running scene frame by frame until a `GameOver` panel appears among its children, then
 * reads the outcome from the panel and the play screen. The level must already be running when
 * `toResult` is called.
 */
#include "LevelRun.h"

#include "AutoPlayer.h"
#include "data/DataManager.h"
#include "engine/platform/Director.h"
#include "engine/platform/FrameDriver.h"
#include "engine/scene/Scene.h"
#include "menus/GameOver.h"
#include "play/PlayScene.h"

LevelRun::LevelRun(engine::FrameDriver& driver, AutoPlayer* player)
    : _driver(driver), _player(player) {}

GameOver* LevelRun::resultPanel() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* panel = dynamic_cast<GameOver*>(child)) return panel;
    return nullptr;
}

LevelResult LevelRun::toResult(int frameLimit) {
    LevelResult result;
    result.level = DataManager::currentLevel + 1;
    // The panel is looked for before each step, so one already up gives 0 frames. With a limit of
    // 100, a panel raised by the hundredth step is no longer seen and the run counts as
    // unfinished.
    for (result.frames = 0; result.frames < frameLimit; ++result.frames) {
        if (GameOver* panel = resultPanel()) {
            const PlayScene* play = AutoPlayer::runningPlay();
            result.finished = true;
            result.won = play && !play->lost;
            result.stars = panel->getStarCount();
            result.score = play ? play->getScore() : 0;
            break;
        }
        if (_player) _player->act();
        _driver.step();
    }
    // Read after the loop, so a run cut off by the frame limit still reports what the player did.
    if (_player) {
        result.shots = _player->tally().shots;
        result.landed = _player->tally().landed;
        result.swaps = _player->tally().swaps;
        result.bombs = _player->tally().bombs;
    }
    return result;
}
