#include "BalanceTable.h"

#include <algorithm>
#include <cstdio>

namespace {

// The levels that must show no wall for the weak setting.
constexpr int kOpeningLevels = 15;
// Levels per band of the curve.
constexpr int kBand = 10;

std::string percent(double rate) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", rate * 100);
    return text;
}

}  // namespace

BalanceTable::BalanceTable(std::vector<std::string> skills) : _skills(std::move(skills)) {}

void BalanceTable::add(const std::string& skill, const LevelResult& result) {
    Cell& cell = _cells[result.level][skill];
    ++cell.runs;
    cell.wins += result.won ? 1 : 0;
    cell.stars += result.stars;
}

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

std::vector<std::string> BalanceTable::faults() const {
    std::vector<std::string> found;
    if (_cells.empty()) return found;
    const std::string& strong = _skills.front();
    const std::string& weak = _skills.back();
    for (const auto& [level, row] : _cells) {
        if (winRate(strong, level) <= 0.5)
            found.push_back("level " + std::to_string(level) + ": " + strong + " wins only " +
                            percent(winRate(strong, level)));
        if (_skills.size() > 1 && level <= kOpeningLevels && cell(weak, level) &&
            winRate(weak, level) == 0)
            found.push_back("level " + std::to_string(level) + ": a wall, " + weak + " never wins");
    }
    if (_skills.size() < 2) return found;
    // The curve: every band of ten levels is won at most as often as the one before it, with
    // a little room for the chance of a few seeds.
    const int first = _cells.begin()->first, last = _cells.rbegin()->first;
    double previous = 2;
    for (int from = first; from <= last; from += kBand) {
        const int to = std::min(from + kBand - 1, last);
        const double rate = bandRate(weak, from, to);
        if (rate > previous + 0.15)
            found.push_back("levels " + std::to_string(from) + "-" + std::to_string(to) + ": " +
                            weak + " wins " + percent(rate) + ", more than the levels before");
        previous = std::min(previous, rate);
    }
    if (bandRate(weak, first, std::min(first + kBand - 1, last)) <=
            bandRate(weak, std::max(last - kBand + 1, first), last) &&
        last - first >= kBand)
        found.push_back(weak + " wins the last levels as often as the first: the curve is flat");
    return found;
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
    for (int from = first; from <= last; from += kBand) {
        const int to = std::min(from + kBand - 1, last);
        out << "| " << from << "-" << to << " |";
        for (const std::string& skill : _skills)
            out << ' ' << percent(bandRate(skill, from, to)) << " |";
        out << '\n';
    }
}
