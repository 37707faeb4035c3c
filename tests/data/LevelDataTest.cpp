/*
 * Writes small encoded level files into a temporary asset folder and checks what DataManager makes
 * of them. A level file names a path set and lists tasks, the path set file gives the number of
 * paths and the base positions, and each path has its own point file. Tests start from one good
 * level, change a part of it, load, and read the result back through DataManager's static getters.
 * Since DataManager and FileUtils keep their state between tests, the fixture resets both around
 * each one. A table of broken levels checks that each is refused with a fault naming the file and
 * the problem, and leaves nothing loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "data/DataManager.h"
#include "data/PointPrinting.h"
#include "data/StringUtil.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using engine::Vec2;
using Points = std::vector<Vec2>;

// A task's members as JSON, each change replacing a member (or removing it when empty).
std::string taskJson(const std::map<std::string, std::string>& changes = {}) {
    // These defaults form a valid task, so a test states only what it changes. Values go into the
    // text as they are: a list is written "[0,1]", and a value meant to be JSON text must bring
    // its own quotes, as in "\"4\"".
    std::map<std::string, std::string> members{
        {"targetNumber", "30"},  {"velocity", "2"},     {"activePathNumber", "2"},
        {"ballTypeNumber", "4"}, {"propType", "[0,1]"}, {"sameBallNumber", "[2,3]"}};
    for (const auto& [name, value] : changes) {
        if (value.empty()) {
            members.erase(name);
        } else {
            members[name] = value;
        }
    }
    std::string json = "{";
    for (const auto& [name, value] : members) {
        // The text starts as "{", one character long, so only the first member finds size 1 and
        // goes without a comma.
        json += (json.size() > 1 ? ",\"" : "\"") + name + "\":" + value;
    }
    return json + "}";
}

// tasks is the inside of the array, already joined with commas; an empty string gives an empty
// list. path is raw JSON too, so a test can pass a quoted number to get the wrong type.
std::string levelJson(const std::string& tasks, const std::string& path = "3") {
    return "{\"path\":" + path + ",\"task\":[" + tasks + "]}";
}

std::string pathSetJson(const std::string& pathNumber = "2",
                        const std::string& bases = R"([{"x":360,"y":150},{"x":120.5,"y":150}])") {
    return "{\"pathNumber\":" + pathNumber + ",\"bottomPosition\":" + bases + "}";
}

// A line with a tab gives a point, and a line with x or y runs to that coordinate in steps of one.
// From (100,200), x103 adds x = 101, 102 and 103; y201.5 then adds y = 201 and 202, as the run
// ends only once the target is reached or passed.
const char* kFirstPoints = "100\t200\r\nx103\r\ny201.5\r\n104\t203\r\n";
const Points kFirstPath{{100, 200}, {101, 200}, {102, 200}, {103, 200},
                        {103, 201}, {103, 202}, {104, 203}};
// Has no line break at the end, so the last run must be read without one.
const char* kSecondPoints = "0\t0\r\ny5";
const Points kSecondPath{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}};

class LevelDataTest : public ::testing::Test {
  public:
    engine::FileUtils& files = engine::FileUtils::getInstance();
    TempFolder assets;

    void SetUp() override {
        // The loaded level and the current level number are static and would otherwise carry over
        // from the test before.
        DataManager::resetForTests();
        files.setDefaultResourceRootPath(assets.path());
        files.addSearchPath("res");
    }
    void TearDown() override {
        DataManager::resetForTests();
        // No frames are stepped here, so nothing else drains the pool of the tasks that the tests
        // created.
        engine::AutoreleasePool::getInstance().clear();
        files.setWritablePath("");
        files.setDefaultResourceRootPath("");
    }

    // The writers are public so that the table of broken levels can use them.
    void writeEncoded(const std::string& name, const std::string& text) {
        // The loader expects encoded text. Writing plain JSON, as one of the broken levels does,
        // makes the file unusable.
        assets.write("res/" + name, StringUtil::encodeData(text));
    }
    // Takes the number in the file name, which is one higher than the level number: level 0 is
    // read from 1.a.
    void writeLevel(int fileNumber, const std::string& json) {
        writeEncoded("level_data_encode/" + std::to_string(fileNumber) + ".a", json);
    }
    void writePathSet(const std::string& json) { writeEncoded("path_data_encode/3/c", json); }
    void writePoints(int path, const std::string& text) {
        writeEncoded("path_data_encode/3/p_" + std::to_string(path), text);
    }
    void remove(const std::string& name) { std::filesystem::remove(assets.file("res/" + name)); }
    // Level file 1 on path set 3 with two paths.
    void writeGoodLevel(int fileNumber = 1) {
        writeLevel(fileNumber, levelJson(taskJson()));
        writePathSet(pathSetJson());
        writePoints(1, kFirstPoints);
        writePoints(2, kSecondPoints);
    }

  protected:
    static void expectNothingLoaded() {
        // -1 stands for no level, because 0 is the first valid level number. A refused load must
        // also clear the paths, bases and tasks, so that no part of an earlier level remains
        // visible.
        EXPECT_EQ(DataManager::hasLoadedLevelData, -1);
        EXPECT_EQ(DataManager::getCurrentPathNum(), 0);
        EXPECT_EQ(DataManager::getCurrentPathName(), 0);
        EXPECT_TRUE(DataManager::getCurrentBottomPosition().empty());
        EXPECT_TRUE(DataManager::getCurrentPathByIndex(0).empty());
        engine::RefVector<MyTaskData> tasks;
        DataManager::fillCurrentAllTask(tasks);
        EXPECT_TRUE(tasks.empty());
    }
};

TEST_F(LevelDataTest, LoadsTheLevelItsPathSetAndEveryPath) {
    writeGoodLevel();
    DataManager::LevelLoadResult result = DataManager::loadCurrentLevelData();

    ASSERT_TRUE(result) << result.fault;
    EXPECT_EQ(result.fault, "");
    EXPECT_EQ(DataManager::hasLoadedLevelData, 0);
    EXPECT_EQ(DataManager::getCurrentPathName(), 3);
    EXPECT_EQ(DataManager::getCurrentPathNum(), 2);
    EXPECT_EQ(DataManager::getCurrentPathByIndex(0), kFirstPath);
    EXPECT_EQ(DataManager::getCurrentPathByIndex(1), kSecondPath);
    // Indexes count from 0 while the files count from 1, so index 0 is p_1. An index outside the
    // loaded paths, on either side, answers with an empty path.
    EXPECT_TRUE(DataManager::getCurrentPathByIndex(2).empty());
    EXPECT_TRUE(DataManager::getCurrentPathByIndex(-1).empty());
    EXPECT_EQ(DataManager::getCurrentBottomPosition(), (Points{{360, 150}, {120.5f, 150}}));
}

TEST_F(LevelDataTest, LevelNumbersCountFromZeroAndFilesFromOne) {
    // Only 5.a exists, so the initial level 0 looks for 1.a and fails, while level 4 finds its
    // file.
    writeGoodLevel(5);
    DataManager::LevelLoadResult first = DataManager::loadCurrentLevelData();
    EXPECT_FALSE(first);
    EXPECT_NE(first.fault.find("level_data_encode/1.a"), std::string::npos) << first.fault;

    DataManager::currentLevel = 4;
    EXPECT_TRUE(DataManager::loadCurrentLevelData());
    EXPECT_EQ(DataManager::hasLoadedLevelData, 4);
}

TEST_F(LevelDataTest, TheSameLevelAgainReadsNoFile) {
    writeGoodLevel();
    ASSERT_TRUE(DataManager::loadCurrentLevelData());
    // With the files gone, the second load can succeed only from what is already in memory.
    std::filesystem::remove_all(assets.file("res"));

    EXPECT_TRUE(DataManager::loadCurrentLevelData());
    EXPECT_EQ(DataManager::getCurrentPathByIndex(1), kSecondPath);

    // Another level replaces what was loaded, even when it cannot be played.
    DataManager::currentLevel = 1;
    // Level 1 needs 2.a, which was never written. The failed load must not fall back to level 0's
    // data.
    EXPECT_FALSE(DataManager::loadCurrentLevelData());
    expectNothingLoaded();
}

// A failure must not be remembered: the same level number is tried again in full, and the point
// file that was missing a moment ago is found.
TEST_F(LevelDataTest, AFixedLevelLoadsOnTheNextTry) {
    writeGoodLevel();
    remove("path_data_encode/3/p_2");
    EXPECT_FALSE(DataManager::loadCurrentLevelData());
    writePoints(2, kSecondPoints);
    EXPECT_TRUE(DataManager::loadCurrentLevelData());
    EXPECT_EQ(DataManager::getCurrentPathNum(), 2);
}

TEST_F(LevelDataTest, TasksEndUpInReverseFileOrderAfterWhatTheListHeld) {
    writeGoodLevel();
    writeLevel(1, levelJson(taskJson({{"targetNumber", "10"}, {"velocity", "1"}}) + "," +
                            taskJson({{"targetNumber", "20"}, {"activePathNumber", "1"}}) + "," +
                            taskJson({{"targetNumber", "30"},
                                      {"ballTypeNumber", "6"},
                                      {"propType", "[1,1,4]"},
                                      {"sameBallNumber", "[5]"}})));
    ASSERT_TRUE(DataManager::loadCurrentLevelData());

    // The list starts with one task to show where the loaded ones go. They end up in front of it,
    // as if each were inserted at index 0: 10 gives [10, 99], 20 gives [20, 10, 99] and 30 gives
    // [30, 20, 10, 99]. Taking tasks from the back therefore yields 99 first and then the file's
    // order.
    engine::RefVector<MyTaskData> tasks{MyTaskData::create(99, 1, 1, 2, {0}, {1})};
    DataManager::fillCurrentAllTask(tasks);

    ASSERT_EQ(tasks.size(), 4u);
    EXPECT_EQ(tasks[0]->getTargetNumber(), 30);
    EXPECT_EQ(tasks[1]->getTargetNumber(), 20);
    EXPECT_EQ(tasks[2]->getTargetNumber(), 10);
    EXPECT_EQ(tasks[3]->getTargetNumber(), 99);
    EXPECT_EQ(tasks[2]->getVelocity(), 1);
    EXPECT_EQ(tasks[1]->getActivePathNumber(), 1);
    EXPECT_EQ(tasks[0]->getVelocity(), 2);
    EXPECT_EQ(tasks[0]->getActivePathNumber(), 2);
    EXPECT_EQ(tasks[0]->getBallTypeNumber(), 6);
    EXPECT_EQ(tasks[0]->getPropTypes(), (std::vector<int>{1, 1, 4}));
    EXPECT_EQ(tasks[0]->getSameBallNumbers(), (std::vector<int>{5}));
    EXPECT_EQ(tasks[1]->getPropTypes(), (std::vector<int>{0, 1}));
}

TEST_F(LevelDataTest, ExtraMembersAndValuesAtTheLimitsAreAccepted) {
    writeGoodLevel();
    // Velocity is accepted from 0 to 1000 here, and the ball counts add up to exactly 100000,
    // which is still allowed. Unknown members are ignored in both files. One base for two paths is
    // also fine, so the two counts need not match.
    writeLevel(
        1, "{\"path\":3,\"note\":\"x\",\"task\":[" +
               taskJson({{"velocity", "1000"}, {"targetNumber", "100000"}, {"extra", "[]"}}) + "," +
               taskJson({{"velocity", "0"}, {"targetNumber", "0"}}) + "]}");
    writePathSet(R"({"pathNumber":2,"more":{},"bottomPosition":[{"x":1,"y":2,"z":3}]})");
    DataManager::LevelLoadResult result = DataManager::loadCurrentLevelData();
    ASSERT_TRUE(result) << result.fault;
    engine::RefVector<MyTaskData> tasks;
    DataManager::fillCurrentAllTask(tasks);
    ASSERT_EQ(tasks.size(), 2u);
    // Filling reverses the file order, so the first task in the file is at index 1.
    EXPECT_EQ(tasks[1]->getVelocity(), 1000);
    EXPECT_EQ(tasks[1]->getTargetNumber(), 100000);
    EXPECT_EQ(tasks[0]->getVelocity(), 0) << "a chain may stand still";
    EXPECT_EQ(DataManager::getCurrentBottomPosition(), (Points{{1, 2}}));
}

TEST_F(LevelDataTest, TheWritableFolderIsSearchedBeforeTheAssets) {
    writeGoodLevel();
    TempFolder saves;
    // Only the level file is placed here, and without the "res" folder in its name. The path set
    // and point files still come from the assets, which shows that the search is made for each
    // file separately.
    saves.write("level_data_encode/1.a",
                StringUtil::encodeData(levelJson(taskJson({{"targetNumber", "77"}}))));
    files.setWritablePath(saves.path());
    DataManager::loadConfig();

    ASSERT_TRUE(DataManager::loadCurrentLevelData());
    engine::RefVector<MyTaskData> tasks;
    DataManager::fillCurrentAllTask(tasks);
    ASSERT_EQ(tasks.size(), 1u);
    // The assets hold the same level with 30, so 77 proves which copy was read.
    EXPECT_EQ(tasks[0]->getTargetNumber(), 77);
    EXPECT_EQ(DataManager::getCurrentPathByIndex(0), kFirstPath);
}

using Breaker = std::function<void(LevelDataTest&)>;

Breaker levelFile(const std::string& json) {
    // The text is captured by copy because the breaker runs long after the argument has gone.
    return [json](LevelDataTest& t) { t.writeLevel(1, json); };
}
Breaker task(const std::map<std::string, std::string>& changes) {
    return levelFile(levelJson(taskJson(changes)));
}
Breaker pathSetFile(const std::string& json) {
    return [json](LevelDataTest& t) { t.writePathSet(json); };
}
Breaker pointFile(int path, const std::string& text) {
    return [path, text](LevelDataTest& t) { t.writePoints(path, text); };
}
Breaker missing(const std::string& name) {
    return [name](LevelDataTest& t) { t.remove(name); };
}

// One way to spoil the good level. file and fault are pieces of text that must both occur in the
// reported fault; an empty fault matches any message, so such a case checks the file name only.
struct BrokenLevel {
    const char* what;
    Breaker breakIt;
    const char* file;
    const char* fault;
};

const char* kLevelFile = "level_data_encode/1.a";
const char* kPathSetFile = "path_data_encode/3/c";

std::vector<BrokenLevel> brokenLevels() {
    // Each case spoils one thing, so the fault can be traced to it. Some rules span more than one
    // value: two tasks of 60000 balls are each within the limit but make 120000 together, and
    // three active paths are too many only because the path set has two. That last fault is still
    // reported against the level file, which holds the wrong number.
    std::vector<BrokenLevel> cases{
        {"no level file", missing(kLevelFile), kLevelFile, "missing"},
        {"level file not encoded",
         [](LevelDataTest& t) {
             // Bypasses writeEncoded on purpose: the JSON itself is valid and only the encoding is
             // absent.
             t.assets.write(std::string("res/") + kLevelFile, levelJson(taskJson()));
         },
         kLevelFile, ""},
        {"level file not JSON", levelFile("{\"path\":3,"), kLevelFile, "not valid JSON"},
        {"level is a list", levelFile("[1,2]"), kLevelFile, "not a JSON object"},
        {"no path", levelFile("{\"task\":[" + taskJson() + "]}"), kLevelFile,
         "\"path\" is missing"},
        {"path is text", levelFile(levelJson(taskJson(), "\"3\"")), kLevelFile,
         "\"path\" is not an integer"},
        {"no tasks", levelFile("{\"path\":3}"), kLevelFile, "\"task\""},
        {"empty task list", levelFile(levelJson("")), kLevelFile, "\"task\""},
        {"task list is an object", levelFile("{\"path\":3,\"task\":{}}"), kLevelFile, "\"task\""},
        {"task is a number", levelFile(levelJson("1")), kLevelFile, "task 0: is not an object"},
        {"second task broken",
         levelFile(levelJson(taskJson() + "," + taskJson({{"propType", "[]"}}))), kLevelFile,
         "task 1: \"propType\" is empty"},
        {"velocity not whole", task({{"velocity", "1.5"}}), kLevelFile,
         "\"velocity\" is not an integer"},
        {"backwards chain", task({{"velocity", "-3"}}), kLevelFile, "\"velocity\" is -3"},
        {"chain faster than any path", task({{"velocity", "2147483647"}}), kLevelFile,
         "\"velocity\" is 2147483647"},
        {"task taking balls away", task({{"targetNumber", "-5"}}), kLevelFile,
         "\"targetNumber\" is -5"},
        {"task of too many balls", task({{"targetNumber", "2147483647"}}), kLevelFile,
         "\"targetNumber\" is 2147483647"},
        {"tasks of too many balls together",
         levelFile(levelJson(taskJson({{"targetNumber", "60000"}}) + "," +
                             taskJson({{"targetNumber", "60000"}}))),
         kLevelFile, "120000 balls"},
        {"colours as text", task({{"ballTypeNumber", "\"4\""}}), kLevelFile,
         "\"ballTypeNumber\" is not an integer"},
        {"one colour", task({{"ballTypeNumber", "1"}}), kLevelFile, "\"ballTypeNumber\" is 1"},
        {"seven colours", task({{"ballTypeNumber", "7"}}), kLevelFile, "\"ballTypeNumber\" is 7"},
        {"no active path", task({{"activePathNumber", "0"}}), kLevelFile,
         "\"activePathNumber\" is 0"},
        {"more active paths than paths", task({{"activePathNumber", "3"}}), kLevelFile,
         "more than the 2 paths"},
        {"no power-ups", task({{"propType", "[]"}}), kLevelFile, "\"propType\" is empty"},
        {"power-ups not a list", task({{"propType", "3"}}), kLevelFile,
         "\"propType\" is not an array"},
        {"power-up 7", task({{"propType", "[0,7]"}}), kLevelFile, "\"propType\" entry 1 is 7"},
        {"power-up -1", task({{"propType", "[-1]"}}), kLevelFile, "\"propType\" entry 0 is -1"},
        {"power-up as text", task({{"propType", "[\"1\"]"}}), kLevelFile,
         "\"propType\" entry 0 is not an integer"},
        {"no run lengths", task({{"sameBallNumber", "[]"}}), kLevelFile,
         "\"sameBallNumber\" is empty"},
        {"run length 0", task({{"sameBallNumber", "[2,0]"}}), kLevelFile,
         "\"sameBallNumber\" entry 1 is 0"},
        {"no path set", missing(kPathSetFile), kPathSetFile, "missing"},
        {"path set not JSON", pathSetFile("{\"pathNumber\""), kPathSetFile, "not valid JSON"},
        {"no paths", pathSetFile(pathSetJson("0")), kPathSetFile, "\"pathNumber\" is 0"},
        {"five paths", pathSetFile(pathSetJson("5")), kPathSetFile, "\"pathNumber\" is 5"},
        {"path count as text", pathSetFile(pathSetJson("\"2\"")), kPathSetFile,
         "\"pathNumber\" is not an integer"},
        {"no bases", pathSetFile("{\"pathNumber\":2}"), kPathSetFile, "\"bottomPosition\""},
        {"empty bases", pathSetFile(pathSetJson("2", "[]")), kPathSetFile, "\"bottomPosition\""},
        {"base without y", pathSetFile(pathSetJson("2", "[{\"x\":1}]")), kPathSetFile,
         "\"bottomPosition\" entry 0"},
        {"base x as text",
         pathSetFile(pathSetJson("2", "[{\"x\":1,\"y\":2},{\"x\":\"1\",\"y\":2}]")), kPathSetFile,
         "\"bottomPosition\" entry 1"},
        {"base far away", pathSetFile(pathSetJson("2", "[{\"x\":1e300,\"y\":2}]")), kPathSetFile,
         "\"bottomPosition\" entry 0"},
        {"no second point file", missing("path_data_encode/3/p_2"), "path_data_encode/3/p_2",
         "missing"},
        {"point file starts with a run", pointFile(1, "x5\r\n1\t2\r\n3\t4\r\n5\t6"),
         "path_data_encode/3/p_1", "first line"},
        {"point file of two points", pointFile(2, "1\t2\r\n3\t4"), "path_data_encode/3/p_2",
         "fewer than 3 points"},
    };
    for (const char* member : {"targetNumber", "velocity", "activePathNumber", "ballTypeNumber",
                               "propType", "sameBallNumber"}) {
        // An empty value makes taskJson leave the member out, so each of the six is shown to be
        // required. The member's name doubles as the case's label; it points to a string literal
        // and stays valid after the loop.
        cases.push_back({member, task({{member, ""}}), kLevelFile, "is missing"});
    }
    return cases;
}

TEST_F(LevelDataTest, ALevelWithUnusableDataCannotBePlayed) {
    for (const BrokenLevel& broken : brokenLevels()) {
        SCOPED_TRACE(broken.what);
        // The order matters. Leftovers of the previous case go first, then a complete good level
        // is written, and only then is it broken, so no case inherits another's damage. The reset
        // and the purge follow the file changes, so the load starts from no remembered level and
        // no remembered file lookups.
        std::filesystem::remove_all(assets.file("res"));
        writeGoodLevel();
        broken.breakIt(*this);
        DataManager::resetForTests();
        files.purgeCachedEntries();

        // Created anew for each case, so a message logged for an earlier one cannot satisfy the
        // check below.
        LogCapture log;
        DataManager::LevelLoadResult result = DataManager::loadCurrentLevelData();
        EXPECT_FALSE(result);
        EXPECT_NE(result.fault.find(broken.file), std::string::npos) << result.fault;
        EXPECT_NE(result.fault.find(broken.fault), std::string::npos) << result.fault;
        // The log must carry the complete fault text that the caller gets, at error level.
        EXPECT_TRUE(log.has(engine::LogLevel::Error, {result.fault})) << result.fault;
        expectNothingLoaded();
    }
}

}  // namespace
