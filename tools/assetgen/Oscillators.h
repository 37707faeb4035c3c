#pragma once

#include <cmath>
#include <numbers>

#include "Sound.h"

/// Wave shapes by phase (in cycles) and envelope shapes by time (in seconds).
namespace osc {

/// Sine wave.
inline double sine(double phase) {
    return std::sin(2 * std::numbers::pi * phase);
}

/// Triangle wave, soft and flute-like.
inline double triangle(double phase) {
    const double p = phase - std::floor(phase);
    return 4 * std::fabs(p - 0.5) - 1;
}

/// The step correction that keeps a stepped wave free of aliasing (dt: cycles per sample).
inline double blep(double p, double dt) {
    if (p < dt) {
        p /= dt;
        return p + p - p * p - 1;
    }
    if (p > 1 - dt) {
        p = (p - 1) / dt;
        return p * p + p + p + 1;
    }
    return 0;
}

/// Band-limited sawtooth at `frequency` Hz.
inline double saw(double phase, double frequency) {
    const double p = phase - std::floor(phase);
    return 2 * p - 1 - blep(p, frequency / Sound::kRate);
}

/// Band-limited pulse wave with the given duty cycle, its average taken out (no offset).
inline double pulse(double phase, double frequency, double duty = 0.5) {
    const double dt = frequency / Sound::kRate;
    const double p = phase - std::floor(phase);
    double q = p + 1 - duty;
    q -= std::floor(q);
    return (p < duty ? 1.0 : -1.0) + blep(p, dt) - blep(q, dt) - (2 * duty - 1);
}

/// Equal-tempered frequency of MIDI note `note` (69 = A4 = 440 Hz).
inline double pitch(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}

/// Attack-hold-release envelope of a note `length` seconds long: rises over `attack`, holds
/// at `sustain`, releases linearly over `release` after `length`.
inline double gate(double t, double length, double attack, double release, double sustain = 1) {
    if (t < 0) return 0;
    const double rise = t < attack ? t / attack : 1;
    if (t <= length) return rise * sustain;
    const double fall = 1 - (t - length) / release;
    return fall > 0 ? rise * sustain * fall : 0;
}

/// Fades in over `in` and out over `out` within a span of `length` seconds (no clicks).
inline double edges(double t, double length, double in, double out) {
    if (t < 0 || t > length) return 0;
    double k = 1;
    if (t < in) k = t / in;
    if (t > length - out) k = std::min(k, (length - t) / out);
    return k;
}

}  // namespace osc
