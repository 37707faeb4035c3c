/*
 * Runs the level generator on the sample sources and checks its output from three sides: the
 * game's own loader reads it back, two runs agree byte for byte, and damaged sources stop it with
 * a telling message. Output goes to temporary folders, and the damaged sources are copies, so the
 * samples stay as they are. The loader works through shared state (DataManager, FileUtils and the
 * autorelease pool), which the fixture puts back after a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "LevelGenerator.h"
#include "PathSampler.h"
#include "PathSetSource.h"
#include "PointFileWriter.h"
#include "data/DataManager.h"
#include "data/PointPrinting.h"
#include "data/StringUtil.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using levels::LevelGenerator;

const fs::path kSources = fs::path(TAVO_FIXTURES_DIR) / "levels";

// Binary mode keeps line endings and picture bytes as they are, so files can be compared exactly.
// A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file under `root`, by its path relative to it.
std::map<std::string, std::string> tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            // Relative keys let trees under different temporary roots compare equal, and serve as
            // the names when the sources are copied.
            files[fs::relative(entry.path(), root).string()] = readFile(entry.path());
        }
    }
    return files;
}

// Holds the output folder and points the game's loader at it. GoogleTest builds a new fixture for
// each test, so no output carries over from one test to the next.
class LevelGeneratorTest : public ::testing::Test {
  protected:
    void SetUp() override { DataManager::resetForTests(); }
    void TearDown() override {
        // The loaded level and the resource root live outside the fixture and would otherwise
        // reach the next test, with the root still naming this test's folder.
        DataManager::resetForTests();
        engine::AutoreleasePool::getInstance().clear();
        engine::FileUtils::getInstance().setDefaultResourceRootPath("");
    }
    // Counts levels from 0 while the files count from 1: load(1) reads what was written as 2.a. A
    // failed ASSERT here leaves just this helper, so the calling test carries on to its own
    // checks.
    void load(int level) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(out.path());
        files.addSearchPath("res");
        DataManager::currentLevel = level;
        DataManager::LevelLoadResult result = DataManager::loadCurrentLevelData();
        ASSERT_TRUE(result) << result.fault;
    }
    std::string decoded(const std::string& name) {
        return StringUtil::decodeData(out.read("res/" + name));
    }

    TempFolder out;
};

TEST_F(LevelGeneratorTest, WritesLevelsTheGamesLoaderReads) {
    LevelGenerator::Summary summary = LevelGenerator::generate(kSources, out.file("res"));
    EXPECT_EQ(summary.levels, 2);
    EXPECT_EQ(summary.pathSets, 2);
    // Set 4 has two paths and set 9 has one.
    EXPECT_EQ(summary.paths, 3);

    load(0);
    EXPECT_EQ(DataManager::getCurrentPathName(), 4);
    ASSERT_EQ(DataManager::getCurrentPathNum(), 2);
    EXPECT_EQ(DataManager::getCurrentBottomPosition(),
              (std::vector<engine::Vec2>{{360, 270}, {180, 330}}));
    engine::RefVector<MyTaskData> tasks;
    DataManager::fillCurrentAllTask(tasks);
    // Stops the test here on a wrong count, before the at() calls below rely on two tasks.
    ASSERT_EQ(tasks.size(), 2u);
    // The list holds the first task last.
    EXPECT_EQ(tasks.at(1)->getTargetNumber(), 30);
    EXPECT_EQ(tasks.at(0)->getVelocity(), 2);
    EXPECT_EQ(tasks.at(0)->getActivePathNumber(), 2);
    EXPECT_EQ(tasks.at(0)->getPropTypes(), (std::vector<int>{0, 4}));

    levels::PathSetSource source =
        levels::PathSetSource::parse(readFile(kSources / "paths" / "4.json"), 4);
    for (int i = 0; i < 2; ++i) {
        // The expected points are the writer's, not the raw samples, because writing rounds
        // coordinates to two decimals.
        std::vector<engine::Vec2> expected =
            levels::PointFileWriter::write(levels::PathSampler::sample(source.paths[i])).points;
        EXPECT_EQ(DataManager::getCurrentPathByIndex(i), expected) << "path " << i + 1;
    }
    EXPECT_TRUE(out.exists("res/path_png/a_4_0.png"));
    EXPECT_NE(decoded("path_data_encode/4/c").find(R"("crossings":[{"x":400,"y":1110}])"),
              std::string::npos);

    // Loads over the first level with no reset in between, so level 1's data must be fully
    // replaced.
    load(1);
    EXPECT_EQ(DataManager::getCurrentPathName(), 9);
    // Compares the whole text, so member order and the lack of spaces count too.
    EXPECT_EQ(decoded("level_data_encode/2.a"),
              R"({"path":9,"task":[{"targetNumber":25,"velocity":1,"activePathNumber":1,)"
              R"("ballTypeNumber":5,"propType":[1,1,4],"sameBallNumber":[1,2]}]})");
    // A set without crossings has no such member in its file, unlike set 4 above.
    EXPECT_EQ(decoded("path_data_encode/9/c"),
              R"({"pathNumber":1,"bottomPosition":[{"x":360,"y":270}]})");
    EXPECT_TRUE(out.exists("res/path_png/a_9_0.png"));
}

TEST_F(LevelGeneratorTest, TwoRunsWriteTheSameFiles) {
    TempFolder again;
    LevelGenerator::generate(kSources, out.file("res"));
    LevelGenerator::generate(kSources, again.file("res"));
    std::map<std::string, std::string> first = tree(out.path());
    EXPECT_EQ(first.size(), 2u + 3u + 2u + 2u);  // level files, point files, sets, pictures
    // Compared inside EXPECT_TRUE so that a mismatch does not print the contents of every file,
    // pictures included.
    EXPECT_TRUE(first == tree(again.path()));
}

// One way to damage a good copy of the sources, with a part of the message the generator must then
// give.
struct BrokenSource {
    const char* name;
    std::function<void(TempFolder&)> breakIt;
    const char* message;
};

// Changes the first match only, and the spacing must match exactly. If the text is not there,
// replace() throws std::out_of_range, so a case cannot pass on sources it failed to damage.
void replaceIn(TempFolder& folder, const std::string& name, const std::string& from,
               const std::string& to) {
    std::string text = folder.read(name);
    text.replace(text.find(from), from.size(), to);
    folder.write(name, text);
}

const BrokenSource kBrokenSources[] = {
    {"UnknownPathSet",
     [](TempFolder& f) { replaceIn(f, "levels.json", R"("path": 9)", R"("path": 5)"); },
     "level 2 is played on path set 5, which content/levels/paths does not have"},
    {"LevelOutOfPlace",
     [](TempFolder& f) { replaceIn(f, "levels.json", R"("level": 2)", R"("level": 3)"); },
     "levels.json: level 2 must say \"level\": 2"},
    {"TaskWithoutVelocity",
     [](TempFolder& f) {
         // The match runs on to ballTypeNumber 5 to pick out level 2's task, since "velocity": 1
         // alone could match an earlier one. The message counts levels from 1 but tasks from 0.
         replaceIn(f, "levels.json", R"("velocity": 1, "activePathNumber": 1, "ballTypeNumber": 5)",
                   R"("activePathNumber": 1, "ballTypeNumber": 5)");
     },
     "levels.json: level 2: task 0: \"velocity\" is missing"},
    {"SetNamedWithALeadingZero",
     [](TempFolder& f) { fs::rename(f.file("paths/9.json"), f.file("paths/09.json")); },
     "a path set is named <number>.json"},
    {"SetNotJson", [](TempFolder& f) { f.write("paths/9.json", "{"); },
     "path set 9: not valid JSON"},
};

class BrokenSourceTest : public ::testing::TestWithParam<BrokenSource> {};

TEST_P(BrokenSourceTest, StopsTheGeneratorSayingWhy) {
    TempFolder sources, out;
    for (const auto& [name, text] : tree(kSources))
        sources.write(name, text);
    // Runs outside the try block, so an error while damaging the copy is not taken for the
    // generator's own.
    GetParam().breakIt(sources);
    try {
        LevelGenerator::generate(sources.path(), out.file("res"));
        FAIL() << "generated";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Sources, BrokenSourceTest, ::testing::ValuesIn(kBrokenSources),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
