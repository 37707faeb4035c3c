#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

/// A benchmark program's command line: "--name value" pairs only. A name given twice keeps
/// its last value; anything else is an error.
class Arguments {
  public:
    Arguments(int argc, char** argv);

    /// The first problem with the command line, or "" when there is none.
    const std::string& error() const { return _error; }
    /// The value of `--name`, or `fallback`.
    std::string text(const std::string& name, const std::string& fallback) const;
    /// The whole number given as `--name`, or `fallback`; a value that is not a number, or
    /// below `min`, is recorded as the error.
    long number(const std::string& name, long fallback, long min);
    /// The comma-separated whole numbers given as `--name`, each at least `min`, or
    /// `fallback`; a bad list is recorded as the error.
    std::vector<long> numbers(const std::string& name, const std::vector<long>& fallback, long min);

  private:
    /// `text` as a whole number of at least `min`, or nothing (and the error recorded).
    std::optional<long> parse(const std::string& name, const std::string& text, long min);

    std::map<std::string, std::string> _values;
    std::string _error;
};
