/*
 * Computes low-pass and high-pass coefficients, which the constructor divides by the fourth value
 * it is given.
 */
#include "Biquad.h"

#include <cmath>
#include <numbers>

#include "Sound.h"

namespace {

struct Terms {
    double cosw, alpha;
};

// `w` is the angle in radians that the frequency advances per sample; `q` must not be 0.
Terms terms(double frequency, double q) {
    const double w = 2 * std::numbers::pi * frequency / Sound::kRate;
    return {std::cos(w), std::sin(w) / (2 * q)};
}

}  // namespace

Biquad Biquad::lowPass(double cutoff, double q) {
    const auto [c, a] = terms(cutoff, q);
    return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::highPass(double cutoff, double q) {
    const auto [c, a] = terms(cutoff, q);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}
