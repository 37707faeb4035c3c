/*
 * Builds the header a recording begins with and opens the level a replay starts on. Both rest on
 * the saved progress: `header` captures it, while `openLevel` loads it and then selects the
 * replay's level.
 */
#include "replay/ReplaySetup.h"

#include <stdlib.h>

#include "data/DataManager.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "menus/ImageManager.h"
#include "play/PlayScene.h"
#include "replay/LevelDataFingerprint.h"
#include "replay/ReplayProgress.h"

ReplayFingerprint ReplaySetup::fingerprint() {
    return {Replay::kRulesVersion, LevelDataFingerprint::ofLoadedLevels()};
}

Replay ReplaySetup::header(long seed, ReplayStart::Screen screen) {
    Replay replay;
    replay.fingerprint = fingerprint();
    replay.seed = seed;
    replay.start.screen = screen;
    ReplayProgress::capture(replay.start);
    return replay;
}

bool ReplaySetup::openLevel(const Replay& replay) {
    DataManager::loadConfig();
    ImageManager::preLoad();
    DataManager::setCurrentLevel(replay.start.level - 1);
    // Seeded after the images load and before the scene is made, so numbers drawn while the level
    // is built already follow the seed.
    srand48(replay.seed);
    engine::Scene* scene = PlayScene::createScene();
    if (!scene) return false;
    // A level that cannot be played gets another screen in its place, as in the game.
    engine::Director::getInstance()->runWithScene(scene);
    // The tag tells the play screen from one shown in its place, which also runs but makes this
    // false.
    return scene->getTag() == PlayScene::kSceneTag;
}
