/*
 * Compares whether the running scene holds a result panel with what the previous call saw, and
 * reports an outcome only on the change from none to one.
 */
#include "replay/LevelEndWatch.h"

#include "data/DataManager.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "menus/GameOver.h"
#include "play/PlayScene.h"

namespace {

GameOver* resultPanel() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* panel = dynamic_cast<GameOver*>(child)) return panel;
    return nullptr;
}

}  // namespace

std::optional<ReplayOutcome> LevelEndWatch::afterStep(std::uint64_t frame) {
    GameOver* panel = resultPanel();
    const bool fresh = panel && !_panelShown;
    // Stored before the early return, so that a panel's disappearance is noticed too and the next
    // one counts as fresh.
    _panelShown = panel != nullptr;
    if (!fresh) return std::nullopt;
    return ReplayOutcome{.frame = frame,
                         .level = DataManager::currentLevel + 1,
                         .won = playScene && !playScene->lost,
                         .score = liveScore(),
                         .stars = panel->getStarCount()};
}

int LevelEndWatch::liveScore() {
    return playScene ? playScene->getScore() : 0;
}
