/*
 * Checks the reading of level lists: good lists must give their exact levels in order, bad ones
 * nothing but a message, and the environment variable must win over the fallback.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "LevelList.h"

namespace {

struct ListCase {
    const char* text;
    std::vector<int> levels;
};

// The written list, with the characters a test name cannot hold spelled out.
std::string caseName(const ::testing::TestParamInfo<ListCase>& info) {
    std::string name;
    // "3-5,9,2-2" becomes "levels_3_to_5_and_9_and_2_to_2".
    for (const char* c = info.param.text; *c; ++c)
        name += *c == ','   ? std::string("_and_")
                : *c == '-' ? std::string("_to_")
                            : std::string(1, *c);
    return "levels_" + name;
}

class LevelListReads : public ::testing::TestWithParam<ListCase> {};

TEST_P(LevelListReads, NumbersAndRangesInTheOrderWritten) {
    std::string error;
    const auto levels = LevelList::parse(GetParam().text, error);
    // Ends the test with the parser's message, since an empty result must not be read below.
    ASSERT_TRUE(levels) << error;
    EXPECT_EQ(*levels, GetParam().levels);
}

INSTANTIATE_TEST_SUITE_P(Lists, LevelListReads,
                         ::testing::Values(ListCase{"1", {1}}, ListCase{"70", {70}},
                                           ListCase{"1,35,70", {1, 35, 70}},
                                           ListCase{"68-70", {68, 69, 70}},
                                           ListCase{"3-5,9,2-2", {3, 4, 5, 9, 2}},
                                           ListCase{"7,7", {7, 7}}),
                         caseName);

class LevelListRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelListRejects, AnythingButLevelsFromOneToSeventy) {
    std::string error;
    EXPECT_FALSE(LevelList::parse(GetParam(), error));
    EXPECT_FALSE(error.empty());
}

// "0", "71" and "1-71" leave the limits and "5-3" falls. "1,", ",1" and "1,,2" hold an empty item,
// and "1-" and "-4" lack one end of a range.
INSTANTIATE_TEST_SUITE_P(Lists, LevelListRejects,
                         ::testing::Values("", "0", "71", "1-71", "5-3", "1,", ",1", "1,,2", "a",
                                           "1-", "-4", "2-3-4", "1 ", "+5", "1.5"));

TEST(LevelListEnvironment, TheVariableWinsOverTheFallback) {
    // The soak in this program reads the same variable: it is put back as it was.
    const char* set = std::getenv("TAVO_SOAK_LEVELS");
    // Copied into a string, because the changes below may invalidate the pointer from getenv().
    const std::optional<std::string> caller = set ? std::optional<std::string>(set) : std::nullopt;
    std::string error;
    unsetenv("TAVO_SOAK_LEVELS");
    // An EXPECT and not an ASSERT, which would leave the test on failure before the variable is
    // put back.
    EXPECT_EQ(LevelList::fromEnvironment("1,35,70", error), (std::vector<int>{1, 35, 70}));
    setenv("TAVO_SOAK_LEVELS", "10-12", 1);
    EXPECT_EQ(LevelList::fromEnvironment("1,35,70", error), (std::vector<int>{10, 11, 12}));
    // An unset variable is removed again and not set to an empty text, which would be read as a
    // bad list.
    if (caller)
        setenv("TAVO_SOAK_LEVELS", caller->c_str(), 1);
    else
        unsetenv("TAVO_SOAK_LEVELS");
}

}  // namespace
