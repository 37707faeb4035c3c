#pragma once

#include <cmath>
#include <cstdint>

/// Smooth 2D value noise: a lattice of seeded random values blended with a smooth step,
/// in [0, 1]. The same coordinates give the same value on every page and every run, so
/// pictures cut from one large field join without a seam.
class ValueNoise {
  public:
    /// A field seeded by `seed`, with lattice cells `cell` units wide.
    ValueNoise(std::uint32_t seed, double cell) : _seed(seed), _cell(cell) {}

    /// The field at (x, y).
    double operator()(double x, double y) const {
        x /= _cell;
        y /= _cell;
        const double fx = std::floor(x), fy = std::floor(y);
        const auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
        const double tx = smooth(x - fx), ty = smooth(y - fy);
        const double a = lattice(ix, iy), b = lattice(ix + 1, iy);
        const double c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
        return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
    }

    /// Several octaves of the field, each at half the cell size and half the weight.
    double fractal(double x, double y, int octaves) const {
        double sum = 0, weight = 0.5, total = 0, scale = 1;
        for (int i = 0; i < octaves; ++i) {
            sum += weight *
                   ValueNoise(_seed + 101u * static_cast<std::uint32_t>(i), _cell * scale)(x, y);
            total += weight;
            weight *= 0.5;
            scale *= 0.5;
        }
        return sum / total;
    }

  private:
    static double smooth(double t) { return t * t * (3 - 2 * t); }

    double lattice(std::int64_t x, std::int64_t y) const {
        std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9e3779b97f4a7c15ull ^
                          static_cast<std::uint64_t>(y) * 0xc2b2ae3d27d4eb4full ^ _seed;
        h ^= h >> 31;
        h *= 0xbf58476d1ce4e5b9ull;
        h ^= h >> 29;
        return static_cast<double>(h >> 11) * 0x1.0p-53;
    }

    std::uint32_t _seed;
    double _cell;
};
