#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// The game's sound: fire-and-forget effects and one music channel. The device is opened on
/// the first play; without a usable device the game runs silent after one log line.
/// Called from the main thread only.
class AudioEngine {
  public:
    /// The process-wide engine.
    static AudioEngine& getInstance();

    /// An engine that opens the sound device when it first plays something.
    AudioEngine() = default;
    /// An engine that plays through `backend` from the start.
    explicit AudioEngine(std::unique_ptr<AudioBackend> backend);

    /// Plays through `backend` from now on (tests install a recorder); the old backend and
    /// everything it plays go. Null returns to opening the device on the next play.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    /// Stops every sound and closes the device, before the platform layer shuts SDL down.
    void end();

    /// Starts the effect `name` (an asset name), once or looping, several at a time. `pan` runs
    /// from -1 (left) to 1 (right), `gain` from 0 to 1; the mixer plays every effect at pitch
    /// 1.0, whatever `pitch` asks. Returns an id for `stopEffect`, or -1 when nothing plays.
    int playEffect(const std::string& name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    /// Stops one effect; ids that have finished are ignored.
    void stopEffect(int id);

    /// Plays `name` on the music channel from its beginning, replacing what played there.
    void playMusic(const std::string& name, bool loop = true);
    /// Stops the music at once; the track stays loaded, so playing it again is cheap.
    void stopMusic();
    /// Holds the music where it is.
    void pauseMusic();
    /// Continues paused music.
    void resumeMusic();
    /// Whether music is audible now (paused music is not).
    bool isMusicPlaying() const;

  private:
    /// The backend to play through, opening the device the first time.
    AudioBackend& player();

    // Null until something is played: stopping or pausing nothing must not open a device.
    std::unique_ptr<AudioBackend> _backend;
};

}  // namespace engine
