#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"

/// An audio backend that plays nothing and writes down every call, so that a test can check
/// what the game asked the audio engine for. Music follows the mixer's states (playing, paused,
/// stopped) but never reaches its end.
class RecordingAudioBackend final : public engine::AudioBackend {
  public:
    /// One call to the backend; fields a call does not carry keep their defaults.
    struct Call {
        enum class Kind { PlayEffect, StopEffect, PlayMusic, StopMusic, PauseMusic, ResumeMusic };
        Kind kind = Kind::PlayEffect;
        std::string name = {};
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        int id = 0;

        bool operator==(const Call&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Call& call) {
            return out << "{kind " << static_cast<int>(call.kind) << " \"" << call.name
                       << "\" loop " << call.loop << " pitch " << call.pitch << " pan " << call.pan
                       << " gain " << call.gain << " id " << call.id << "}";
        }
    };

    /// Installs a new recorder into `engine` and returns it; the engine owns it.
    static RecordingAudioBackend& installInto(engine::AudioEngine& engine) {
        auto recorder = std::make_unique<RecordingAudioBackend>();
        RecordingAudioBackend& installed = *recorder;
        engine.setBackend(std::move(recorder));
        return installed;
    }

    /// Every call so far, oldest first.
    const std::vector<Call>& calls() const { return _calls; }

    /// Records the effect and returns ids 1, 2, 3, ...
    int playEffect(const std::string& name, bool loop, float pitch, float pan,
                   float gain) override {
        _calls.push_back({Call::Kind::PlayEffect, name, loop, pitch, pan, gain, ++_lastId});
        return _lastId;
    }
    /// Records the stop.
    void stopEffect(int id) override {
        _calls.push_back({.kind = Call::Kind::StopEffect, .id = id});
    }
    /// Records the track; the music counts as playing.
    void playMusic(const std::string& name, bool loop) override {
        _calls.push_back({.kind = Call::Kind::PlayMusic, .name = name, .loop = loop});
        _musicStarted = true;
        _musicPaused = false;
    }
    /// Records the stop; the music no longer plays.
    void stopMusic() override {
        _calls.push_back({.kind = Call::Kind::StopMusic});
        _musicStarted = false;
        _musicPaused = false;
    }
    /// Records the pause; started music holds.
    void pauseMusic() override {
        _calls.push_back({.kind = Call::Kind::PauseMusic});
        _musicPaused = _musicStarted;
    }
    /// Records the resume; paused music plays again.
    void resumeMusic() override {
        _calls.push_back({.kind = Call::Kind::ResumeMusic});
        _musicPaused = false;
    }
    /// Started, not stopped and not paused.
    bool isMusicPlaying() const override { return _musicStarted && !_musicPaused; }

  private:
    std::vector<Call> _calls;
    int _lastId = 0;
    bool _musicStarted = false;
    bool _musicPaused = false;
};
