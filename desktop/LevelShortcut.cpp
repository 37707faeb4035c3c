/*
 * Polls from the scheduler until a StartScene is a child of the running scene, then stops polling
 * and opens the play scene through CallBack.
 */
#include "LevelShortcut.h"

#include "data/DataManager.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "menus/StartScene.h"
#include "shell/CallBack.h"

namespace {
constexpr const char* kKey = "levelShortcut";

bool titleIsShowing(engine::Director& director) {
    engine::Scene* scene = director.getRunningScene();
    // During a transition the title does not count as showing, so the replacement waits for a
    // later frame.
    if (!scene || director.isInTransition()) return false;
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<StartScene*>(child)) return true;
    }
    return false;
}
}  // namespace

void LevelShortcut::install(int level) {
    engine::Director* director = engine::Director::getInstance();
    director->getScheduler()->schedule(
        [director, level](float) {
            if (!titleIsShowing(*director)) return;
            director->getScheduler()->unschedule(kKey, director);
            // Levels are asked for from 1 but set from 0: level 5 sets 4. This comes before
            // toPlayScene.
            DataManager::setCurrentLevel(level - 1);
            CallBack::getInstance()->toPlayScene(
                [director](engine::Scene* scene) { director->replaceScene(scene); });
        },
        director, 0, engine::kRepeatForever, 0, false, kKey);
}
