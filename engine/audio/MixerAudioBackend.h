#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Plays through SDL_mixer (opened at run time, engine/audio/MixerLibrary.h) on the default
/// audio device: 44.1 kHz, 16-bit stereo, MP3 decoding.
/// Each sound is loaded the first time it is named and kept until the backend goes; a sound
/// that cannot be found or decoded is logged once and stays silent. Only one may exist at a
/// time, since SDL_mixer's device is process-wide.
class MixerAudioBackend final : public AudioBackend {
  public:
    /// Opens SDL_mixer and the audio device, or returns null with the reason in `whyNot`.
    static std::unique_ptr<MixerAudioBackend> open(std::string& whyNot);
    /// Stops every sound and closes the device.
    ~MixerAudioBackend() override;
    /// Not copyable: it owns the device and the loaded sounds.
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    /// SDL_mixer cannot change the pitch and the game plays everything at 1.0, so `pitch` is
    /// accepted and not applied. Pan and gain outside their ranges are clamped; a NaN pan is
    /// the centre and a NaN gain is silence.
    int playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override;
    /// Halts the channel only while it still plays the effect `id`.
    void stopEffect(int id) override;
    /// Halts the old track and starts `name` from its beginning, even when it is the same track.
    void playMusic(const std::string& name, bool loop) override;
    /// Halts the music.
    void stopMusic() override;
    /// Holds the music where it is.
    void pauseMusic() override;
    /// Continues paused music.
    void resumeMusic() override;
    /// SDL_mixer's playing flag without the paused music.
    bool isMusicPlaying() const override;

  private:
    struct MixerDeleter {
        void operator()(Mix_Chunk* chunk) const;
        void operator()(Mix_Music* music) const;
    };
    template <typename T>
    using Cache = std::unordered_map<std::string, std::unique_ptr<T, MixerDeleter>>;

    MixerAudioBackend();

    /// The cached sound of `name`, loading it on first use; null (and logged once) on failure.
    template <typename T, typename Load>
    static T* findOrLoad(Cache<T>& cache, const std::string& name, Load load);

    Cache<Mix_Chunk> _chunks;
    Cache<Mix_Music> _music;
    // The id of the effect each channel was last given: a finished channel may be reused, and
    // a stale id must not stop the newer effect.
    std::vector<int> _channelEffects;
    int _lastEffectId = 0;
};

}  // namespace engine
