#pragma once

#include <optional>
#include <string>
#include <vector>

/// The figures one benchmark program measured, written as the JSON object the report reads:
/// {"figures": [{"figure", "value", "unit", "limit"?}], "notes": [...]}.
class FigureReport {
  public:
    /// A figure; `limit` is in the same unit as `value`.
    void add(const std::string& figure, double value, const std::string& unit,
             std::optional<double> limit = std::nullopt);
    /// A one-line fact about the run.
    void note(const std::string& text);
    /// Notes the machine's load averages now (other work on the machine slows every figure).
    void noteLoad();
    /// Writes the object to `file`; false (with a message on stderr) when it cannot.
    bool write(const std::string& file) const;
    /// "NAME=value" of an environment variable, "NAME=(unset)" when it is not set.
    static std::string environment(const char* name);
    /// The figures as lines for a person reading the terminal.
    std::string summary() const;

  private:
    struct Figure {
        std::string figure;
        double value = 0;
        std::string unit;
        std::optional<double> limit;
    };
    std::vector<Figure> _figures;
    std::vector<std::string> _notes;
};
