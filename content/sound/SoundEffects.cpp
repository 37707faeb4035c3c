// The seventeen effects. Short, bright and soft-edged: they overlap freely in play (a run
// of three removes plays three pops in one frame), so none of them is loud on its own.
#include <cmath>
#include <string>

#include "Mp3Encoder.h"
#include "Oscillators.h"
#include "Sound.h"
#include "Studio.h"
#include "sound/Instruments.h"
#include "sound/SoundRecipes.h"

namespace sound {
namespace {

using instruments::bell;
using instruments::glide;
using instruments::sweptNoise;
using osc::pitch;

// Both layers end by 0.06 s, which leaves the second half of the 0.12 s free for the 0.06 s fade
// that makeEffects() applies.
Sound click() {
    Sound s = Sound::lasting(0.12);
    s.add(0, 0.06, glide(1500, 700, 0.06), 0.8);
    s.add(0, 0.02, sweptNoise(4000, 2000, 0.02, 2, 1), 0.5);
    return s;
}

Sound shoot() {
    Sound s = Sound::lasting(0.32);
    s.add(0, 0.28, sweptNoise(500, 3500, 0.28, 3, 2), 0.9);
    s.add(0, 0.16, glide(240, 110, 0.16), 0.8);
    return s;
}

// Two glass marbles knocking: short inharmonic partials.
Sound clack(double f, double length, std::uint64_t seed) {
    Sound s = Sound::lasting(length);
    s.add(0, length, bell(f, 0.03), 0.8);
    // The second partial starts 2 ms late and at 1.47 times the first, 2793 Hz for f = 1900. The
    // ratio is not a whole number, so the two do not blend into one musical note.
    s.add(0.002, length, bell(f * 1.47, 0.02), 0.5);
    s.add(0, 0.015, sweptNoise(6000, 3000, 0.015, 1.5, seed), 0.6);
    return s;
}

Sound rollback() {
    Sound s = clack(1900, 0.35, 3);
    s.add(0.02, 0.3, sweptNoise(900, 300, 0.3, 4, 4), 0.35);
    return s;
}

Sound elimination() {
    Sound s = Sound::lasting(0.4);
    s.add(0, 0.1, glide(600, 1400, 0.1), 0.5);
    s.add(0.03, 0.37, bell(pitch(84), 0.12), 0.7);
    // Seven semitones above the note before it, a fifth, at half its gain.
    s.add(0.03, 0.37, bell(pitch(91), 0.08), 0.35);
    return s;
}

Sound lightning() {
    Sound s = Sound::lasting(0.6);
    s.add(0, 0.6, sweptNoise(6000, 600, 0.6, 6, 5), 1.0);
    s.add(
        0, 0.5,
        [](double t) {
            // The pitch value decays from 900 at the start to about 122 at 0.5 s (900 * e^-2).
            const double f = 900 * std::exp(-t * 4);
            // The sine term shifts the phase, not f, which roughens the tone. The last factor has
            // fallen to about 0.04 by 0.5 s, so the voice ends almost silent.
            return osc::saw(f * t + 0.3 * osc::sine(37 * t), f) * std::exp(-t / 0.15);
        },
        0.4);
    return s;
}

Sound bomb() {
    Sound s = Sound::lasting(1.1);
    s.add(0, 1.1, sweptNoise(1800, 120, 1.1, 0.8, 6), 1.0);
    s.add(0, 0.6, glide(90, 38, 0.6), 1.0);
    return s;
}

Sound addProp() {
    Sound s = Sound::lasting(0.7);
    const int notes[] = {84, 88, 91, 96};
    // A rising C major chord, one note every 60 ms. The last starts at 0.18 s and ends at 0.68 s,
    // just inside the 0.7 s.
    for (int i = 0; i < 4; ++i)
        s.add(i * 0.06, 0.5, bell(pitch(notes[i]), 0.18), 0.6);
    return s;
}

Sound rollbackCombo() {
    Sound s = Sound::lasting(0.8);
    const int notes[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i)
        s.add(i * 0.05, 0.7, bell(pitch(notes[i]), 0.25), 0.5);
    // The top note takes the next place on the 50 ms grid of the loop above (4 * 0.05) and ends
    // exactly with the sound.
    s.add(0.2, 0.6, bell(pitch(96), 0.3), 0.5);
    return s;
}

Sound swap() {
    Sound s = Sound::lasting(0.26);
    s.add(0, 0.1, glide(500, 900, 0.1), 0.8);
    s.add(0.11, 0.12, glide(900, 500, 0.12), 0.8);
    return s;
}

// Two quick square-ish notes, the way coins have always sounded.
Sound coinNotes(int first, int second) {
    Sound s = Sound::lasting(0.45);
    const auto note = [](double f, double length) {
        // Captured by value, because the voice is called after note() has returned and its
        // parameters are gone.
        return [f, length](double t) {
            return osc::pulse(f * t, f, 0.35) * osc::gate(t, length, 0.002, 0.2) *
                   std::exp(-t / 0.25);
        };
    };
    s.add(0, 0.08, note(pitch(first), 0.06));
    // Starts 10 ms before the first note's 0.08 s are over, so there is no gap between them. The
    // order of the arguments sets the direction: 83, 88 rises and 88, 83 falls.
    s.add(0.07, 0.38, note(pitch(second), 0.12));
    return s;
}

Sound fanfare() {
    Sound s = Sound::lasting(2.2);
    const int run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        s.add(i * 0.13, 0.5, instruments::lead(pitch(run[i]), 0.11, 0.3), 0.35);
        s.add(i * 0.13, 0.6, bell(pitch(run[i] + 12), 0.2), 0.3);
    }
    // The run's four notes return together as a held chord, each doubled an octave higher by a
    // bell. The run's last note starts at 0.39 s, so the chord at 0.55 s follows almost in step.
    for (int n : {72, 76, 79, 84}) {
        s.add(0.55, 1.6, instruments::pad(pitch(n), 1.0), 0.35);
        s.add(0.55, 1.6, bell(pitch(n + 12), 0.5), 0.2);
    }
    return s;
}

Sound sadFall() {
    Sound s = Sound::lasting(2.0);
    const int run[] = {67, 66, 65};
    // With the octave taken off, the run is 55, 54, 53, and the last note below is 52: four
    // semitone steps down, 0.36 s apart (3 * 0.36 = 1.08).
    for (int i = 0; i < 3; ++i) {
        s.add(i * 0.36, 0.4, instruments::lead(pitch(run[i] - 12), 0.3, 0.45), 0.5);
    }
    // The last note droops with a wobble.
    s.add(
        1.08, 0.9,
        [](double t) {
            // The first factor sinks from 1 to 0.964 over the 0.9 s; the second swings by one
            // percent either way, six times a second.
            const double f = pitch(52) * (1 - 0.04 * t) * (1 + 0.01 * osc::sine(6 * t));
            return osc::pulse(f * t, f, 0.45) * osc::gate(t, 0.7, 0.01, 0.2);
        },
        0.5);
    // Applied last so that it covers all four notes. The false leaves out the wrap-around that the
    // music loops ask for, since this sound does not repeat.
    instruments::echo(s, 0.18, 0.3, 0.3, false);
    return s;
}

// The index must be 0, 1 or 2: it picks from the three notes without a check. It also varies the
// noise seed, so each star has its own.
Sound star(int index) {
    Sound s = Sound::lasting(1.3);
    const int notes[] = {88, 91, 96};
    s.add(0, 1.3, bell(pitch(notes[index]), 0.3), 0.7);
    s.add(0.05, 1.2, bell(pitch(notes[index] + 7), 0.2), 0.3);
    s.add(0, 0.3, sweptNoise(5000, 6500, 0.3, 3, 10 + index), 0.2);
    return s;
}

}  // namespace

void makeEffects(Studio& studio) {
    // This has to come before the table, because filling the table already renders every effect.
    if (!studio.out.writesFiles()) return;
    struct Effect {
        const char* name;
        Sound sound;
        double peak;
    };
    Effect effects[] = {
        {"click.mp3", click(), 0.7},
        {"shoot.mp3", shoot(), 0.8},
        {"collision.mp3", clack(2600, 0.2, 7), 0.8},
        {"rollback.mp3", rollback(), 0.75},
        {"elimination.mp3", elimination(), 0.55},
        {"lighting.mp3", lightning(), 0.6},
        {"bomb.mp3", bomb(), 0.7},
        {"addprop.mp3", addProp(), 0.7},
        {"rollback_combo.mp3", rollbackCombo(), 0.8},
        {"changebubble.mp3", swap(), 0.5},
        {"getcoin.mp3", coinNotes(83, 88), 0.6},
        {"outcoin.mp3", coinNotes(88, 83), 0.5},
        {"gamesuccess.mp3", fanfare(), 0.8},
        {"missfail.mp3", sadFall(), 0.38},
        {"star_1.mp3", star(0), 0.75},
        {"star_2.mp3", star(1), 0.75},
        {"star_3.mp3", star(2), 0.75},
    };
    for (Effect& e : effects) {
        // The fade comes before the levelling, so that e.peak applies to the sound as it is
        // written. The other way round, the fade could lower a peak that was already set.
        e.sound.fadeOut(0.06);
        e.sound.normalise(e.peak);
        studio.out.bytes(std::string("Audio/") + e.name, Mp3Encoder::encode(e.sound));
    }
}

}  // namespace sound
