/*
 * Builds voices as closures that take the time in seconds and return one sample, plus an echo that
 * works on finished samples. Oscillator phases are counted in cycles, so a steady tone is
 * frequency times t. Some voices depend on t alone; those with a filter, noise or a delay line
 * also carry state from call to call, so they must be called once per sample, in order from the
 * start. State behind a shared pointer is common to all copies of a voice, so a fresh run needs a
 * newly built one.
 */
#include "sound/Instruments.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "Biquad.h"
#include "Noise.h"
#include "Oscillators.h"

namespace instruments {

Sound::Voice bell(double f, double decay) {
    return [f, decay](double t) {
        // A 4 ms ramp keeps the strike from starting with a jump; at 2 ms the level is half.
        const double attack = std::min(1.0, t / 0.004);
        // The higher partials die sooner, so the strike starts bright and mellows: with a decay of
        // 1 s they fade with 0.4 s and 0.2 s.
        return attack * (osc::sine(f * t) * std::exp(-t / decay) +
                         0.35 * osc::sine(2.76 * f * t) * std::exp(-t / (decay * 0.4)) +
                         0.15 * osc::sine(5.4 * f * t) * std::exp(-t / (decay * 0.2)));
    };
}

Sound::Voice pluck(double f, double decay, std::uint64_t seed) {
    // A burst of noise circulating in a delay one period long, softened on each pass.
    const auto period = static_cast<std::size_t>(std::max(2.0, std::round(Sound::kRate / f)));
    auto line = std::make_shared<std::vector<double>>(period);
    Noise noise(seed);
    for (double& s : *line)
        s = noise.white();
    // A value goes round about f times a second, so this factor brings the level to 1/e after
    // `decay` seconds. For 200 Hz and 0.5 s it is e^(-1/100), about 0.99; the averaging below
    // takes high tones away faster.
    const double loss = std::exp(-1.0 / (decay * f));
    // The time is ignored: each call moves one step along the line.
    return [line, period, loss, pos = std::size_t{0}](double) mutable {
        auto& l = *line;
        const std::size_t next = (pos + 1) % period;
        const double out = l[pos];
        l[pos] = loss * 0.5 * (l[pos] + l[next]);
        pos = next;
        return out;
    };
}

Sound::Voice pad(double f, double length) {
    return [f, length](double t) {
        const double env = osc::gate(t, length, 0.35, 0.6);
        // The slight detuning makes the layers beat: 250 Hz against 251 Hz swells once a second.
        // Dividing by 2.5, the sum of the weights, keeps the mix at the level of one oscillator.
        return env *
               (osc::triangle(f * t) + osc::triangle(f * 1.004 * t + 0.3) +
                0.5 * osc::triangle(f * 2.003 * t)) /
               2.5;
    };
}

Sound::Voice bass(double f, double length) {
    return [f, length](double t) {
        // The second factor falls from 1 to 0.7, which gives the note a firmer start.
        const double env = osc::gate(t, length, 0.01, 0.08) * (0.7 + 0.3 * std::exp(-t / 0.15));
        return env * (osc::sine(f * t) + 0.25 * osc::sine(2 * f * t));
    };
}

Sound::Voice sawBass(double f, double length, double cutoff) {
    // The closure's call operator is const, so the filter sits behind a pointer to let its state
    // change.
    auto filter = std::make_shared<Biquad>(Biquad::lowPass(cutoff, 1.2));
    return [f, length, filter](double t) {
        const double env = osc::gate(t, length, 0.005, 0.05);
        // The pulse runs an octave below the note. The envelope is applied after the filter, so it
        // also shuts off the filter's ringing.
        return env * (*filter)(osc::saw(f * t, f) * 0.8 + osc::pulse(f * 0.5 * t, f * 0.5) * 0.3);
    };
}

Sound::Voice lead(double f, double length, double duty) {
    auto filter = std::make_shared<Biquad>(Biquad::lowPass(3200));
    return [f, length, duty, filter](double t) {
        const double vibrato = 1 + 0.004 * osc::sine(5.5 * t) * std::min(1.0, t / 0.2);
        const double env = osc::gate(t, length, 0.01, 0.09);
        return env * (*filter)(osc::pulse(f * vibrato * t, f, duty));
    };
}

Sound::Voice kick() {
    return [](double t) {
        // The phase of a sine whose pitch falls from 150 Hz towards 45 Hz.
        const double phase = 45 * t + (150 - 45) * 0.045 * (1 - std::exp(-t / 0.045));
        const double env = std::exp(-t / 0.18) * osc::edges(t, 0.5, 0.001, 0.05);
        // The click is added outside the envelope and is about 0.002 after 20 ms.
        return env * osc::sine(phase) + std::exp(-t / 0.004) * 0.3;
    };
}

Sound::Voice snare(std::uint64_t seed) {
    auto noise = std::make_shared<Noise>(seed);
    auto filter = std::make_shared<Biquad>(Biquad::highPass(1200));
    return [noise, filter](double t) {
        // The tone fades faster than the noise, so the tail is mostly hiss.
        const double body = osc::sine(190 * t) * std::exp(-t / 0.05);
        return (0.6 * (*filter)(noise->white()) * std::exp(-t / 0.09) + 0.5 * body) *
               osc::edges(t, 0.35, 0.001, 0.05);
    };
}

Sound::Voice hat(double decay, std::uint64_t seed) {
    auto noise = std::make_shared<Noise>(seed);
    auto filter = std::make_shared<Biquad>(Biquad::highPass(7000));
    return [noise, filter, decay](double t) {
        // The sound is cut at six decay times, where the exponential is already down to about
        // 0.0025; a decay of 0.05 s lasts 0.3 s.
        return (*filter)(noise->white()) * std::exp(-t / decay) *
               osc::edges(t, decay * 6, 0.0005, decay);
    };
}

Sound::Voice glide(double from, double to, double length) {
    // Chosen so that from × e^(k × length) equals `to`; 220 to 440 Hz in 1 s gives k = 0.693. Both
    // frequencies must be positive and the length not zero. Equal ends give k = 0, which the phase
    // handles as a steady tone.
    const double k = std::log(to / from) / length;
    return [from, k, length](double t) {
        // Phase of an exponential glide: the integral of from × e^(k t).
        const double phase = std::fabs(k) < 1e-9 ? from * t : from * (std::exp(k * t) - 1) / k;
        return osc::sine(phase) * osc::edges(t, length, 0.004, length * 0.5);
    };
}

Sound::Voice sweptNoise(double from, double to, double length, double q, std::uint64_t seed) {
    auto noise = std::make_shared<Noise>(seed);
    // A state-variable filter keeps its state while its centre moves, sample by sample.
    return [noise, from, to, length, damping = 1 / q, low = 0.0, band = 0.0](double t) mutable {
        // This filter shape stays stable only below about a sixth of the sample rate.
        const double centre = std::min(from * std::pow(to / from, std::clamp(t / length, 0.0, 1.0)),
                                       Sound::kRate / 6.5);
        // With the centre capped as above, this coefficient stays below about 0.93.
        const double k = 2 * std::sin(std::numbers::pi * centre / Sound::kRate);
        // The order matters: `low` uses the previous `band`, `high` the new `low`, and `band` the
        // new `high`.
        low += k * band;
        const double high = noise->white() - low - damping * band;
        band += k * high;
        return band * osc::edges(t, length, 0.005, length * 0.4);
    };
}

void echo(Sound& sound, double delay, double feedback, double mix, bool wrap) {
    std::vector<float>& s = sound.samples();
    const auto d = static_cast<std::size_t>(std::lround(delay * Sound::kRate));
    // A delay of zero samples would make the loop read the value it is about to write. One as long
    // as the sound has no earlier sample to repeat, so the sound is left as it is.
    if (d == 0 || d >= s.size()) return;
    const std::vector<float> dry = s;
    std::vector<float> wet(s.size(), 0.0f);
    // Two passes round the loop bring a wrapped echo to its steady state.
    const int passes = wrap ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            float back = 0;
            if (i >= d) {
                back = wet[i - d];
            } else if (wrap) {
                // Before the first d samples the loop reads from the end: with 1000 samples and d
                // = 300, i = 10 reads 710. On the first pass that part is still silent.
                back = wet[s.size() - d + i];
            }
            // Scaling the input by 1 - feedback keeps the repeats from piling up: at 0.4 they come
            // in at 0.6, 0.24, 0.096 and so on, which sum to 1. Feedback must stay below 1 for
            // them to fade.
            wet[i] = static_cast<float>(dry[i] * (1 - feedback) + back * feedback);
        }
    }
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(dry[i] + mix * wet[i]);
}

}  // namespace instruments
