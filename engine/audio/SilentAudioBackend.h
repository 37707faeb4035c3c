#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

/// The backend of a machine without a sound device: every call is accepted and nothing plays.
class SilentAudioBackend final : public AudioBackend {
  public:
    /// Plays nothing and returns -1.
    int playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override;
    /// Nothing to stop.
    void stopEffect(int id) override;
    /// Plays nothing.
    void playMusic(const std::string& name, bool loop) override;
    /// Nothing to stop.
    void stopMusic() override;
    /// Nothing to pause.
    void pauseMusic() override;
    /// Nothing to resume.
    void resumeMusic() override;
    /// Always false.
    bool isMusicPlaying() const override;
};

}  // namespace engine
