#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "PathSampler.h"
#include "PathSetSource.h"

namespace {

using levels::PathSample;
using levels::PathSampler;
using levels::PathShape;

PathShape shape(const std::string& segments, double x = 100, double y = 500, double heading = 0) {
    std::string json = R"({"paths": [{"start": [)" + std::to_string(x) + "," + std::to_string(y) +
                       R"(], "heading": )" + std::to_string(heading) + R"(, "segments": [)" +
                       segments + "]}]}";
    return levels::PathSetSource::parse(json, 1).paths[0];
}

double distance(const PathSample& a, const PathSample& b) {
    return std::hypot(a.point.x - b.point.x, a.point.y - b.point.y);
}

struct ShapeCase {
    const char* name;
    const char* segments;
    double length;
};

const ShapeCase kShapes[] = {
    {"Line", R"({"line": 100})", 100},
    {"SlantedLine", R"({"arc": 40, "turn": 45}, {"line": 50})", 10 * std::numbers::pi + 50},
    {"QuarterArc", R"({"arc": 50, "turn": 90})", 50 * std::numbers::pi / 2},
    {"RightTurnU", R"({"arc": 40, "turn": -180})", 40 * std::numbers::pi},
    // A spiral's length: the radius changes evenly with the angle, 200 to 80 over 2 turns.
    {"Spiral", R"({"spiral": 200, "to": 80, "turn": -720})", 140 * 4 * std::numbers::pi},
    {"Bezier", R"({"bezier": [[100, 600], [300, 600], [300, 500]]})", -1},
    {"Mixed",
     R"({"line": 120}, {"arc": 60, "turn": 135}, {"line": 80}, {"spiral": 90, "to": 50, "turn": -300})",
     120 + 60 * 0.75 * std::numbers::pi + 80 + 70 * 300 * std::numbers::pi / 180},
};

class SampledShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SampledShapeTest, SamplesAreOneUnitApartOverTheWholeLength) {
    std::vector<PathSample> samples = PathSampler::sample(shape(GetParam().segments));
    ASSERT_GE(samples.size(), 2u);
    EXPECT_DOUBLE_EQ(samples[0].point.x, 100);
    EXPECT_DOUBLE_EQ(samples[0].point.y, 500);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        ASSERT_NEAR(distance(samples[i - 1], samples[i]), 1.0, 1e-3) << "at sample " << i;
    }
    if (GetParam().length > 0) {
        EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::floor(GetParam().length)) + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SampledShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PathSamplerTest, PiecesJoinEndToEndTurningTheWayTheySay) {
    // East 100, a left quarter turn of radius 50, then north 100: it ends at (250, 650).
    std::vector<PathSample> samples =
        PathSampler::sample(shape(R"({"line": 100}, {"arc": 50, "turn": 90}, {"line": 100})"));
    // 278.54 units long, so the last sample lies 0.54 short of the end.
    const PathSample& last = samples.back();
    EXPECT_NEAR(last.point.x, 250, 1e-6);
    EXPECT_NEAR(last.point.y, 650 - (25 * std::numbers::pi - 78), 1e-3);
    // A right turn from heading north bends towards +x.
    samples = PathSampler::sample(shape(R"({"arc": 30, "turn": -90})", 0, 0, 90));
    EXPECT_NEAR(samples.back().point.x, 30, 1);
    EXPECT_NEAR(samples.back().point.y, 30, 1);
}

TEST(PathSamplerTest, OnlyAxisAlignedLinesAreMarkedAsRuns) {
    std::vector<PathSample> samples = PathSampler::sample(shape(
        R"({"line": 10}, {"arc": 20, "turn": 90}, {"line": 10}, {"arc": 20, "turn": 45}, {"line": 10})"));
    // The east line (s 0 to 10) and the north line (s 41.4 to 51.4) are runs; the arcs and
    // the line at 135 degrees are not.
    std::set<int> lines;
    int marked = 0;
    for (const PathSample& s : samples) {
        if (s.axisLine >= 0) {
            lines.insert(s.axisLine);
            ++marked;
        }
    }
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(marked, 11 + 10);
    EXPECT_GE(samples.front().axisLine, 0);
    EXPECT_EQ(samples.back().axisLine, -1);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i].axisLine >= 0 && samples[i].axisLine == samples[i - 1].axisLine) {
            double dx = samples[i].point.x - samples[i - 1].point.x;
            double dy = samples[i].point.y - samples[i - 1].point.y;
            EXPECT_TRUE((std::fabs(dx) == 1 && dy == 0) || (dx == 0 && std::fabs(dy) == 1)) << i;
        }
    }
}

TEST(PathSamplerTest, ASpiralTurnsRoundAFixedCentreCloserEachTurn) {
    // Starting at (360, 1000) heading east and turning right, the centre lies below.
    std::vector<PathSample> samples =
        PathSampler::sample(shape(R"({"spiral": 200, "to": 80, "turn": -720})", 360, 1000, 0));
    // Where the spiral heads east again (at the top of each turn), it has come in by the
    // radius change of one turn: 60.
    std::vector<double> tops;
    for (std::size_t i = 1; i + 1 < samples.size(); ++i) {
        double y = samples[i].point.y;
        if (y > samples[i - 1].point.y && y >= samples[i + 1].point.y) tops.push_back(y);
    }
    ASSERT_EQ(tops.size(), 1u);
    EXPECT_NEAR(1000 - tops[0], 60, 2);
}

TEST(PathSamplerTest, ABezierEndsAtItsEndPoint) {
    std::vector<PathSample> samples =
        PathSampler::sample(shape(R"({"bezier": [[200, 500], [300, 600], [400, 600]]})"));
    EXPECT_NEAR(samples.back().point.x, 400, 1);
    EXPECT_NEAR(samples.back().point.y, 600, 1);
}

}  // namespace
