/*
 * Flips a setting in DataManager, saves it and then refreshes the button. The picture functions
 * read the current setting, so they have to run after it was changed.
 */
#include "sound/SoundSwitches.h"

#include "data/DataManager.h"
#include "engine/ui/Button.h"
#include "sound/SoundManager.h"

const char* SoundSwitches::soundPicture() {
    return DataManager::getSound() ? "button/sound_on.png" : "button/sound_off.png";
}

const char* SoundSwitches::musicPicture() {
    return DataManager::getMusic() ? "button/music_on.png" : "button/music_off.png";
}

void SoundSwitches::toggleSound(engine::Button* button) {
    // Tested before the flip, because playEffect drops the click once sound is off. Turning sound
    // on makes no click.
    if (DataManager::getSound()) SoundManager::playClick();
    DataManager::setSound(!DataManager::getSound());
    // Saved at once: a browser tab or a phone's app can be closed on this very screen.
    DataManager::saveData();
    button->loadTextureNormal(soundPicture());
}

void SoundSwitches::toggleMusic(engine::Button* button) {
    SoundManager::playClick();
    DataManager::setMusic(!DataManager::getMusic());
    DataManager::saveData();
    // This is the new value; playMusic reads the same switch and would start nothing before
    // setMusic.
    if (DataManager::getMusic()) {
        SoundManager::playBackGroundMusicNormal();
    } else {
        SoundManager::stopBackgroundMusic();
    }
    button->loadTextureNormal(musicPicture());
}
