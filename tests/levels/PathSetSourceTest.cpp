/*
 * Checks how the JSON source of a path set is parsed. One good source with the four kinds of
 * segment is followed value by value into the parsed structure. A table of bad sources then checks
 * that parsing throws a std::runtime_error whose message says what is wrong and, in most rows,
 * where. Nothing is sampled or written here, so a failure points at the parser itself.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "PathSetSource.h"

namespace {

using levels::PathSetSource;
using levels::Segment;

TEST(PathSetSourceTest, ReadsEveryKindOfSegmentWithItsNumbers) {
    PathSetSource set = PathSetSource::parse(R"({
        "name": "sample", "emplacements": [[360, 270], [200.5, 300]], "crossings": [[360, 700]],
        "paths": [{"start": [105, 1110], "heading": 90, "segments": [
            {"line": 460}, {"arc": 50, "turn": -180}, {"spiral": 200, "to": 60, "turn": 720},
            {"bezier": [[1, 2], [3, 4], [5, 6]]}]}]})",
                                             7);
    // The number comes from the second argument; the JSON does not hold it.
    EXPECT_EQ(set.number, 7);
    EXPECT_EQ(set.name, "sample");
    // The size checks before indexing are ASSERTs, so a short list ends the test instead of being
    // read past its end.
    ASSERT_EQ(set.emplacements.size(), 2u);
    EXPECT_DOUBLE_EQ(set.emplacements[1].x, 200.5);
    ASSERT_EQ(set.crossings.size(), 1u);
    ASSERT_EQ(set.paths.size(), 1u);
    const levels::PathShape& path = set.paths[0];
    EXPECT_DOUBLE_EQ(path.start.y, 1110);
    EXPECT_DOUBLE_EQ(path.heading, 90);
    ASSERT_EQ(path.segments.size(), 4u);
    EXPECT_EQ(path.segments[0].kind, Segment::Kind::Line);
    EXPECT_DOUBLE_EQ(path.segments[0].length, 460);
    EXPECT_EQ(path.segments[1].kind, Segment::Kind::Arc);
    EXPECT_DOUBLE_EQ(path.segments[1].radius, 50);
    // The sign must survive, as it gives the direction: negative turns right, positive left.
    EXPECT_DOUBLE_EQ(path.segments[1].turn, -180);
    EXPECT_EQ(path.segments[2].kind, Segment::Kind::Spiral);
    // The source's "to" becomes endRadius.
    EXPECT_DOUBLE_EQ(path.segments[2].endRadius, 60);
    EXPECT_EQ(path.segments[3].kind, Segment::Kind::Bezier);
    // The end point is stored as the third control, after the two real control points.
    EXPECT_DOUBLE_EQ(path.segments[3].controls[2].y, 6);
}

// The message is a part of the expected text, so a row may leave out the place and give just the
// complaint.
struct BadSource {
    const char* name;
    const char* json;
    const char* message;
};

// Paths and segments are counted from 1 in messages. In ArcWithoutTurn the line is segment 1 and
// passes, so the arc is reported as segment 2; in SecondPathBroken the first path is good and the
// fault is placed in path 2.
const BadSource kBadSources[] = {
    {"NotJson", "{", "path set 3: not valid JSON"},
    {"NoPaths", R"({"paths": []})", "path set 3: \"paths\" must list paths"},
    {"NoStart", R"({"paths": [{"heading": 0, "segments": [{"line": 1}]}]})",
     "path set 3 path 1: \"start\" is missing"},
    {"BadStart", R"({"paths": [{"start": [1], "heading": 0, "segments": [{"line": 1}]}]})",
     "path set 3 path 1: a point is written [x, y]"},
    {"NoSegments", R"({"paths": [{"start": [1, 2], "heading": 0, "segments": []}]})",
     "path set 3 path 1: \"segments\" must list"},
    {"ZeroLine", R"({"paths": [{"start": [1, 2], "heading": 0, "segments": [{"line": 0}]}]})",
     "path set 3 path 1 segment 1: \"line\" must be above 0"},
    {"ArcWithoutTurn",
     R"({"paths": [{"start": [1, 2], "heading": 0, "segments": [{"line": 5}, {"arc": 40}]}]})",
     "path set 3 path 1 segment 2: \"turn\" must be a number"},
    {"ArcTurningNothing",
     R"({"paths": [{"start": [1, 2], "heading": 0, "segments": [{"arc": 40, "turn": 0}]}]})",
     "\"turn\" must not be 0"},
    {"SpiralWithoutEnd",
     R"({"paths": [{"start": [1, 2], "heading": 0, "segments": [{"spiral": 40, "turn": 90}]}]})",
     "\"to\" must be a number"},
    {"BezierOfTwoPoints",
     R"({"paths": [{"start": [1, 2], "heading": 0, "segments": [{"bezier": [[1, 2], [3, 4]]}]}]})",
     "\"bezier\" lists two control points and the end point"},
    {"UnknownSegment",
     R"({"paths": [{"start": [1, 2], "heading": 0, "segments": [{"circle": 4}]}]})",
     "a segment is a \"line\", \"arc\", \"spiral\" or \"bezier\""},
    {"SecondPathBroken",
     R"({"paths": [{"start": [1, 2], "heading": 0, "segments": [{"line": 4}]},
                   {"start": [1, 2], "heading": "north", "segments": [{"line": 4}]}]})",
     "path set 3 path 2: \"heading\" must be a number"},
};

class BadSourceTest : public ::testing::TestWithParam<BadSource> {};

// The set number 3 passed here is the one the table's messages begin with. Another type of
// exception is not caught, so it fails the test as well.
TEST_P(BadSourceTest, IsTurnedDownSayingWhere) {
    try {
        PathSetSource::parse(GetParam().json, 3);
        // Reached when parse() accepts the source; FAIL records the failure and returns without
        // throwing, so the handler below does not see it.
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, BadSourceTest, ::testing::ValuesIn(kBadSources),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
