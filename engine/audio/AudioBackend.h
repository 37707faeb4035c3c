#pragma once

#include <string>

namespace engine {

/// What the audio engine plays through: a real mixer, silence, or a test's recorder.
/// Sounds are named as the game names them (asset names); the backend finds and loads them.
/// Called from the main thread only.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    /// Starts an effect on a free channel, once or looping. `pan` runs from -1 (left) to 1
    /// (right), `gain` from 0 to 1. Returns an id for `stopEffect`, or -1 when nothing plays.
    virtual int playEffect(const std::string& name, bool loop, float pitch, float pan,
                           float gain) = 0;
    /// Stops the effect `id` returned; an id that has finished or was never given is ignored.
    virtual void stopEffect(int id) = 0;

    /// Replaces whatever the music channel plays with `name`, looping or once.
    virtual void playMusic(const std::string& name, bool loop) = 0;
    /// Stops the music; the track stays loaded for the next `playMusic`.
    virtual void stopMusic() = 0;
    /// Holds the music where it is.
    virtual void pauseMusic() = 0;
    /// Continues paused music; does nothing when the music is not paused.
    virtual void resumeMusic() = 0;
    /// Whether music is audible now: started, not paused, not stopped and not at its end.
    virtual bool isMusicPlaying() const = 0;
};

}  // namespace engine
