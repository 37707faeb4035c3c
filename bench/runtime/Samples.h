#pragma once

#include <cstddef>
#include <vector>

/// Measured values (frame times, start times) and the order statistics reported from them.
class Samples {
  public:
    void add(double value) { _values.push_back(value); }
    std::size_t size() const { return _values.size(); }
    /// The smallest value with at least `percent` % of the values at or below it (nearest
    /// rank); 0 when there are none.
    double percentile(double percent) const;
    double median() const { return percentile(50); }
    double max() const { return percentile(100); }

  private:
    std::vector<double> _values;
};
