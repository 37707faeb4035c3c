/*
 * Puts a just-ended level under test: a running scene holds a play layer, and finish() hands that
 * layer the outcome before it creates the panel, so the panel finds it ready. The panel pointer is
 * null until then, and the row and button helpers need it set.
 */
#include "ResultFixture.h"

#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "play/PlayScene.h"

ResultFixture::ResultFixture() {
    loadProgress();
    scene = engine::Scene::create();
    play = PlayScene::createWithoutScreen();
    scene->addChild(play);
    run(scene);
}

void ResultFixture::storeResult(int level, int stars, int score) {
    DataManager::setCurrentLevel(level);
    DataManager::setCurrentStar(stars);
    DataManager::setCurrentScore(score);
}

GameOver* ResultFixture::finish(int level, int score, int progressTotal, bool lost) {
    DataManager::setCurrentLevel(level);
    play->setScore(score);
    play->progressTotal = progressTotal;
    play->lost = lost;
    panel = GameOver::create();
    if (panel) scene->addChild(panel);
    return panel;
}

bool ResultFixture::stepUntilRows() {
    // 120 frames is the limit; a result of zero or less counts as never.
    return stepUntil([this] { return rowLabel("Score : ") != nullptr; }, 120) > 0;
}

engine::Label* ResultFixture::rowLabel(const std::string& text) const {
    for (engine::Label* label : panelChildren<engine::Label>())
        if (label->getString() == text) return label;
    return nullptr;
}

engine::Vec2 ResultFixture::buttonPoint(float x) const {
    return panel->getPanel()->convertToWorldSpace({x, -80});
}
