#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "LevelRun.h"

/// Win rates per level and skill setting, gathered from the autoplayer's results, written as
/// a Markdown table and checked against the curve the levels are meant to make: the strong
/// setting wins every level in most seeds, the weak one wins the early levels, loses more
/// as the levels go on, and meets no wall in the first 15.
class BalanceTable {
  public:
    /// A table with one column per setting in `skills`, in that order.
    explicit BalanceTable(std::vector<std::string> skills);

    /// Counts `result`, played with the setting `skill`.
    void add(const std::string& skill, const LevelResult& result);
    /// The share of the runs of `level` that `skill` won (0 when none ran).
    double winRate(const std::string& skill, int level) const;
    /// The average over levels `first` to `last` of `skill`'s win rates.
    double bandRate(const std::string& skill, int first, int last) const;
    /// Where the results miss the curve, one line each; empty when they meet it.
    std::vector<std::string> faults() const;
    /// Writes the table: a line per level with each setting's wins, seeds and mean stars,
    /// then the average win rate of every ten levels.
    void write(std::ostream& out) const;

  private:
    struct Cell {
        int runs = 0;
        int wins = 0;
        int stars = 0;
    };
    /// The cell of `skill` on `level`, or null.
    const Cell* cell(const std::string& skill, int level) const;

    std::vector<std::string> _skills;
    // By level, then by setting.
    std::map<int, std::map<std::string, Cell>> _cells;
};
