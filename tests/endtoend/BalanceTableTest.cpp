#include <gtest/gtest.h>

#include <algorithm>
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

TEST(BalanceTable, AFallingCurveWonByTheStrongSettingMeetsIt) {
    EXPECT_TRUE(curve(5, falling).faults().empty());
}

TEST(BalanceTable, TellsWhereTheCurveIsMissed) {
    struct Case {
        const char* what;
        BalanceTable table;
        std::string fault;
    };
    BalanceTable weakStrong = curve(5, falling);
    record(weakStrong, "strong", 21, 2, 5);
    record(weakStrong, "weak", 21, 0, 5);
    const std::vector<Case> cases{
        {"the strong setting loses most seeds", weakStrong, "level 21: strong wins only 40%"},
        {"an opening level the weak setting never wins",
         curve(5, [](int level) { return level == 7 ? 0 : falling(level); }),
         "level 7: a wall, weak never wins"},
        {"later levels easier than earlier ones",
         curve(5, [](int level) { return level <= 10 ? 2 : 5; }),
         "levels 11-20: weak wins 100%, more than the levels before"},
        {"a flat curve", curve(5, [](int) { return 3; }),
         "weak wins the last levels as often as the first: the curve is flat"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = c.table.faults();
        EXPECT_NE(std::find(faults.begin(), faults.end(), c.fault), faults.end())
            << c.what << "; faults: " << ::testing::PrintToString(faults);
    }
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
