#include "shell/FocusPause.h"

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "play/PlayScene.h"
#include "sound/SoundManager.h"

namespace {

// The play layer of the running scene, when a level is being played.
PlayScene* levelOnScreen() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return playScene && running && playScene->getParent() == running ? playScene : nullptr;
}

}  // namespace

void FocusPause::focusLost() {
    if (!_enabled || _musicPaused) return;
    if (PlayScene* level = levelOnScreen()) level->doPauseGame();
    // The panel pauses the music itself; with the result panel or a pause already up, or on
    // another screen, it is paused here.
    SoundManager::pauseBackGroundMusic();
    _musicPaused = true;
}

void FocusPause::focusGained() {
    if (!_musicPaused) return;
    _musicPaused = false;
    // A pause panel keeps the music paused until the player resumes.
    PlayScene* level = levelOnScreen();
    if (level && level->pauseLayer) return;
    SoundManager::resumeBackgroundMusic();
}
