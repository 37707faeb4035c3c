/*
 * Checks the text form of sampled paths and that the game's reader gets the same points back from
 * it. Most tests take a JSON path through the parser and the sampler to the writer, then compare
 * the text, the points or both. The last one feeds hand-made samples straight to the writer to
 * test number formatting alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PathSampler.h"
#include "PathSetSource.h"
#include "PointFileWriter.h"
#include "data/PointFileReader.h"
#include "data/PointPrinting.h"

namespace {

using levels::PathSample;
using levels::PointFile;
using levels::PointFileWriter;

// The start is passed as JSON text, so a test controls its exact digits.
std::vector<PathSample> sampled(const std::string& segments, const std::string& start,
                                int heading = 0) {
    std::string json = R"({"paths": [{"start": )" + start + R"(, "heading": )" +
                       std::to_string(heading) + R"(, "segments": [)" + segments + "]}]}";
    return levels::PathSampler::sample(levels::PathSetSource::parse(json, 1).paths[0]);
}

struct RunCase {
    const char* name;
    const char* segments;
    const char* start;
    int heading;
    const char* text;
};

// Axis-aligned stretches are one point line and one run line whose target ends the run
// exactly on its last sample.
const RunCase kRuns[] = {
    {"East", R"({"line": 10})", "[0, 0]", 0, "0\t0\r\nx10"},
    {"North", R"({"line": 4})", "[7, 3]", 90, "7\t3\r\ny7"},
    {"WestFromAFraction", R"({"line": 5})", "[10.25, 2]", 180, "10.25\t2\r\nx6"},
    {"SouthToAFraction", R"({"line": 3.5})", "[1, 0.5]", 270, "1\t0.5\r\ny-2"},
    {"TwoLinesInARow", R"({"line": 2}, {"line": 2})", "[0, 0]", 0, "0\t0\r\nx2\r\n3\t0\r\nx4"},
};

class RunLineTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunLineTest, WritesAStraightStretchAsARun) {
    PointFile file =
        PointFileWriter::write(sampled(GetParam().segments, GetParam().start, GetParam().heading));
    EXPECT_EQ(file.text, GetParam().text);
    // The text alone could look right and still be read differently, so the reader must rebuild
    // the same points.
    EXPECT_EQ(PointFileReader::read(file.text).points, file.points);
}

INSTANTIATE_TEST_SUITE_P(Stretches, RunLineTest, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointFileWriterTest, CurvesAreWrittenPointByPointAndReadBackAsWritten) {
    // The first line runs east, so the file mixes a run with point lines. Its start has three
    // decimals, so rounding comes into play: 123.456 is written as 123.46.
    std::vector<PathSample> samples = sampled(
        R"({"line": 37.3}, {"arc": 45, "turn": -160}, {"line": 80}, {"spiral": 120, "to": 60, "turn": 400},
           {"bezier": [[300, 300], [200, 250], [150, 400]]}, {"line": 12})",
        "[123.456, 789.012]");
    PointFile file = PointFileWriter::write(samples);
    ASSERT_EQ(file.points.size(), samples.size());
    PointFileReader::Result read = PointFileReader::read(file.text);
    EXPECT_EQ(read.fault, "");
    EXPECT_EQ(read.skippedLines, 0);
    EXPECT_EQ(read.points, file.points);
    // Written to two decimals, every point stays where it was sampled.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Rounding to two decimals moves a coordinate by at most 0.005; the rest is slack for
        // floating-point error.
        ASSERT_NEAR(file.points[i].x, samples[i].point.x, 0.006) << i;
        ASSERT_NEAR(file.points[i].y, samples[i].point.y, 0.006) << i;
    }
}

TEST(PointFileWriterTest, NumbersAreShortAndNeverNegativeZero) {
    // An axisLine of -1 marks samples off any axis-aligned line, so they come out as points. Here
    // -0.001 rounds to 0 without a sign, 0.999 to 1 and 14.004 to 14, while 12.5 gets no padding
    // zero.
    std::vector<PathSample> samples{{{12.5, -0.001}, -1}, {{13.0, 0.999}, -1}, {{14.004, 2}, -1}};
    EXPECT_EQ(PointFileWriter::write(samples).text, "12.5\t0\r\n13\t1\r\n14\t2");
}

}  // namespace
