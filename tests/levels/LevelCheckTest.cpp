/*
 * Feeds the level check with levels written to files and compares the faults it reports. The table
 * of broken cases takes a good level or path set and spoils one thing: the waves, the path data,
 * the geometry or the picture. A shared test writes each case, runs check() and looks for the
 * expected fault text among the results. The last tests cover the other side: levels that must
 * pass, and a path set whose fault is reported once for all levels using it.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <filesystem>
#include <functional>

#include "TrackPainter.h"
#include "levels/LevelFixture.h"

namespace {

using Points = std::vector<engine::Vec2>;

// A 10 x 10 transparent PNG.
std::vector<unsigned char> smallPicture() {
    // Four bytes for each pixel, all zero, which also makes the alpha zero.
    std::vector<unsigned char> pixels(10 * 10 * 4, 0);
    std::vector<unsigned char> png;
    // The writer hands its output to a plain function pointer, so the lambda captures nothing and
    // gets the vector through the context argument. The 40 in the call is the length of a row in
    // bytes, 10 pixels of 4 bytes.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<unsigned char>*>(context);
            auto* bytes = static_cast<unsigned char*>(data);
            // Appends, so the result is right whether the data comes in one piece or several.
            out->insert(out->end(), bytes, bytes + size);
        },
        &png, 10, 10, 4, pixels.data(), 40);
    return png;
}

// A second path below the usual one, entering from the right: 1791 points.
constexpr const char* kLowerRows =
    R"({"start": [615, 700], "heading": 180, "segments": [{"line": 440},
        {"arc": 50, "turn": 180}, {"line": 390}, {"arc": 50, "turn": -180}, {"line": 390},
        {"arc": 50, "turn": 180}, {"line": 100}]})";
// A path straight down through the four rows of the usual one at x 400, then along the
// bottom: 1589 points.
constexpr const char* kThroughRows =
    R"({"start": [400, 1140], "heading": 270, "segments": [{"line": 540},
        {"arc": 50, "turn": -90}, {"line": 195}, {"arc": 50, "turn": 180}, {"line": 390},
        {"arc": 50, "turn": 90}, {"line": 150}]})";
// Where the vertical leg of kThroughRows, x 400 from y 1140 down to 600, meets the rows at 1110,
// 1010, 910 and 810.
constexpr const char* kRowCrossings = "[[400, 1110], [400, 1010], [400, 910], [400, 810]]";

// A straight path down from (x, 1100) for `length`.
std::string column(int x, int length) {
    // A straight line of n units has n + 1 points, as both ends count: length 1000 gives 1001
    // points.
    return R"({"start": [)" + std::to_string(x) +
           R"(, 1100], "heading": 270, "segments": [{"line": )" + std::to_string(length) + "}]}";
}

// One way to break a level, and the fault it must lead to.
struct BrokenCase {
    const char* name;
    // Writes the whole level, fault included, into the fixture's files.
    std::function<void(LevelFixture&)> write;
    // Part of the expected message, not all of it. Text that starts with "level 2" also makes the
    // test check two levels.
    const char* fault;
};

// Puts the given path set under an ordinary level, so the fault lies in the set alone.
void onPathSet(LevelFixture& f, const std::string& source) {
    f.writeSet(1, source);
    f.writeLevel(1, LevelFixture::level());
}

// Puts changed task fields on an ordinary path set. Each change pairs a field name with its new
// value as JSON text, so a list is written as "[2, 0]".
void withTask(LevelFixture& f, const std::vector<std::pair<std::string, std::string>>& changes) {
    f.writeSet(1, LevelFixture::pathSet());
    f.writeLevel(1, LevelFixture::level(1, LevelFixture::task(changes)));
}

// Each entry should differ from a good level in the one rule it names. Some break a second rule as
// well; that does no harm, since the test only searches for the entry's own fault.
const BrokenCase kBrokenCases[] = {
    // The waves.
    {"VelocityZero",
     [](LevelFixture& f) {
         withTask(f, {{"velocity", "0"}});
     },
     "level 1: task 1: \"velocity\" is 0"},
    {"VelocityAsFastAsTheEntry",
     [](LevelFixture& f) {
         withTask(f, {{"velocity", "13"}});
     },
     "\"velocity\" is 13"},
    {"NoBallsAtAll",
     [](LevelFixture& f) {
         withTask(f, {{"targetNumber", "0"}});
     },
     "the waves let 0 balls in"},
    {"NoPowerUps",
     [](LevelFixture& f) {
         withTask(f, {{"propType", "[]"}});
     },
     "\"propType\" is empty"},
    {"NoRunLengths",
     [](LevelFixture& f) {
         withTask(f, {{"sameBallNumber", "[]"}});
     },
     "\"sameBallNumber\" is empty"},
    {"RunOfNoBalls",
     [](LevelFixture& f) {
         // Entries are numbered from 0 in the message, so the bad second value is entry 1.
         withTask(f, {{"sameBallNumber", "[2, 0]"}});
     },
     "\"sameBallNumber\" entry 1 is 0, below 1"},
    {"OneColour",
     [](LevelFixture& f) {
         withTask(f, {{"ballTypeNumber", "1"}});
     },
     "\"ballTypeNumber\" is 1, below 2"},
    {"NoActivePath",
     [](LevelFixture& f) {
         withTask(f, {{"activePathNumber", "0"}});
     },
     "\"activePathNumber\" is 0, below 1"},
    {"MoreActivePathsThanTheSetHas",
     [](LevelFixture& f) {
         // The ordinary path set has one path, so asking for two is one too many.
         withTask(f, {{"activePathNumber", "2"}});
     },
     "\"activePathNumber\" is 2, more than the 1 paths"},
    {"SameAsTheLevelBefore",
     [](LevelFixture& f) {
         // Level 1 is good and level 2 repeats it, so the fault belongs to level 2.
         f.writeGoodLevel();
         f.writeLevel(2, LevelFixture::level());
     },
     "level 2: plays the same as the level before it"},
    {"LevelFileMissing",
     [](LevelFixture& f) {
         f.writeGoodLevel();
         // Removes the file after writing a good level, so that nothing but the missing file is
         // wrong.
         std::filesystem::remove(f.assets.file("res/level_data_encode/1.a"));
     },
     "level 1: level_data_encode/1.a: missing"},
    // The path set's data.
    {"FivePaths",
     [](LevelFixture& f) {
         // The good level comes first and one of its files is then overwritten; in the other order
         // the good data would replace the broken data.
         f.writeGoodLevel();
         f.writeEncoded("path_data_encode/1/c",
                        R"({"pathNumber": 5, "bottomPosition": [{"x": 360, "y": 270}]})");
     },
     "\"pathNumber\" is 5, above 4"},
    {"NoEmplacement",
     [](LevelFixture& f) { onPathSet(f, LevelFixture::pathSet(LevelFixture::kRows, "[]")); },
     "\"bottomPosition\" is not a list of positions"},
    {"CrossingsNotAList",
     [](LevelFixture& f) {
         f.writeGoodLevel();
         f.writeEncoded("path_data_encode/1/c",
                        R"({"pathNumber": 1, "bottomPosition": [{"x": 360, "y": 270}],
                            "crossings": 5})");
     },
     "\"crossings\" is not a list of positions"},
    {"PointsNotOneUnitApart",
     [](LevelFixture& f) {
         f.writeGoodLevel();
         // The path runs from x 105 to 300 in steps of one, which are points 0 to 195. Point 196
         // then lies at 305, five units on instead of one.
         f.writeEncoded("path_data_encode/1/p_1", "105\t1110\r\nx300\r\n305\t1110\r\nx600");
     },
     "path 1 point 196 (305.0, 1110.0) is 5.00 from the point before"},
    // The geometry.
    {"TooShort", [](LevelFixture& f) { onPathSet(f, LevelFixture::pathSet(column(300, 1000))); },
     "path 1 has 1001 points; it needs 1560"},
    {"UnderTheTopBar",
     [](LevelFixture& f) {
         std::string high = LevelFixture::kRows;
         // Raises the start from y 1110 to 1150. The segments are relative to the start, so the
         // whole path moves up by 40. If kRows lost this number, replace() would throw
         // std::out_of_range.
         high.replace(high.find("1110"), 4, "1150");
         onPathSet(f, LevelFixture::pathSet(high));
     },
     "the track runs under the top bar on a 591-wide screen"},
    {"OffTheNarrowScreen",
     [](LevelFixture& f) { onPathSet(f, LevelFixture::pathSet(column(90, 700))); },
     "path 1 point 0 (90.0, 1100.0): the track is not inside the 591-wide screen"},
    {"UnderTheCoinCounter",
     [](LevelFixture& f) { onPathSet(f, LevelFixture::pathSet(column(150, 880))); },
     "the track runs under the coin counter on a"},
    {"UnderTheBombPanel",
     [](LevelFixture& f) { onPathSet(f, LevelFixture::pathSet(column(580, 850))); },
     "the track runs under the bomb panel on a"},
    {"UnderTheBanner",
     [](LevelFixture& f) { onPathSet(f, LevelFixture::pathSet(column(250, 960))); },
     "the track runs under the banner on a"},
    {"UnderTheCannon",
     [](LevelFixture& f) { onPathSet(f, LevelFixture::pathSet(column(360, 720))); },
     "the track runs under the cannon on emplacement 1 (360.0, 270.0)"},
    {"CannonUnderTheBombPanel",
     [](LevelFixture& f) {
         // The first emplacement is the usual one; the message counts from 1 and has to name the
         // second.
         onPathSet(f, LevelFixture::pathSet(LevelFixture::kRows, "[[360, 270], [560, 250]]"));
     },
     "emplacement 2 (560.0, 250.0): the cannon is under the bomb panel"},
    {"CannonOffTheNarrowScreen",
     [](LevelFixture& f) {
         onPathSet(f, LevelFixture::pathSet(LevelFixture::kRows, "[[120, 600]]"));
     },
     "emplacement 1 (120.0, 600.0): the cannon is not inside the 591-wide screen"},
    {"EmplacementsOverlap",
     [](LevelFixture& f) {
         // The two centres are 60 apart in x and in y, about 85 units in a straight line.
         onPathSet(f, LevelFixture::pathSet(LevelFixture::kRows, "[[360, 270], [420, 330]]"));
     },
     "emplacement 1 (360.0, 270.0) overlaps emplacement 2"},
    {"PathsTooClose",
     [](LevelFixture& f) {
         std::string lower = LevelFixture::kRows;
         // The second path is a copy shifted down by 40 units, so the two run side by side without
         // crossing.
         lower.replace(lower.find("1110"), 4, "1070");
         onPathSet(f, LevelFixture::pathSet(std::string(LevelFixture::kRows) + "," + lower));
     },
     "paths 1 and 2 come too close"},
    {"CrossingNotDeclared",
     [](LevelFixture& f) {
         // The same pair of paths passes in PathsMayMeetOnlyWhereACrossingIsDeclared, where the
         // crossings are listed.
         onPathSet(f, LevelFixture::pathSet(std::string(LevelFixture::kRows) + "," + kThroughRows));
     },
     "paths 1 and 2 come too close"},
    {"CrossingWhereNothingCrosses",
     [](LevelFixture& f) {
         // The set has a single path, so no two tracks can cross at the declared spot.
         onPathSet(
             f, LevelFixture::pathSet(LevelFixture::kRows, LevelFixture::kCannon, "[[360, 500]]"));
     },
     "crossing 1 (360.0, 500.0) is not where two tracks cross"},
    {"RunsIntoItself",
     [](LevelFixture& f) {
         // Both first arcs turn the same way. The path runs to 545,1110, comes back on y 1010 to
         // 155 and turns up to 155,1110, from where the third line follows the first row again.
         onPathSet(f, LevelFixture::pathSet(
                          R"({"start": [105, 1110], "heading": 0, "segments": [{"line": 440},
                              {"arc": 50, "turn": -180}, {"line": 390}, {"arc": 50, "turn": -180},
                              {"line": 390}, {"arc": 50, "turn": 180}, {"line": 300}]})"));
     },
     "path 1 runs into itself"},
    {"SharpBend",
     [](LevelFixture& f) {
         std::string sharp = LevelFixture::kRows;
         // Replaces a straight piece with an arc of radius 22, where the other paths in these
         // tests use 50. The 13 is the length of the text that is replaced.
         sharp.replace(sharp.find("{\"line\": 200}"), 13,
                       "{\"arc\": 22, \"turn\": 90}, {\"line\": 100}");
         onPathSet(f, LevelFixture::pathSet(sharp));
     },
     "path 1 bends too sharply at point"},
    // The picture.
    {"PictureMissing",
     [](LevelFixture& f) {
         f.writeGoodLevel();
         std::filesystem::remove(f.assets.file("res/path_png/a_1_0.png"));
     },
     "path_png/a_1_0.png is missing"},
    {"PictureOfTheWrongSize",
     [](LevelFixture& f) {
         f.writeGoodLevel();
         f.writeBytes("path_png/a_1_0.png", smallPicture());
     },
     "path_png/a_1_0.png is 10 x 10, not 720 x 1280"},
    {"PictureWithoutTheTrack",
     [](LevelFixture& f) {
         f.writeGoodLevel();
         // Painted with no tracks at all, so the size is accepted and the missing track is what is
         // found.
         f.writeBytes("path_png/a_1_0.png", levels::TrackPainter::png({}));
     },
     "path_png/a_1_0.png does not show path 1 at point 0"},
    {"PictureOverTheCannon",
     [](LevelFixture& f) {
         f.writeGoodLevel();
         // A track along y 270 from x 200 to 520, straight across the cannon at 360,270.
         Points across{{200, 270}, {520, 270}};
         f.writeBytes("path_png/a_1_0.png", levels::TrackPainter::png({across}));
     },
     "path_png/a_1_0.png covers emplacement 1"},
};

// Joins the level fixture with one entry of the table.
class BrokenLevelTest : public LevelFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenLevelTest, IsTurnedDownWithItsFault) {
    const BrokenCase& broken = GetParam();
    broken.write(*this);
    // The case about repeated levels is the only one that writes a second level, so only there is
    // a second one checked.
    int count = std::string(broken.fault).starts_with("level 2") ? 2 : 1;
    std::vector<std::string> faults = check(count);
    bool found = false;
    // Searches all faults, since one mistake may break several rules and the order of the reports
    // is not part of this test.
    for (const std::string& fault : faults)
        found = found || fault.find(broken.fault) != std::string::npos;
    EXPECT_TRUE(found) << "expected \"" << broken.fault << "\" among:" << faultList(faults);
}

INSTANTIATE_TEST_SUITE_P(EachRule, BrokenLevelTest, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                             // GoogleTest takes this as the end of the test name, so the names in
                             // the table must be unique and without spaces or punctuation.
                             return std::string(info.param.name);
                         });

// Gives the tests outside the table their own suite name; it adds nothing to the fixture.
class LevelCheckTest : public LevelFixture {};

TEST_F(LevelCheckTest, AGoodLevelPasses) {
    writeGoodLevel();
    // The second check() runs only on failure, because the message after << is not evaluated when
    // the expectation holds.
    EXPECT_TRUE(check().empty()) << faultList(check());
}

TEST_F(LevelCheckTest, PathsMayMeetOnlyWhereACrossingIsDeclared) {
    writeSet(1, pathSet(std::string(kRows) + "," + kThroughRows, kCannon, kRowCrossings));
    writeLevel(1, level());
    EXPECT_TRUE(check().empty()) << faultList(check());
}

TEST_F(LevelCheckTest, SeveralPathsAndLevelsOnOneSetPass) {
    writeSet(1, pathSet(std::string(kRows) + "," + kLowerRows));
    writeLevel(1, level(1, task({{"activePathNumber", "2"}})));
    // Two tasks in one level, one with a single active path and one left as it is. Level 1 has one
    // task with both paths active, so the two levels do not count as the same.
    writeLevel(2, level(1, task({{"activePathNumber", "1"}}) + "," + task()));
    std::vector<std::string> faults = check(2);
    EXPECT_TRUE(faults.empty()) << faultList(faults);
}

TEST_F(LevelCheckTest, AFaultyPathSetIsReportedOnceWithTheLevelsThatUseIt) {
    writeSet(1, pathSet(column(300, 500)));
    writeLevel(1, level());
    // The target numbers differ so that no level repeats the one before it; that would add a fault
    // of its own and break the count of one.
    writeLevel(2, level(1, task({{"targetNumber", "40"}})));
    writeLevel(3, level(1, task({{"targetNumber", "50"}})));
    std::vector<std::string> faults = check(3);
    ASSERT_EQ(faults.size(), 1u) << faultList(faults);
    // rfind() with position 0 can match only at the very start, so this tests for a prefix and the
    // rest of the message may vary.
    EXPECT_EQ(faults[0].rfind("path set 1 (levels 1, 2, 3): path 1 has 501 points", 0), 0u)
        << faults[0];
}

}  // namespace
