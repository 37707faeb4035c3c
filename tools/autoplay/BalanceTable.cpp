/*
 * Sums the autoplayer's games into one cell per level and setting, and works out every rate from
 * those sums when asked. add() fills the cells; faults(), write() and chart() only read them, so
 * they can run at any point and cover the results added so far. The checks append readable lines
 * to one shared list, in the order level rules, dips, bands. A level or setting without results
 * has no cell, which the checks must tell apart from one that was always lost, as both give a rate
 * of 0.
 */
#include "BalanceTable.h"

#include <algorithm>
#include <cstdio>

#include "data/LevelResults.h"

namespace {

// What the curve setting must win: the first levels almost always, the next ones nearly so.
constexpr int kFirstLevels = 5;
constexpr double kFirstLevelsRate = 0.95;
// levelFaults() spells out "1-5" and "6-15" in its messages, so a change to these bounds has to be
// made there too.
constexpr int kOpeningLevels = 15;
constexpr double kOpeningRate = 0.85;
// No level lies more than this below both of its neighbours.
constexpr double kDipLimit = 0.15;
// The last ten levels are won this often on average, and each of them within that range
// widened by what chance alone moves a level's rate over 20 seeds.
constexpr int kFinalBandFirst = 61;
// The texts in bandFaults() repeat this range and the margin below as fixed words.
constexpr double kFinalBandLowest = 0.20;
constexpr double kFinalBandHighest = 0.50;
constexpr double kChanceMargin = 0.10;
// Whole seeds make rates such as 0.35 - 0.15 land a hair off: a rate exactly on a limit passes.
constexpr double kTolerance = 1e-9;
// Levels per band of the curve; a band may be won this much more than the one before it,
// room for the chance of a few seeds.
constexpr int kBand = 10;
constexpr double kBandRise = 0.15;
// Characters of a full bar in the chart.
constexpr int kBarWidth = 40;

// Rounds for display only. The checks compare the unrounded rates, so 35 wins of 37 (0.946) miss a
// 95% floor yet print as 95%.
std::string percent(double rate) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", rate * 100);
    return text;
}

std::string levelName(int level) {
    return "level " + std::to_string(level);
}

}  // namespace

BalanceTable::BalanceTable(std::vector<std::string> skills) : _skills(std::move(skills)) {}

// Creates the row and cell at zero on first use. Stars are summed over all runs but write()
// divides them by wins alone, so stars on a lost run would raise the mean.
void BalanceTable::add(const std::string& skill, const LevelResult& result) {
    Cell& cell = _cells[result.level][skill];
    ++cell.runs;
    cell.wins += result.won ? 1 : 0;
    cell.stars += result.stars;
}

// Uses find() because operator[] would insert: asking about a neighbouring level must not add a
// row, since the rows decide which levels are checked and printed.
const BalanceTable::Cell* BalanceTable::cell(const std::string& skill, int level) const {
    auto row = _cells.find(level);
    if (row == _cells.end()) return nullptr;
    auto found = row->second.find(skill);
    return found == row->second.end() ? nullptr : &found->second;
}

double BalanceTable::winRate(const std::string& skill, int level) const {
    const Cell* c = cell(skill, level);
    return c && c->runs > 0 ? static_cast<double>(c->wins) / c->runs : 0;
}

// Averages the levels' rates, not their pooled runs, so each level weighs the same: 1 of 1 and 0
// of 9 give 0.5, not 0.1. Levels without a cell are left out instead of counting as 0.
double BalanceTable::bandRate(const std::string& skill, int first, int last) const {
    double sum = 0;
    int levels = 0;
    for (int level = first; level <= last; ++level) {
        if (!cell(skill, level)) continue;
        sum += winRate(skill, level);
        ++levels;
    }
    return levels > 0 ? sum / levels : 0;
}

// The early return on an empty table matters, as bandFaults() reads the first and last row. With a
// single setting, strong and curve are the same one, so only the strong rule is applied. Results
// need at least one setting in the constructor's list.
std::vector<std::string> BalanceTable::faults() const {
    std::vector<std::string> found;
    if (_cells.empty()) return found;
    levelFaults(found);
    if (_skills.size() < 2) return found;
    dipFaults(found);
    bandFaults(found);
    return found;
}

void BalanceTable::levelFaults(std::vector<std::string>& found) const {
    const std::string& strong = _skills.front();
    const std::string& curve = curveSkill();
    for (const auto& [level, row] : _cells) {
        // Exactly half is not enough: 10 of 20 is reported, 11 of 20 passes. A level the strong
        // setting has no runs on reads as 0 and is reported as well.
        if (winRate(strong, level) <= 0.5)
            found.push_back(levelName(level) + ": " + strong + " wins only " +
                            percent(winRate(strong, level)));
        if (_skills.size() < 2 || !cell(curve, level) || level > kOpeningLevels) continue;
        const bool first = level <= kFirstLevels;
        const double floor = first ? kFirstLevelsRate : kOpeningRate;
        if (winRate(curve, level) < floor)
            found.push_back(levelName(level) + ": " + curve + " wins " +
                            percent(winRate(curve, level)) + ", below " + percent(floor) +
                            (first ? " for levels 1-5" : " for levels 6-15"));
    }
}

void BalanceTable::dipFaults(std::vector<std::string>& found) const {
    const std::string& curve = curveSkill();
    for (const auto& [level, row] : _cells) {
        if (!cell(curve, level)) continue;
        const double rate = winRate(curve, level);
        // The flags are needed beside the rates, because an absent neighbour also has rate 0.
        const bool hasBefore = cell(curve, level - 1), hasAfter = cell(curve, level + 1);
        const double before = winRate(curve, level - 1), after = winRate(curve, level + 1);
        if (hasBefore && hasAfter) {
            // Both sides must be higher, so a steady fall is no dip. Between neighbours at 70% and
            // 65%, a level at 45% is reported, while 50% lies on the lower limit and passes.
            if (rate < before - kDipLimit - kTolerance && rate < after - kDipLimit - kTolerance)
                found.push_back(levelName(level) + ": " + curve + " wins " + percent(rate) +
                                ", more than 15 points below both neighbours (" + percent(before) +
                                " and " + percent(after) + ")");
            continue;
        }
        // The first and the last level have one neighbour only: a wall there is judged
        // against it. A level at the edge of a sample has another the table does not hold.
        const bool end =
            (level == 1 && hasAfter) || (level == LevelResults::kLevelCount && hasBefore);
        // With no neighbour at all this is 0, but then `end` is false and it goes unused.
        const double neighbour = hasBefore ? before : after;
        if (end && rate < neighbour - kDipLimit - kTolerance)
            found.push_back(levelName(level) + ": " + curve + " wins " + percent(rate) +
                            ", more than 15 points below its one neighbour (" + percent(neighbour) +
                            ")");
    }
}

void BalanceTable::bandFaults(std::vector<std::string>& found) const {
    const std::string& curve = curveSkill();
    const int first = _cells.begin()->first, last = _cells.rbegin()->first;
    // Above any possible rate, so the first band cannot count as a rise.
    double previous = 2;
    // Bands start at the lowest level held, not at 1: levels 3 to 25 give 3-12, 13-22 and 23-25.
    for (int from = first; from <= last; from += kBand) {
        const int to = std::min(from + kBand - 1, last);
        // A band the table holds no level of has no rate to compare.
        if (_cells.lower_bound(from) == _cells.upper_bound(to)) continue;
        const double rate = bandRate(curve, from, to);
        if (rate > previous + kBandRise)
            found.push_back("levels " + std::to_string(from) + "-" + std::to_string(to) + ": " +
                            curve + " wins " + percent(rate) + ", more than the levels before");
        // Keeping the lowest rate so far catches a slow climb: after 60%, a band at 70% passes,
        // but 80% is then compared with 60% and reported.
        previous = std::min(previous, rate);
    }
    // Needs a span of at least 11 levels, or both windows would be the same. In shorter spans they
    // overlap: 1-11 compares 1-10 with 2-11.
    if (last - first >= kBand && bandRate(curve, first, std::min(first + kBand - 1, last)) <=
                                     bandRate(curve, std::max(last - kBand + 1, first), last))
        found.push_back(curve + " wins the last levels as often as the first: the curve is flat");
    if (last < kFinalBandFirst) return;
    for (auto row = _cells.lower_bound(kFinalBandFirst); row != _cells.end(); ++row) {
        const double rate = winRate(curve, row->first);
        // With the margin, 2 to 12 wins of 20 pass. Levels the curve setting did not play are
        // skipped.
        if (!cell(curve, row->first) || (rate >= kFinalBandLowest - kChanceMargin - kTolerance &&
                                         rate <= kFinalBandHighest + kChanceMargin + kTolerance))
            continue;
        found.push_back(levelName(row->first) + ": " + curve + " wins " + percent(rate) +
                        ", outside 20% to 50% by more than chance (10 points)");
    }
    // The average gets no chance margin: levels all at 55% pass one by one but are reported here.
    const double finalRate = bandRate(curve, kFinalBandFirst, last);
    if (finalRate < kFinalBandLowest - kTolerance || finalRate > kFinalBandHighest + kTolerance)
        found.push_back("levels " + std::to_string(kFinalBandFirst) + "-" + std::to_string(last) +
                        ": " + curve + " wins " + percent(finalRate) +
                        " on average, outside 20% to 50%");
}

void BalanceTable::write(std::ostream& out) const {
    out << "| Level |";
    for (const std::string& skill : _skills)
        out << ' ' << skill << " wins | " << skill << " stars |";
    out << "\n|---|";
    for (std::size_t i = 0; i < _skills.size(); ++i)
        out << "---|---|";
    out << '\n';
    char text[64];
    for (const auto& [level, row] : _cells) {
        out << "| " << level << " |";
        for (const std::string& skill : _skills) {
            const Cell* c = cell(skill, level);
            if (!c) {
                out << " | |";
                continue;
            }
            // Mean per won game: 5 stars from 2 wins in 5 runs print as 2.5.
            const double stars = c->wins > 0 ? static_cast<double>(c->stars) / c->wins : 0;
            std::snprintf(text, sizeof text, " %d/%d (%s) | %.1f |", c->wins, c->runs,
                          percent(winRate(skill, level)).c_str(), stars);
            out << text;
        }
        out << '\n';
    }
    if (_cells.empty()) return;
    out << "\n| Levels |";
    for (const std::string& skill : _skills)
        out << ' ' << skill << " wins |";
    out << "\n|---|";
    for (std::size_t i = 0; i < _skills.size(); ++i)
        out << "---|";
    out << '\n';
    const int first = _cells.begin()->first, last = _cells.rbegin()->first;
    // Cuts the same bands as bandFaults(), so the figures match its messages, but a band without
    // results is still printed, as 0%.
    for (int from = first; from <= last; from += kBand) {
        const int to = std::min(from + kBand - 1, last);
        out << "| " << from << "-" << to << " |";
        for (const std::string& skill : _skills)
            out << ' ' << percent(bandRate(skill, from, to)) << " |";
        out << '\n';
    }
}

void BalanceTable::chart(std::ostream& out) const {
    const std::string& curve = curveSkill();
    char text[96];
    std::snprintf(text, sizeof text, "%s wins per level, one # for %.1f points\n", curve.c_str(),
                  100.0 / kBarWidth);
    out << "```\n" << text;
    for (const auto& [level, row] : _cells) {
        if (!cell(curve, level)) continue;
        const double rate = winRate(curve, level);
        // Rounds to the nearest mark: 31% gives 12.4, so 12 marks, and 1% gives none. The padding
        // below keeps the percentages in one column.
        const int filled = static_cast<int>(rate * kBarWidth + 0.5);
        std::snprintf(text, sizeof text, "%3d %-*s %s\n", level, kBarWidth,
                      std::string(static_cast<std::size_t>(filled), '#').c_str(),
                      percent(rate).c_str());
        out << text;
    }
    out << "```\n";
}
