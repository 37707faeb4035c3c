#pragma once

#include <cstddef>
#include <functional>
#include <vector>

/// A mono sound being synthesised: samples at 44100 Hz, nominally within [-1, 1].
class Sound {
  public:
    /// Samples per second.
    static constexpr int kRate = 44100;
    /// A voice: the sample at `t` seconds after its start.
    using Voice = std::function<double(double t)>;

    /// `samples` samples of silence.
    explicit Sound(std::size_t samples) : _samples(samples, 0.0f) {}
    /// Silence lasting `seconds`.
    static Sound lasting(double seconds);

    /// Number of samples.
    std::size_t size() const { return _samples.size(); }
    /// The samples.
    std::vector<float>& samples() { return _samples; }
    /// The samples.
    const std::vector<float>& samples() const { return _samples; }

    /// Adds `voice` × `gain` from `start` seconds on, for `duration` seconds. With `wrap`
    /// what runs past the end continues from the beginning (loops stay seamless); without
    /// it, it is cut.
    void add(double start, double duration, const Voice& voice, double gain = 1, bool wrap = false);
    /// Scales the sound so that its largest magnitude is `peak`.
    void normalise(double peak);
    /// Fades the last `seconds` out to silence.
    void fadeOut(double seconds);
    /// The largest magnitude.
    double peak() const;

  private:
    std::vector<float> _samples;
};
