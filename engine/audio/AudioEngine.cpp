/*
 * Forwards sound calls to one backend, which is made only when a play call needs it. Plays go
 * through player(), which opens the mixer or falls back to silence; the stop, pause, resume and
 * query calls test the pointer instead and do nothing while it is null. After end() the engine is
 * still usable: the next play opens a device again.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"

namespace engine {

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend) : _backend(std::move(backend)) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    _backend = std::move(backend);
}

void AudioEngine::end() {
    _backend.reset();
}

AudioBackend& AudioEngine::player() {
    if (!_backend) {
        std::string whyNot;
        _backend = MixerAudioBackend::open(whyNot);
        if (!_backend) {
            ENGINE_LOG_WARN("audio", "no sound device (%s): the game runs silent", whyNot.c_str());
            // The silent backend is kept like a real one, so a failed opening is neither retried
            // nor logged at each play, until end() or setBackend() drops it.
            _backend = std::make_unique<SilentAudioBackend>();
        }
    }
    return *_backend;
}

int AudioEngine::playEffect(const std::string& name, bool loop, float pitch, float pan,
                            float gain) {
    return player().playEffect(name, loop, pitch, pan, gain);
}

void AudioEngine::stopEffect(int id) {
    if (_backend) _backend->stopEffect(id);
}

void AudioEngine::playMusic(const std::string& name, bool loop) {
    player().playMusic(name, loop);
}

void AudioEngine::stopMusic() {
    if (_backend) _backend->stopMusic();
}

void AudioEngine::pauseMusic() {
    if (_backend) _backend->pauseMusic();
}

void AudioEngine::resumeMusic() {
    if (_backend) _backend->resumeMusic();
}

bool AudioEngine::isMusicPlaying() const {
    return _backend && _backend->isMusicPlaying();
}

}  // namespace engine
