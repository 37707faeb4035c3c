#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

/// An audio backend that plays nothing and writes down what was asked of it.
class SoundLog final : public engine::AudioBackend {
  public:
    /// Effects started, oldest first.
    std::vector<std::string> effects;
    /// Music calls, oldest first: "play <file>", "stop", "pause", "resume".
    std::vector<std::string> music;

    int playEffect(const std::string& name, bool loop, float pitch, float pan,
                   float gain) override {
        (void)loop, (void)pitch, (void)pan, (void)gain;
        effects.push_back(name);
        return static_cast<int>(effects.size());
    }
    void stopEffect(int) override {}
    void playMusic(const std::string& name, bool) override { music.push_back("play " + name); }
    void stopMusic() override { music.push_back("stop"); }
    void pauseMusic() override { music.push_back("pause"); }
    void resumeMusic() override { music.push_back("resume"); }
    bool isMusicPlaying() const override { return false; }

    /// How many times the effect `name` was started.
    int count(const std::string& name) const {
        int n = 0;
        for (const std::string& effect : effects)
            n += effect == name;
        return n;
    }
};
