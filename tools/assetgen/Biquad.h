#pragma once

/// A second-order filter section (the usual cookbook low-pass and high-pass),
/// run one sample at a time.
class Biquad {
  public:
    /// Passes frequencies below `cutoff` Hz.
    static Biquad lowPass(double cutoff, double q = 0.707);
    /// Passes frequencies above `cutoff` Hz.
    static Biquad highPass(double cutoff, double q = 0.707);
    /// Filters one sample.
    double operator()(double x) {
        const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        _x2 = _x1;
        _x1 = x;
        _y2 = _y1;
        _y1 = y;
        return y;
    }

  private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
        : _b0(b0 / a0), _b1(b1 / a0), _b2(b2 / a0), _a1(a1 / a0), _a2(a2 / a0) {}

    double _b0, _b1, _b2, _a1, _a2;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};
