/*
 * Accepts sound calls without keeping any state, so isMusicPlaying stays false even right after
 * playMusic, and code that waits for music to start would wait forever.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

int SilentAudioBackend::playEffect(const std::string&, bool, float, float, float) {
    return -1;
}

void SilentAudioBackend::stopEffect(int) {}

void SilentAudioBackend::playMusic(const std::string&, bool) {}

void SilentAudioBackend::stopMusic() {}

void SilentAudioBackend::pauseMusic() {}

void SilentAudioBackend::resumeMusic() {}

bool SilentAudioBackend::isMusicPlaying() const {
    return false;
}

}  // namespace engine
