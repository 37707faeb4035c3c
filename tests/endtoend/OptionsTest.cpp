/*
 * Checks the autoplayer's named skills and the reading of its command line, without opening a
 * game. A line of arguments goes through AutoplayOptions::parse, which gives back either the
 * options, or nothing and a reason in the error string. Two parameterized suites cover the two
 * outcomes: accepted lines have the fields they set or leave at their defaults compared, refused
 * lines need only be turned down with some reason.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "AutoplayOptions.h"
#include "Skill.h"

namespace {

TEST(Skill, TheStrongSettingAimsBetterAndReactsFasterThanTheWeak) {
    const auto strong = Skill::named("strong");
    const auto weak = Skill::named("weak");
    ASSERT_TRUE(strong && weak);
    EXPECT_LT(strong->aimErrorDegrees, weak->aimErrorDegrees);
    EXPECT_LT(strong->reactionFrames, weak->reactionFrames);
    // Names match by exact case, and an unknown or empty one gives no skill instead of falling
    // back to a default.
    EXPECT_FALSE(Skill::named("Strong"));
    EXPECT_FALSE(Skill::named(""));
}

// An accepted line and what it must be read as. A field whose option is absent from `args` holds
// the default: level 1 alone, seed 1, one seed, the strong skill, one job.
struct GoodLine {
    std::vector<std::string> args;
    int firstLevel, lastLevel;
    long firstSeed;
    int seeds;
    std::vector<std::string> skills;
    int jobs;
};

// GoogleTest finds this through the argument's namespace and names a failing case by its
// arguments, not by a dump of the struct's bytes.
void PrintTo(const GoodLine& line, std::ostream* out) {
    *out << ::testing::PrintToString(line.args);
}

class GoodOptions : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodOptions, AreRead) {
    const GoodLine& c = GetParam();
    std::string error;
    const auto options = AutoplayOptions::parse(c.args, error);
    // Stops here on a refusal, since the lines below dereference the result.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->assetsDir, "A");
    EXPECT_EQ(options->firstLevel, c.firstLevel);
    EXPECT_EQ(options->lastLevel, c.lastLevel);
    EXPECT_EQ(options->firstSeed, c.firstSeed);
    EXPECT_EQ(options->seeds, c.seeds);
    EXPECT_EQ(options->jobs, c.jobs);
    std::vector<std::string> skills;
    // Only the names are compared, in the order given: "strong,weak" must yield strong first.
    for (const Skill& skill : options->skills)
        skills.push_back(skill.name);
    EXPECT_EQ(skills, c.skills);
}

// A single level sets both ends of the range, whether given as "--level 7" or "--levels 12";
// "3-70" sets them apart and shows that 70 is still accepted. The third line puts the assets
// folder second, so options may come in another order.
INSTANTIATE_TEST_SUITE_P(
    Lines, GoodOptions,
    ::testing::Values(GoodLine{{"--assets", "A"}, 1, 1, 1, 1, {"strong"}, 1},
                      GoodLine{{"--assets", "A", "--level", "7", "--seed", "42", "--skill", "weak"},
                               7,
                               7,
                               42,
                               1,
                               {"weak"},
                               1},
                      GoodLine{{"--levels", "3-70", "--assets", "A", "--seeds", "5", "--skill",
                                "strong,weak", "--jobs", "8"},
                               3,
                               70,
                               1,
                               5,
                               {"strong", "weak"},
                               8},
                      GoodLine{{"--assets", "A", "--levels", "12"}, 12, 12, 1, 1, {"strong"}, 1}));

class BadOptions : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadOptions, AreTurnedDownWithAReason) {
    std::string error;
    EXPECT_FALSE(AutoplayOptions::parse(GetParam(), error));
    EXPECT_FALSE(error.empty());
}

// Apart from the first two, which lack the assets folder, the lines name it, so the refusal comes
// from what follows. Levels 0 and 71 lie just outside the range, "9-3" runs backwards, "1-" has no
// end, "strong," leaves an empty name after the comma, and "--frames" has no value.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadOptions,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"--level", "1"},
                      std::vector<std::string>{"--assets", "A", "--level", "0"},
                      std::vector<std::string>{"--assets", "A", "--level", "71"},
                      std::vector<std::string>{"--assets", "A", "--levels", "9-3"},
                      std::vector<std::string>{"--assets", "A", "--levels", "1-"},
                      std::vector<std::string>{"--assets", "A", "--skill", "strong,"},
                      std::vector<std::string>{"--assets", "A", "--skill", "expert"},
                      std::vector<std::string>{"--assets", "A", "--seeds", "0"},
                      std::vector<std::string>{"--assets", "A", "--jobs", "x"},
                      std::vector<std::string>{"--assets", "A", "--frames"},
                      std::vector<std::string>{"--assets", "A", "--fast", "1"},
                      std::vector<std::string>{"--assets", "A", "stray"},
                      std::vector<std::string>{"--assets", "A", "--pack", "P", "--record", "R"}));

}  // namespace
