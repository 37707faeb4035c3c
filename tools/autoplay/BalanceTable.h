#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "LevelRun.h"

/// Win rates per level and skill setting, gathered from the autoplayer's results, written as
/// a Markdown table with a chart, and checked against the curve the levels are meant to make.
/// The first setting is the strong one, which must win every level in most seeds; the last
/// is the one the curve is drawn for: it wins at least 95 % of levels 1-5 and 85 % of 6-15,
/// then loses more as the levels go on, with no level far below both its neighbours (the first
/// and the last level: below their one neighbour), down to between 20 % and 50 % over levels
/// 61-70, each of those levels within that range give or take what chance moves it.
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
    /// Where the results miss the curve, one line each; empty when they meet it. Rules about
    /// a level's neighbours or a band apply to the levels the table holds.
    std::vector<std::string> faults() const;
    /// Writes the table: a line per level with each setting's wins, seeds and mean stars,
    /// then the average win rate of every ten levels.
    void write(std::ostream& out) const;
    /// Writes the curve setting's win rate per level as a bar of text, one line a level.
    void chart(std::ostream& out) const;

  private:
    struct Cell {
        int runs = 0;
        int wins = 0;
        int stars = 0;
    };
    /// The cell of `skill` on `level`, or null.
    const Cell* cell(const std::string& skill, int level) const;
    /// The faults of the strong setting and the opening levels, level by level.
    void levelFaults(std::vector<std::string>& found) const;
    /// Levels far below both their neighbours, and the first and last level far below their
    /// one neighbour.
    void dipFaults(std::vector<std::string>& found) const;
    /// The bands of ten levels: falling, not flat, and the last within its range, each of its
    /// levels too.
    void bandFaults(std::vector<std::string>& found) const;
    /// The setting the curve is drawn for.
    const std::string& curveSkill() const { return _skills.back(); }

    std::vector<std::string> _skills;
    // By level, then by setting.
    std::map<int, std::map<std::string, Cell>> _cells;
};
