/*
 * Turns game events into sound file names and hands them to the audio engine through two gates:
 * playEffect, which reads the sound switch, and playMusic, which reads the music switch. No state
 * is kept here, so a changed switch counts from the next call. Stopping and pausing skip the
 * switches, so music can still be silenced after its setting was turned off.
 */
#include "sound/SoundManager.h"

#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"

void SoundManager::playEffect(const char* file) {
    if (!DataManager::getSound()) return;
    engine::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::playMusic(const char* file) {
    if (!DataManager::getMusic()) return;
    // Asking for the track that is already playing goes through this stop as well, so it is
    // replaced like another one.
    stopBackgroundMusic();
    engine::AudioEngine::getInstance().playMusic(file, true);
}

void SoundManager::playClick() {
    playEffect("Audio/click.mp3");
}

void SoundManager::playShoot() {
    playEffect("Audio/shoot.mp3");
}

void SoundManager::playCollision() {
    playEffect("Audio/collision.mp3");
}

void SoundManager::playRollbackCollision() {
    playEffect("Audio/rollback.mp3");
}

void SoundManager::playElimination() {
    playEffect("Audio/elimination.mp3");
}

void SoundManager::playLighting() {
    playEffect("Audio/lighting.mp3");
}

void SoundManager::playBomb() {
    playEffect("Audio/bomb.mp3");
}

void SoundManager::playAddProp() {
    playEffect("Audio/addprop.mp3");
}

void SoundManager::playRollbackCombo() {
    playEffect("Audio/rollback_combo.mp3");
}

void SoundManager::playSwap() {
    playEffect("Audio/changebubble.mp3");
}

void SoundManager::playGetCoin() {
    playEffect("Audio/getcoin.mp3");
}

void SoundManager::playOutCoin() {
    playEffect("Audio/outcoin.mp3");
}

void SoundManager::playGameSuccess() {
    playEffect("Audio/gamesuccess.mp3");
}

void SoundManager::playMissFail() {
    playEffect("Audio/missfail.mp3");
}

void SoundManager::playStar(int index) {
    static constexpr const char* kStars[] = {"Audio/star_1.mp3", "Audio/star_2.mp3",
                                             "Audio/star_3.mp3"};
    // Keeps the index inside kStars: 2 plays star_3.mp3, while -1 or 3 returns before the array is
    // read.
    if (index < 0 || index > 2) return;
    playEffect(kStars[index]);
}

void SoundManager::playBackGroundMusicNormal() {
    playMusic("Audio/background.mp3");
}

void SoundManager::playBackGroundMusicDangerous() {
    playMusic("Audio/dangerous.mp3");
}

void SoundManager::stopBackgroundMusic() {
    engine::AudioEngine::getInstance().stopMusic();
}

void SoundManager::pauseBackGroundMusic() {
    engine::AudioEngine::getInstance().pauseMusic();
}

void SoundManager::resumeBackgroundMusic() {
    // The switch may have been turned off during the pause; the paused music then stays silent.
    if (!DataManager::getMusic()) return;
    engine::AudioEngine::getInstance().resumeMusic();
}
