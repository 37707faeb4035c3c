/*
 * Checks how text lines become the points of a path. A line with two tab-separated numbers gives a
 * point, and an x or y line walks from the last point towards a target in steps of one. Tests join
 * lines into a text, read it, and compare the points, the fault and the count of skipped lines.
 * Bad lines are skipped except at the start, where the first line must be a valid point.
 */
#include "data/PointFileReader.h"
#include "data/PointPrinting.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using Points = std::vector<Vec2>;

// Breaks go between lines only, so a text ends with one just when the last entry is empty.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r\n" : "") + lines[i];
    return text;
}

TEST(PointFileReader, ReadsTheWorkedExample) {
    PointFileReader::Result result =
        PointFileReader::read(joinLines({"100\t200", "x103", "y201.5", "104\t203"}));
    Points expected{{100, 200}, {101, 200}, {102, 200}, {103, 200},
                    {103, 201}, {103, 202}, {104, 203}};
    EXPECT_EQ(result.fault, "");
    EXPECT_EQ(result.points, expected);
    EXPECT_EQ(result.skippedLines, 0);
}

TEST(PointFileReader, RunsStepByOneUntilTheyReachOrPassTheTarget) {
    struct Case {
        const char* start;
        const char* run;
        Points added;
    };
    // A run goes up or down depending on the side its target is on, and its last point may lie
    // past it: from 48.5, x50 adds 49.5 and 50.5. A target equal to the current coordinate adds
    // nothing.
    const Case cases[] = {
        {"50\t10", "x50", {}},
        {"48.5\t10", "x50", {{49.5f, 10}, {50.5f, 10}}},
        {"7\t3", "y0", {{7, 2}, {7, 1}, {7, 0}}},
        {"10\t5", "x7.5", {{9, 5}, {8, 5}, {7, 5}}},
        {"0\t0.25", "y2", {{0, 1.25f}, {0, 2.25f}}},
        {"-3\t1", "x-1", {{-2, 1}, {-1, 1}}},
        {"1\t1", "x 3", {{2, 1}, {3, 1}}},
        // The target is compared as a double: as a float it would be 50 and stop a point early.
        {"49\t0", "x50.0000001", {{50, 0}, {51, 0}}},
    };
    for (const Case& c : cases) {
        // The two closing points keep each path at three or more even when the run adds none, so
        // the minimum length cannot cause a fault.
        PointFileReader::Result result =
            PointFileReader::read(joinLines({c.start, c.run, "900\t900", "901\t900"}));
        ASSERT_EQ(result.fault, "") << c.start << " " << c.run;
        Points expected{result.points.front()};
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        expected.insert(expected.end(), {{900, 900}, {901, 900}});
        EXPECT_EQ(result.points, expected) << c.start << " " << c.run;
    }
}

TEST(PointFileReader, SkipsLinesThatAreNotPoints) {
    const char* badLines[] = {"",       "5", "abc\tdef", "1\tnan", "inf\t2",
                              "1e9\t1", "x", "xabc",     "y1e300", "\t7"};
    for (const char* bad : badLines) {
        // The file's own line break at the end leaves a last line of just "\n" as well.
        PointFileReader::Result result =
            PointFileReader::read(joinLines({"1\t2", bad, "3\t4", "5\t6", ""}));
        EXPECT_EQ(result.fault, "") << bad;
        EXPECT_EQ(result.points, (Points{{1, 2}, {3, 4}, {5, 6}})) << bad;
        // One is the bad line and the other is the leftover after the final break.
        EXPECT_EQ(result.skippedLines, 2) << bad;
    }
}

// A third field is ignored, and so are characters after a number: "6z" reads as 6.
TEST(PointFileReader, ExtraFieldsAndSpacesAroundNumbersAreAccepted) {
    PointFileReader::Result result =
        PointFileReader::read(joinLines({" 1.5\t+2\t9", "3\t 4 ", "5\t6z"}));
    EXPECT_EQ(result.fault, "");
    EXPECT_EQ(result.points, (Points{{1.5f, 2}, {3, 4}, {5, 6}}));
}

TEST(PointFileReader, APathNeedsAValidFirstPointAndThreePoints) {
    struct Case {
        std::string text;
        const char* fault;
    };
    // A bad first line is a fault even when enough good points follow, since a run would have no
    // point to start from. In the last case both runs are already at their targets, so the path
    // keeps a single point.
    const Case cases[] = {
        {"", "fewer than 3 points"},
        {joinLines({"x5", "1\t2", "3\t4", "5\t6"}), "first line"},
        {joinLines({"ax5", "1\t2", "3\t4", "5\t6"}), "first line"},
        {joinLines({"1", "1\t2", "3\t4", "5\t6"}), "first line"},
        {joinLines({"nan\t1", "1\t2", "3\t4", "5\t6"}), "first line"},
        {joinLines({"1\t2", "3\t4"}), "fewer than 3 points"},
        {joinLines({"1\t2", "x1", "y2", ""}), "fewer than 3 points"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(PointFileReader::read(c.text).fault.find(c.fault), std::string::npos)
            << testing::PrintToString(c.text);
    }
}

TEST(PointFileReader, RunsCannotBuildAnEndlessPath) {
    // Nine short lines ask for about 1.5 million points: the first run takes 100000 steps and each
    // of the other seven 200000. The limit therefore has to count points, not lines.
    std::vector<std::string> lines{"0\t0"};
    for (int i = 0; i < 4; ++i) {
        lines.push_back("x100000");
        lines.push_back("x-100000");
    }
    EXPECT_NE(PointFileReader::read(joinLines(lines)).fault.find("more than"), std::string::npos);
}

}  // namespace
