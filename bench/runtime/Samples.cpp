/*
 * Answers percentile queries from a sorted copy, so the stored values keep their order.
 */
#include "Samples.h"

#include <algorithm>
#include <cmath>

double Samples::percentile(double percent) const {
    if (_values.empty()) return 0;
    std::vector<double> sorted = _values;
    std::sort(sorted.begin(), sorted.end());
    // At 95 % of 10 values the rank is ceil(9.5) = 10, index 9.
    const double rank = std::ceil(percent / 100 * static_cast<double>(sorted.size()));
    // Ranks count from 1; at 0 % the floor of 1 keeps the unsigned index from wrapping below zero.
    const auto index = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}
