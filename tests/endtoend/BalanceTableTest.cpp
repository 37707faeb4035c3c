#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "BalanceTable.h"

namespace {

// `wins` of `runs` games of `level` with `skill`, each won with `stars`.
void record(BalanceTable& table, const std::string& skill, int level, int wins, int runs,
            int stars = 2) {
    for (int i = 0; i < runs; ++i) {
        LevelResult result;
        result.level = level;
        result.finished = true;
        result.won = i < wins;
        result.stars = result.won ? stars : 0;
        table.add(skill, result);
    }
}

// Twenty levels: the strong setting wins `strongWins` of 5 everywhere, the weak one `weak(l)`.
BalanceTable curve(int strongWins, int (*weak)(int)) {
    BalanceTable table({"strong", "weak"});
    for (int level = 1; level <= 20; ++level) {
        record(table, "strong", level, strongWins, 5);
        record(table, "weak", level, weak(level), 5);
    }
    return table;
}

int falling(int level) {
    return level <= 10 ? 4 : 2;
}

// Wins of 20 on the curve the levels are meant to make: 95 % of the first five, 85 % up to
// level 19, then a point or two fewer every few levels, down to 35 % from level 61.
int meetsTheCurve(int level) {
    if (level <= 5) return 19;
    if (level <= 15) return 17;
    return std::max(7, 17 - (level - 15) * 10 / 46);
}

// Seventy levels of 20 seeds: the strong setting wins 18 everywhere, the weak one never
// (it is not the setting the curve is drawn for), the human one `human(l)`.
BalanceTable seventy(const std::function<int(int)>& human) {
    BalanceTable table({"strong", "weak", "human"});
    for (int level = 1; level <= 70; ++level) {
        record(table, "strong", level, 18, 20);
        record(table, "weak", level, 0, 20);
        record(table, "human", level, human(level), 20);
    }
    return table;
}

// The curve, with `wins` of 20 on `levels` instead.
std::function<int(int)> except(std::vector<int> levels, int wins) {
    return [levels, wins](int level) {
        return std::find(levels.begin(), levels.end(), level) != levels.end()
                   ? wins
                   : meetsTheCurve(level);
    };
}

TEST(BalanceTable, WinRatesAreCountedPerLevelAndSetting) {
    BalanceTable table({"strong", "weak"});
    record(table, "strong", 3, 4, 5);
    record(table, "weak", 3, 1, 4);
    EXPECT_DOUBLE_EQ(table.winRate("strong", 3), 0.8);
    EXPECT_DOUBLE_EQ(table.winRate("weak", 3), 0.25);
    EXPECT_DOUBLE_EQ(table.winRate("weak", 4), 0);
    record(table, "weak", 4, 3, 4);
    EXPECT_DOUBLE_EQ(table.bandRate("weak", 3, 4), 0.5);
}

TEST(BalanceTable, TheCurveTheLevelsAreMeantToMakeMeetsTheRules) {
    EXPECT_EQ(seventy(meetsTheCurve).faults(), std::vector<std::string>{});
    // A level exactly 15 points below both neighbours is still smooth enough, and so is the
    // last level exactly 15 points below the one before it.
    EXPECT_EQ(seventy(except({40}, meetsTheCurve(40) - 3)).faults(), std::vector<std::string>{});
    EXPECT_EQ(seventy(except({70}, meetsTheCurve(69) - 3)).faults(), std::vector<std::string>{});
    // One of the last ten levels is allowed what chance moves it beyond 20% to 50%.
    EXPECT_EQ(seventy(except({65}, 12)).faults(), std::vector<std::string>{});
    EXPECT_EQ(seventy(except({65, 66}, 2)).faults(), std::vector<std::string>{});
    // A sample of levels is judged on what it holds: no neighbours, no band of 61-70, and its
    // last level (51, far below 50) is not the game's last.
    BalanceTable sample({"strong", "human"});
    for (int level : {1, 7, 30, 50, 51}) {
        record(sample, "strong", level, 5, 5);
        record(sample, "human", level, level <= 15 ? 5 : level == 51 ? 0 : 2, 5);
    }
    EXPECT_EQ(sample.faults(), std::vector<std::string>{});
}

TEST(BalanceTable, TellsWhereTheCurveIsMissed) {
    struct Case {
        const char* what;
        BalanceTable table;
        std::string fault;
    };
    BalanceTable strongLoses = seventy(meetsTheCurve);
    record(strongLoses, "strong", 71, 2, 5);
    record(strongLoses, "human", 71, 2, 5);
    const std::vector<Case> cases{
        {"the strong setting loses most seeds", strongLoses, "level 71: strong wins only 40%"},
        {"one of the first five levels lost twice in 20", seventy(except({3}, 18)),
         "level 3: human wins 90%, below 95% for levels 1-5"},
        {"an opening level lost four times in 20", seventy(except({12}, 16)),
         "level 12: human wins 80%, below 85% for levels 6-15"},
        {"a level far below both neighbours", seventy(except({40}, 8)),
         "level 40: human wins 40%, more than 15 points below both neighbours (60% and 60%)"},
        {"a wall at the end of the curve", seventy(except({70}, 0)),
         "level 70: human wins 0%, more than 15 points below its one neighbour (35%)"},
        {"a first level far below the second", seventy(except({1}, 15)),
         "level 1: human wins 75%, more than 15 points below its one neighbour (95%)"},
        {"one of the last levels lost nearly always", seventy(except({70}, 0)),
         "level 70: human wins 0%, outside 20% to 50% by more than chance (10 points)"},
        {"one of the last levels won too often", seventy(except({65}, 13)),
         "level 65: human wins 65%, outside 20% to 50% by more than chance (10 points)"},
        {"later levels easier than earlier ones",
         seventy([](int level) { return level >= 21 && level <= 30 ? 20 : meetsTheCurve(level); }),
         "levels 21-30: human wins 100%, more than the levels before"},
        {"a flat curve", seventy([](int) { return 19; }),
         "human wins the last levels as often as the first: the curve is flat"},
        {"the last levels too easy", seventy(except({61, 62, 63, 64, 65, 66, 67, 68, 69, 70}, 11)),
         "levels 61-70: human wins 55% on average, outside 20% to 50%"},
        {"the last levels too hard", seventy(except({61, 62, 63, 64, 65, 66, 67, 68, 69, 70}, 3)),
         "levels 61-70: human wins 15% on average, outside 20% to 50%"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = c.table.faults();
        EXPECT_NE(std::find(faults.begin(), faults.end(), c.fault), faults.end())
            << c.what << "; faults: " << ::testing::PrintToString(faults);
    }
}

TEST(BalanceTable, ChartsTheCurveSettingOneBarALevel) {
    std::ostringstream out;
    seventy(meetsTheCurve).chart(out);
    const std::string text = out.str();
    EXPECT_NE(text.find("human wins per level, one # for 2.5 points\n"), std::string::npos);
    EXPECT_NE(text.find("\n  1 " + std::string(38, '#') + "   95%\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n 70 " + std::string(14, '#') + std::string(27, ' ') + "35%\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("weak"), std::string::npos);
}

TEST(BalanceTable, WritesARowPerLevelAndAnAveragePerTenLevels) {
    BalanceTable table = curve(5, falling);
    std::ostringstream out;
    table.write(out);
    const std::string text = out.str();
    EXPECT_NE(text.find("| Level | strong wins | strong stars | weak wins | weak stars |"),
              std::string::npos);
    EXPECT_NE(text.find("| 1 | 5/5 (100%) | 2.0 | 4/5 (80%) | 2.0 |"), std::string::npos);
    EXPECT_NE(text.find("| 20 | 5/5 (100%) | 2.0 | 2/5 (40%) | 2.0 |"), std::string::npos);
    EXPECT_NE(text.find("| 11-20 | 100% | 40% |"), std::string::npos);
    EXPECT_EQ(text.find("| 21 |"), std::string::npos);
}

}  // namespace
