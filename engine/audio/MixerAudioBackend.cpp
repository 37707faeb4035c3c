#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/MixerLibrary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms at 44.1 kHz: short enough that an effect follows its touch without a felt delay.
constexpr int kBufferFrames = 1024;
// A run of eliminations plays the same effect several times in one frame, on top of others.
constexpr int kMixChannels = 32;

int volumeFor(float gain) {
    if (!(gain > 0.0f)) return 0;
    return static_cast<int>(std::lround(std::min(gain, 1.0f) * MIX_MAX_VOLUME));
}

// Linear balance: the side the sound pans away from fades out, the other stays at full level.
Uint8 panLevel(float towards) {
    return static_cast<Uint8>(std::lround(std::clamp(1.0f + towards, 0.0f, 1.0f) * 255.0f));
}

// The library a backend opened before it was made: only a backend calls it.
const MixerLibrary& mix() {
    std::string unused;
    return *MixerLibrary::get(unused);
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& whyNot) {
    const MixerLibrary* mixer = MixerLibrary::get(whyNot);
    if (!mixer) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    if ((mixer->Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0 ||
        mixer->Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
        whyNot = Mix_GetError();
        mixer->Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

void MixerAudioBackend::MixerDeleter::operator()(Mix_Chunk* chunk) const {
    mix().Mix_FreeChunk(chunk);
}

void MixerAudioBackend::MixerDeleter::operator()(Mix_Music* music) const {
    mix().Mix_FreeMusic(music);
}

MixerAudioBackend::MixerAudioBackend()
    : _channelEffects(static_cast<std::size_t>(mix().Mix_AllocateChannels(kMixChannels)), 0) {}

MixerAudioBackend::~MixerAudioBackend() {
    mix().Mix_HaltChannel(-1);
    mix().Mix_HaltMusic();
    _chunks.clear();
    _music.clear();
    mix().Mix_CloseAudio();
    mix().Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

template <typename T, typename Load>
T* MixerAudioBackend::findOrLoad(Cache<T>& cache, const std::string& name, Load load) {
    auto found = cache.find(name);
    if (found != cache.end()) return found->second.get();
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    T* loaded = path.empty() ? nullptr : load(path.c_str());
    if (!loaded) {
        ENGINE_LOG_ERROR("audio", "cannot play \"%s\": %s", name.c_str(),
                         path.empty() ? "no such file" : Mix_GetError());
    }
    // A failure is cached too, so that an effect played every frame logs once and stops
    // knocking at the disk.
    cache.emplace(name, std::unique_ptr<T, MixerDeleter>(loaded));
    return loaded;
}

int MixerAudioBackend::playEffect(const std::string& name, bool loop, float /*pitch*/, float pan,
                                  float gain) {
    Mix_Chunk* chunk =
        findOrLoad(_chunks, name, [](const char* path) { return mix().Mix_LoadWAV(path); });
    if (!chunk) return -1;
    // Every channel busy: the new effect is dropped rather than cutting one short.
    int channel = mix().Mix_GroupAvailable(-1);
    if (channel < 0) return -1;
    // Volume and panning stay with the channel, so each play sets both before it starts.
    if (std::isnan(pan)) pan = 0.0f;
    mix().Mix_Volume(channel, volumeFor(gain));
    mix().Mix_SetPanning(channel, panLevel(-pan), panLevel(pan));
    if (mix().Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        ENGINE_LOG_ERROR("audio", "cannot play \"%s\": %s", name.c_str(), Mix_GetError());
        return -1;
    }
    _lastEffectId = _lastEffectId == std::numeric_limits<int>::max() ? 1 : _lastEffectId + 1;
    _channelEffects[static_cast<std::size_t>(channel)] = _lastEffectId;
    return _lastEffectId;
}

void MixerAudioBackend::stopEffect(int id) {
    if (id <= 0) return;
    auto channel = std::find(_channelEffects.begin(), _channelEffects.end(), id);
    if (channel == _channelEffects.end()) return;
    mix().Mix_HaltChannel(static_cast<int>(channel - _channelEffects.begin()));
}

void MixerAudioBackend::playMusic(const std::string& name, bool loop) {
    Mix_Music* music =
        findOrLoad(_music, name, [](const char* path) { return mix().Mix_LoadMUS(path); });
    if (!music) return;
    if (mix().Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        ENGINE_LOG_ERROR("audio", "cannot play \"%s\": %s", name.c_str(), Mix_GetError());
    }
}

void MixerAudioBackend::stopMusic() {
    mix().Mix_HaltMusic();
}

void MixerAudioBackend::pauseMusic() {
    mix().Mix_PauseMusic();
}

void MixerAudioBackend::resumeMusic() {
    mix().Mix_ResumeMusic();
}

bool MixerAudioBackend::isMusicPlaying() const {
    return mix().Mix_PlayingMusic() != 0 && mix().Mix_PausedMusic() == 0;
}

}  // namespace engine
