#pragma once

#include <cstdint>

#include "Sound.h"

/// The voices the sounds and the music are made of. Each returns a voice that starts at
/// t = 0 and has died away by the time given as its length (or its own natural decay).
namespace instruments {

/// A soft bell: a sine and two quiet inharmonic partials, decaying with `decay` seconds.
Sound::Voice bell(double frequency, double decay);
/// A plucked string (a filtered burst in a tuned delay loop) at `frequency` Hz.
Sound::Voice pluck(double frequency, double decay, std::uint64_t seed);
/// A warm pad note `length` seconds long: detuned triangles with slow attack and release.
Sound::Voice pad(double frequency, double length);
/// A round bass note: a sine with a little of its octave, `length` seconds.
Sound::Voice bass(double frequency, double length);
/// A buzzing bass note: a low-passed sawtooth, `length` seconds.
Sound::Voice sawBass(double frequency, double length, double cutoff);
/// A lead note: a pulse wave with vibrato, `length` seconds.
Sound::Voice lead(double frequency, double length, double duty);
/// A kick drum: a sine falling from 150 Hz with a click.
Sound::Voice kick();
/// A snare: a noise burst over a short tone.
Sound::Voice snare(std::uint64_t seed);
/// A hi-hat or shaker: high-passed noise, `decay` seconds.
Sound::Voice hat(double decay, std::uint64_t seed);
/// A tone gliding from `from` to `to` Hz over `length` seconds (exponential glide), with a
/// sine shape and a short fade at both ends.
Sound::Voice glide(double from, double to, double length);
/// Noise through a band-pass filter whose centre moves from `from` to `to` Hz.
Sound::Voice sweptNoise(double from, double to, double length, double q, std::uint64_t seed);

/// Adds a feedback echo to `sound`. With `wrap` the echo of the end runs on into the
/// beginning, as it does when the sound loops.
void echo(Sound& sound, double delay, double feedback, double mix, bool wrap);

}  // namespace instruments
