/*
 * Damages a private copy of the example pack in one way at a time and checks that the pack check
 * reports it at the right place and in the right words. The table drives most of this: a test
 * edits one file, runs the check on the source folder and searches the returned report lines.
 * Other tests cover a blank picture and the unchanged pack, which must give no faults. The last
 * one sends a path through a point file, builds the pack and compares the points the game loads
 * with those written.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <algorithm>
#include <vector>

#include "LevelCheck.h"
#include "PackBuilder.h"
#include "PackCheck.h"
#include "PackSource.h"
#include "PathSampler.h"
#include "PointFileWriter.h"
#include "data/DataManager.h"
#include "packs/PackFixture.h"

namespace {

// One fault planted in the example pack: in `file`, `from` replaced by `to` (the whole file
// when `from` is empty), and the fault expected at the start of a report line (file and line)
// together with a part of what it says.
struct FaultCase {
    const char* name;
    const char* file;
    // Must match the example pack's text exactly, spaces and line breaks included; the first match
    // is the one replaced. Changing the example pack can therefore call for a change here.
    const char* from;
    const char* to;
    const char* where;
    const char* says;
};

// The numbers in the messages follow from the planted text. A straight line of 500 gives 501
// points, and 3 x 520 = 1560 are needed, so 1059 are missing. Emplacements at (360, 270) and (300,
// 300) are about 67 apart, under the 160 required. With the cannon moved to (360, 600), the track
// point (230.6, 551.9) is about 138 away, just under 140.
const FaultCase kFaults[] = {
    {"DescriptionNotJson", "pack.json", "", "{\n  \"name\": \"Broken\",\n  \"levels\": [\n}\n",
     "pack.json:4: ", "not valid JSON"},
    {"NameMissing", "pack.json", "", "{\n  \"levels\": [\"levels/1.json\"]\n}\n",
     "pack.json:1: ", "\"name\" must give the pack's name"},
    {"NameOnManyLines", "pack.json", "\"Example pack\"", "\"Example\\npack\"",
     "pack.json:2: ", "on one line"},
    {"NoLevels", "pack.json", "", "{\"name\": \"Empty\",\n  \"levels\": []}\n",
     "pack.json:2: ", "\"levels\" must list the level files"},
    {"LevelOutsideThePack", "pack.json", "\"levels/2.json\"", "\"../2.json\"",
     "pack.json:3: ", "a level is named by its file"},
    {"LevelFileMissing", "pack.json", "\"levels/2.json\"", "\"levels/9.json\"",
     "levels/9.json:1: ", "cannot be read"},
    {"TaskMemberMissing", "levels/2.json", "{\"targetNumber\": 20, \"velocity\": 1, ",
     "{\"targetNumber\": 20, ", "levels/2.json:4: ", "task 2: \"velocity\" is missing"},
    {"PathSetNotInThePack", "levels/1.json", "\"path\": 1", "\"path\": 7",
     "levels/1.json:1: ", "path set 7 is not in the pack: write paths/7.json"},
    {"BadSegment", "paths/1.json",
     "{\"arc\": 57.5, \"turn\": 180},\n      {\"line\": 460},\n      {\"arc\": 57.5, \"turn\": "
     "-180}",
     "{\"arc\": 57.5, \"turn\": 180},\n      {\"line\": 460},\n      {\"arc\": 0, \"turn\": -180}",
     "paths/1.json:9: ", "path 1 segment 4: \"arc\" must be above 0"},
    {"PointFileOutsideThePack", "paths/1.json", "{\"start\": [130, 1050]",
     "{\"points\": \"../../secret\"}, {\"start\": [130, 1050]",
     "paths/1.json:5: ", "must lie in the folder of the path set"},
    {"PointFileNotPoints", "paths/1.json", "{\"start\": [130, 1050]",
     "{\"points\": \"missing.txt\"}, {\"start\": [130, 1050]",
     "paths/1.json:5: ", "cannot read the point file"},
    {"WaveTooFast", "levels/3.json", "{\"targetNumber\": 25, \"velocity\": 1,",
     "{\"targetNumber\": 25, \"velocity\": 20,",
     "levels/3.json:4: ", "level 3: task 2: \"velocity\" is 20; it is 1 to 12"},
    {"MorePathsThanTheSet", "levels/1.json", "\"activePathNumber\": 1", "\"activePathNumber\": 2",
     "levels/1.json:2: ", "level 1: task 1: \"activePathNumber\" is 2, more than the 1 paths"},
    {"SameAsTheLevelBefore", "levels/3.json", "",
     "{\"path\": 1, \"task\": [\n  {\"targetNumber\": 25, \"velocity\": 1, \"activePathNumber\": "
     "1, \"ballTypeNumber\": 3,\n   \"propType\": [0, 4], \"sameBallNumber\": [3, 4, 5]},\n  "
     "{\"targetNumber\": 20, \"velocity\": 1, \"activePathNumber\": 1, \"ballTypeNumber\": 4,\n   "
     "\"propType\": [0, 4], \"sameBallNumber\": [3, 4]}\n]}\n",
     "levels/3.json:1: ", "level 3: plays the same as the level before it"},
    {"TrackUnderTheCannon", "paths/1.json", "[[360, 270], [180, 330]", "[[360, 600], [180, 330]",
     "paths/1.json:5: ",
     "path set 1 (levels 1, 2, 3): path 1 point 599 (230.6, 551.9): the track runs under the "
     "cannon on emplacement 1 (360.0, 600.0); keep the track 140 from it"},
    {"EmplacementsOverlap", "paths/1.json", "[180, 330]", "[300, 300]", "paths/1.json:3: ",
     "emplacement 1 (360.0, 270.0) overlaps emplacement 2 (300.0, 300.0); emplacements keep "
     "160 apart"},
    {"TrackOffTheScreen", "paths/1.json", "{\"line\": 400}\n",
     "{\"line\": 400},\n      {\"arc\": 57.5, \"turn\": 90}\n", "paths/1.json:5: ",
     "the track is not inside the 591-wide screen; keep it within x 105 to 615"},
    {"PathTooShort", "paths/1.json", "",
     "{\"emplacements\": [[360, 270]],\n \"paths\": [\n  {\"start\": [130, 1050], \"heading\": "
     "270, \"segments\": [{\"line\": 500}]}\n]}\n",
     "paths/1.json:3: ",
     "path 1 has 501 points; it needs 1560: 520 to enter, 520 of play and 520 of danger zone; "
     "lengthen it by 1059 points"},
};

class PackFaultTest : public PackFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PackFaultTest, IsReportedAtItsFileAndLine) {
    const FaultCase& c = GetParam();
    std::string text = read(c.file);
    if (*c.from == '\0') {
        text = c.to;
    } else {
        const std::size_t at = text.find(c.from);
        // Without this stop, a text that is no longer in the file would leave nothing to replace,
        // and the failure would not point to the outdated table entry.
        ASSERT_NE(at, std::string::npos) << c.file << " has no \"" << c.from << "\"";
        text.replace(at, std::string(c.from).size(), c.to);
    }
    write(c.file, text);
    const std::vector<std::string> faults = levels::PackCheck::run(source());
    std::string list;
    for (const std::string& fault : faults)
        list += "\n  " + fault;
    // One planted fault may bring others with it, so the expected line may stand anywhere in the
    // list. Place and message must match in the same line.
    const bool found = std::any_of(faults.begin(), faults.end(), [&](const std::string& fault) {
        return fault.rfind(c.where, 0) == 0 && fault.find(c.says) != std::string::npos;
    });
    EXPECT_TRUE(found) << "expected \"" << c.where << "... " << c.says << "\" among:" << list;
}

INSTANTIATE_TEST_SUITE_P(Packs, PackFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture drawn by hand is checked as the painted ones are, and named by its file.
TEST_F(PackFixture, AHandDrawnPictureThatHidesTheTracksIsReportedByItsFile) {
    // Four zero bytes a pixel make the whole field-sized picture transparent, so no track can be
    // seen in it.
    std::vector<unsigned char> clear(720 * 1280 * 4, 0);
    std::filesystem::create_directories(source() + "/pictures");
    ASSERT_TRUE(stbi_write_png((source() + "/pictures/1.png").c_str(), 720, 1280, 4, clear.data(),
                               720 * 4));
    const std::vector<std::string> faults = levels::PackCheck::run(source());
    ASSERT_FALSE(faults.empty());
    // Only the start is compared here, and the fault must be the first in the list. The prefix has
    // no line number, as a picture has no lines.
    EXPECT_EQ(faults[0].rfind("pictures/1.png: path set 1 (levels 1, 2, 3): ", 0), 0u) << faults[0];
    EXPECT_NE(faults[0].find("does not show path 1"), std::string::npos) << faults[0];
}

TEST_F(PackFixture, TheExamplePackPassesEveryRule) {
    const std::vector<std::string> faults = levels::PackCheck::run(source());
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();
}

}  // namespace

namespace {

// A path may be given as a point file, with any line breaks: it is built as the game reads
// it and checked by the same rules.
TEST_F(PackFixture, APathGivenAsAPointFileIsBuiltAsTheGameReadsIt) {
    // The reader reports through this list, so it must be empty before the sets are used.
    std::vector<std::string> faults;
    const levels::PackSource shapes = levels::PackSource::read(source(), faults);
    ASSERT_TRUE(faults.empty());
    // Samples the set's first path into points and writes them in the point file format, keeping
    // both the text and the points it stands for.
    const levels::PointFile file = levels::PointFileWriter::write(
        levels::PathSampler::sample(shapes.sets.at(1).source.paths[0]));
    std::string text = file.text;
    // Turns each CRLF into a bare LF, and an extra line break is added at the end below, so the
    // reader meets line breaks other than the writer's own. The loop ends when no CRLF is left.
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;)
        text.replace(at, 2, "\n");
    write("paths/switchbacks.txt", text + "\n");
    // The new set keeps the three emplacements and names the point file relative to the set's own
    // folder.
    write("paths/1.json",
          "{\"emplacements\": [[360, 270], [180, 330], [540, 340]],\n"
          " \"paths\": [{\"points\": \"switchbacks.txt\"}]}\n");

    faults = levels::PackCheck::run(source());
    EXPECT_TRUE(faults.empty()) << faults.front();
    const levels::PackSource points = levels::PackSource::read(source(), faults);
    ASSERT_TRUE(faults.empty());
    // The order matters: the pack is built first, then its folder becomes the asset root, and only
    // then can level index 0, the pack's first level, be loaded from it.
    levels::PackBuilder::build(points, built());
    levels::LevelCheck::useAssetRoot(built());
    ASSERT_TRUE(levels::LevelCheck::loadLevel(0));
    // Sizes are compared first so that the loop cannot index past the loaded path. The points must
    // then be exactly equal, with no tolerance.
    ASSERT_EQ(DataManager::getCurrentPathByIndex(0).size(), file.points.size());
    for (std::size_t i = 0; i < file.points.size(); ++i)
        ASSERT_EQ(DataManager::getCurrentPathByIndex(0)[i], file.points[i]) << "point " << i;
}

}  // namespace
