/*
 * Mixes voices by summing them into a sample buffer, then scales or fades that buffer in place.
 * Times in seconds are rounded to whole samples. Sums are not clamped, so normalise belongs after
 * the last add.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>

Sound Sound::lasting(double seconds) {
    return Sound(static_cast<std::size_t>(std::lround(seconds * kRate)));
}

void Sound::add(double start, double duration, const Voice& voice, double gain, bool wrap) {
    // Also keeps the modulo below from dividing by zero.
    if (_samples.empty()) return;
    const auto first = static_cast<long long>(std::lround(start * kRate));
    const auto count = static_cast<long long>(std::lround(duration * kRate));
    const auto n = static_cast<long long>(_samples.size());
    for (long long i = 0; i < count; ++i) {
        long long at = first + i;
        if (wrap) {
            // The remainder of a negative number is negative, so n is added: with n = 100, -1
            // becomes 99.
            at = ((at % n) + n) % n;
        } else if (at < 0 || at >= n) {
            continue;
        }
        _samples[static_cast<std::size_t>(at)] +=
            static_cast<float>(gain * voice(static_cast<double>(i) / kRate));
    }
}

double Sound::peak() const {
    double p = 0;
    for (float s : _samples)
        p = std::max(p, static_cast<double>(std::fabs(s)));
    return p;
}

void Sound::normalise(double target) {
    const double p = peak();
    // Silence has no peak to divide by and stays as it is.
    if (p <= 0) return;
    const auto k = static_cast<float>(target / p);
    for (float& s : _samples)
        s *= k;
}

void Sound::fadeOut(double seconds) {
    const auto n =
        std::min(_samples.size(), static_cast<std::size_t>(std::lround(seconds * kRate)));
    for (std::size_t i = 0; i < n; ++i) {
        // Runs backwards from the last sample, which becomes 0; with n = 4 the gains in playing
        // order are 0.75, 0.5, 0.25, 0.
        _samples[_samples.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / n);
    }
}
