// The two music loops. Every note is added with wrap-around, so a note or an echo that
// runs past the end of the loop continues at its start: the loops join without a seam.
// Tempos are chosen so that a sixteenth note is a whole number of samples (98 bpm: 6750,
// 147 bpm: 4500) and each loop is exactly eight bars long.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Mp3Encoder.h"
#include "Oscillators.h"
#include "Sound.h"
#include "Studio.h"
#include "sound/Instruments.h"
#include "sound/SoundRecipes.h"

namespace sound {
namespace {

using osc::pitch;

constexpr int kBars = 8;

struct Loop {
    Sound sound;
    double sixteenth;  // seconds

    Loop(int samplesPerSixteenth)
        : sound(static_cast<std::size_t>(samplesPerSixteenth) * 16 * kBars),
          sixteenth(static_cast<double>(samplesPerSixteenth) / Sound::kRate) {}

    double at(int bar, double step) const { return (bar * 16 + step) * sixteenth; }
    // The rendered loop, turned so that it starts half a sixteenth before the first beat:
    // every note starts on the sixteenth grid, so the join falls where nothing begins.
    Sound finish() {
        std::vector<float>& s = sound.samples();
        const auto half = static_cast<long>(std::lround(sixteenth * Sound::kRate / 2));
        std::rotate(s.begin(), s.end() - half, s.end());
        return std::move(sound);
    }
    void add(int bar, double step, double length, const Sound::Voice& voice, double gain) {
        sound.add(at(bar, step), length, voice, gain, true);
    }
};

// Calm: F major, soft pads, a plucked arpeggio, a bell tune, a heartbeat kick and shaker.
Sound background() {
    Loop loop(6750);
    const int roots[kBars] = {53, 50, 46, 48, 53, 50, 43, 48};  // F Dm Bb C F Dm Gm C
    const int thirds[kBars] = {4, 3, 4, 4, 4, 3, 3, 4};
    const double bar = 16 * loop.sixteenth;
    for (int b = 0; b < kBars; ++b) {
        const int r = roots[b], third = r + thirds[b], fifth = r + 7;
        for (int n : {r + 12, third + 12, fifth + 12}) {
            loop.add(b, 0, bar * 1.5, instruments::pad(pitch(n), bar * 0.95), 0.16);
        }
        loop.add(b, 0, bar * 0.6, instruments::bass(pitch(r - 12), bar * 0.45), 0.5);
        loop.add(b, 8, bar * 0.6, instruments::bass(pitch(fifth - 12), bar * 0.45), 0.4);
        // An unhurried arpeggio in quarter notes.
        const int arp[4] = {r + 12, third + 12, fifth + 12, r + 24};
        for (int i = 0; i < 4; ++i) {
            loop.add(b, i * 4, 1.6, instruments::pluck(pitch(arp[i]), 0.7, 100 + b * 4 + i), 0.2);
        }
        loop.add(b, 0, 0.5, instruments::kick(), 0.3);
        loop.add(b, 8, 0.2, instruments::hat(0.04, 300 + b), 0.05);
    }
    // The tune: (bar, sixteenth, note, length in sixteenths).
    const struct {
        int bar;
        int step;
        int note;
        int length;
    } tune[] = {{0, 0, 77, 6}, {0, 6, 79, 2}, {0, 8, 81, 8}, {1, 0, 77, 4}, {1, 4, 74, 4},
                {1, 8, 72, 8}, {2, 0, 74, 6}, {2, 6, 77, 2}, {2, 8, 79, 8}, {3, 0, 76, 4},
                {3, 4, 72, 4}, {3, 8, 79, 8}, {4, 0, 81, 6}, {4, 6, 79, 2}, {4, 8, 77, 8},
                {5, 0, 74, 4}, {5, 4, 77, 4}, {5, 8, 81, 8}, {6, 0, 79, 6}, {6, 6, 77, 2},
                {6, 8, 74, 8}, {7, 0, 72, 4}, {7, 4, 76, 4}, {7, 8, 77, 8}};
    for (const auto& n : tune) {
        loop.add(n.bar, n.step, n.length * loop.sixteenth + 1.2,
                 instruments::bell(pitch(n.note), 0.25 + 0.05 * n.length), 0.3);
    }
    instruments::echo(loop.sound, 3 * loop.sixteenth, 0.35, 0.35, true);
    return loop.finish();
}

// Urgent: D minor at 147 bpm, a driving sawtooth bass in eighths, four-on-the-floor kick,
// snare on two and four, sixteenth hats, and a siren-like lead.
Sound dangerous() {
    Loop loop(4500);
    const int roots[kBars] = {50, 46, 43, 45, 50, 46, 43, 45};  // Dm Bb Gm A
    const double bar = 16 * loop.sixteenth;
    for (int b = 0; b < kBars; ++b) {
        const int r = roots[b];
        const int third = r + (b % 4 == 3 ? 4 : (b % 4 == 1 ? 4 : 3));
        for (int n : {r + 12, third + 12, r + 19}) {
            loop.add(b, 0, bar * 1.3, instruments::pad(pitch(n), bar * 0.9), 0.1);
        }
        for (int i = 0; i < 8; ++i) {
            const int n = (i % 2 == 0 ? r : r + 12) - 12;
            loop.add(b, i * 2, 0.3, instruments::sawBass(pitch(n), 1.6 * loop.sixteenth, 1100),
                     0.42);
        }
        for (int beat = 0; beat < 4; ++beat)
            loop.add(b, beat * 4, 0.5, instruments::kick(), 0.55);
        loop.add(b, 4, 0.35, instruments::snare(500 + b), 0.4);
        loop.add(b, 12, 0.35, instruments::snare(600 + b), 0.4);
        for (int i = 0; i < 16; ++i) {
            loop.add(b, i, 0.15, instruments::hat(i % 2 == 0 ? 0.03 : 0.015, 700 + b * 16 + i),
                     i % 4 == 2 ? 0.14 : 0.09);
        }
        if (b % 2 == 0) {
            // The alarm: two notes a semitone apart, back and forth.
            for (int i = 0; i < 8; ++i) {
                const int n = (i % 2 == 0 ? 81 : 82);
                loop.add(b, i * 2, 0.3, instruments::lead(pitch(n), 1.5 * loop.sixteenth, 0.25),
                         0.16);
            }
        } else {
            const int run[8] = {86, 86, 84, 86, 89, 88, 86, 81};
            for (int i = 0; i < 8; ++i) {
                loop.add(b, i * 2, 0.3,
                         instruments::lead(pitch(run[i]), 1.2 * loop.sixteenth, 0.25), 0.15);
            }
        }
    }
    instruments::echo(loop.sound, 2 * loop.sixteenth, 0.25, 0.2, true);
    return loop.finish();
}

}  // namespace

void makeMusic(Studio& studio) {
    if (!studio.out.writesFiles()) return;
    Sound calm = background();
    calm.normalise(0.6);
    studio.out.bytes("Audio/background.mp3", Mp3Encoder::encode(calm));
    Sound urgent = dangerous();
    urgent.normalise(0.85);
    studio.out.bytes("Audio/dangerous.mp3", Mp3Encoder::encode(urgent));
}

}  // namespace sound
