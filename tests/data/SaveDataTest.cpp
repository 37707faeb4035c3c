/*
 * Drives DataManager through real files in temporary folders to check when save documents are
 * read, marked as changed, written, set aside and recovered. Documents 0 to 4 each hold the
 * results of 15 levels, and document 5 holds the settings. A typical test places files, calls
 * loadConfig, changes values, calls saveData and restarts to see what a new process would read.
 * DataManager's state is static and the FileUtils object is shared, so the fixture resets both
 * around each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <map>

#include "data/DataManager.h"
#include "data/StringUtil.h"
#include "engine/base/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

const std::string kDefaultSettings =
    R"({"coins":"MA==","current_level":0,"best_level":0,"sound":true,"music":true})";

std::string fileName(int index) {
    return "season" + std::to_string(index) + ".b";
}

// A results document whose entry `entry` is `stars` and `score`, the others zero.
std::string resultsWith(int entry, int stars, int score) {
    std::string json = "[";
    // A results file needs exactly 15 entries, counted from its group's first level: level 17 is
    // entry 17 - 15 = 2 of file 1. A zero entry is 15 characters long, which badSaves relies on
    // when it replaces one.
    for (int i = 0; i < 15; ++i) {
        if (i) json += ",";
        json += i == entry
                    ? "{\"st\":" + std::to_string(stars) + ",\"sc\":" + std::to_string(score) + "}"
                    : "{\"st\":0,\"sc\":0}";
    }
    return json + "]";
}

// Takes the coins as plain text and encodes them here, so a test can also store something that is
// no number, such as "abc".
std::string settingsWith(const std::string& coins, int currentLevel, bool sound = true) {
    return "{\"coins\":\"" + StringUtil::encodeData(coins) +
           "\",\"current_level\":" + std::to_string(currentLevel) +
           ",\"best_level\":0,\"sound\":" + (sound ? "true" : "false") + ",\"music\":true}";
}

bool anyDirty() {
    for (bool dirty : DataManager::dataUpdateFlag) {
        if (dirty) return true;
    }
    return false;
}

// Gives each test its own folders and a DataManager that has not loaded yet. A test calls
// loadConfig or restart itself, after placing the files it wants found.
class SaveDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DataManager::resetForTests();
        files.setDefaultResourceRootPath(assets.path());
        files.setWritablePath(saves.path());
    }
    // Runs before the folder members are destroyed, so the shared FileUtils object no longer
    // refers to them when the next test begins.
    void TearDown() override {
        DataManager::resetForTests();
        files.setWritablePath("");
        files.setDefaultResourceRootPath("");
    }

    std::string saved(int index) const { return saves.read(fileName(index)); }
    void save(int index, const std::string& text) const { saves.write(fileName(index), text); }
    // What a new process sees.
    static void restart() {
        // Changes that were not saved are lost here, while the files and the FileUtils paths stay
        // as they are.
        DataManager::resetForTests();
        DataManager::loadConfig();
    }
    static void expectDefaultSettings() {
        EXPECT_EQ(DataManager::getMyCoins(), 0);
        EXPECT_EQ(DataManager::getCurrentLevel(), 0);
        EXPECT_EQ(DataManager::getBestLevel(), 0);
        EXPECT_TRUE(DataManager::getSound());
        EXPECT_TRUE(DataManager::getMusic());
    }

    engine::FileUtils& files = engine::FileUtils::getInstance();
    TempFolder assets;
    TempFolder saves;
};

// Loading creates no file and marks nothing. Adding coins marks document 5 alone, so only
// "season5.b" appears, with "MTA=" for "10".
TEST_F(SaveDataTest, FirstStartHasDefaultsAndWritesOnlyWhatChanged) {
    DataManager::loadConfig();
    expectDefaultSettings();
    for (int level = 0; level < 75; ++level) {
        EXPECT_EQ(DataManager::getStarByLevel(level), 0);
        EXPECT_EQ(DataManager::getScoreByLevel(level), 0);
    }
    EXPECT_EQ(DataManager::getCurrentStar(), 0);
    EXPECT_EQ(DataManager::getSelectedBigLevel(), 0);

    DataManager::saveData();
    EXPECT_TRUE(saves.entries().empty());

    DataManager::addCoins(10);
    DataManager::saveData();
    EXPECT_EQ(saves.entries(), std::set<std::string>{"season5.b"});
    EXPECT_EQ(saved(5),
              R"({"coins":"MTA=","current_level":0,"best_level":0,"sound":true,"music":true})");
    EXPECT_FALSE(anyDirty());
}

TEST_F(SaveDataTest, CoinsAreStoredEncoded) {
    DataManager::loadConfig();
    struct Case {
        int coins;
        const char* stored;
    };
    // "12345" is the one case with eight characters of Base64, where the exchange shows:
    // "MTIzNDU=" is stored as "NzITMDU=". The four-character codes are plain Base64.
    const Case cases[] = {{150, "MTUw"}, {12345, "NzITMDU="}, {0, "MA=="}, {-7, "LTc="}};
    for (const Case& c : cases) {
        DataManager::setMyCoins(c.coins);
        EXPECT_STREQ(DataManager::data[5]["coins"].GetString(), c.stored);
        EXPECT_EQ(DataManager::getMyCoins(), c.coins);
    }
    // 100 - 130 gives -30, so the balance is not held at zero. At the upper end it is limited:
    // INT_MAX - 1 plus 5 would overflow an int, so the sum stops at INT_MAX.
    DataManager::setMyCoins(100);
    DataManager::addCoins(-130);
    EXPECT_EQ(DataManager::getMyCoins(), -30);
    DataManager::setMyCoins(INT_MAX - 1);
    DataManager::addCoins(5);
    EXPECT_EQ(DataManager::getMyCoins(), INT_MAX);
}

TEST_F(SaveDataTest, CoinTextThatIsNotANumberReadsAsZero) {
    for (const char* coins : {"abc", "", "-", "12abc"}) {
        save(5, settingsWith(coins, 0));
        restart();
        // Digits at the front count up to the first other character, so "12abc" reads as 12; the
        // other texts have no leading digits and read as 0.
        EXPECT_EQ(DataManager::getMyCoins(), std::string(coins) == "12abc" ? 12 : 0) << coins;
    }
}

TEST_F(SaveDataTest, CoinTextBeyondAnIntReadsAsTheNearestInt) {
    struct Case {
        const char* coins;
        int read;
    };
    // Each limit of a 32-bit int is tried one step past its end and with 23 digits. Those do not
    // fit in 64 bits either, so converting through a wider integer would not be enough.
    const Case cases[] = {{"2147483648", INT_MAX},
                          {"99999999999999999999999", INT_MAX},
                          {"-2147483649", INT_MIN},
                          {"-99999999999999999999999", INT_MIN}};
    for (const Case& c : cases) {
        save(5, settingsWith(c.coins, 0));
        restart();
        EXPECT_EQ(DataManager::getMyCoins(), c.read) << c.coins;
    }
}

// An empty file counts as having no data, not as damage: no ".bad" copy is made and nothing is
// marked, so saveData leaves the empty file alone.
TEST_F(SaveDataTest, AnEmptySaveFileIsTheDefaultAndStaysUntilAChange) {
    save(2, "");
    save(5, "");
    restart();
    expectDefaultSettings();
    EXPECT_EQ(DataManager::getStarByLevel(30), 0);
    EXPECT_FALSE(anyDirty());
    EXPECT_FALSE(saves.exists("season5.b.bad"));
    DataManager::saveData();
    EXPECT_EQ(saved(5), "");
}

// Level 17 lies in group 17 / 15 = 1 as entry 2, the one prepared with 3 stars and 999 points. The
// call sets both the level being played and the saved one, but marks only the settings, since no
// result changed.
TEST_F(SaveDataTest, SetCurrentLevelChoosesTheLevelAndItsGroup) {
    save(1, resultsWith(2, 3, 999));
    DataManager::loadConfig();
    DataManager::setCurrentLevel(17);

    EXPECT_EQ(DataManager::currentLevel, 17);
    EXPECT_EQ(DataManager::getCurrentLevel(), 17);
    EXPECT_EQ(DataManager::getSelectedBigLevel(), 1);
    EXPECT_EQ(DataManager::getCurrentStar(), 3);
    EXPECT_EQ(DataManager::getCurrentScore(), 999);
    EXPECT_EQ(DataManager::dataUpdateFlag,
              (std::array<bool, 6>{false, false, false, false, false, true}));
}

TEST_F(SaveDataTest, LevelResultsGoToTheirGroupsFile) {
    DataManager::loadConfig();
    // Assigning the member directly picks the level to play without touching the saved current
    // level, so document 5 stays unmarked and only "season1.b" is written.
    DataManager::currentLevel = 17;
    DataManager::setCurrentStar(2);
    DataManager::setCurrentScore(4321);
    EXPECT_EQ(DataManager::getStarByLevel(17), 2);
    EXPECT_EQ(DataManager::getScoreByLevel(17), 4321);

    DataManager::saveData();
    EXPECT_EQ(saves.entries(), std::set<std::string>{"season1.b"});
    EXPECT_EQ(saved(1), resultsWith(2, 2, 4321));
}

TEST_F(SaveDataTest, TheSelectedGroupComesFromTheSavedLevelOnce) {
    save(5, settingsWith("0", 40));
    DataManager::loadConfig();
    // The first call works out 40 / 15 = 2 and stores it in selectedBigLevelIndex. From then on a
    // choice made with setSelectedBigLevel stands, even group 0, and is no change to save.
    EXPECT_EQ(DataManager::getSelectedBigLevel(), 2);
    EXPECT_EQ(DataManager::selectedBigLevelIndex, 2);

    DataManager::setSelectedBigLevel(0);
    EXPECT_EQ(DataManager::getSelectedBigLevel(), 0);
    EXPECT_EQ(DataManager::getCurrentLevel(), 40);
    EXPECT_FALSE(anyDirty());
}

TEST_F(SaveDataTest, EverythingSavedIsThereAfterARestart) {
    DataManager::loadConfig();
    DataManager::setMyCoins(12345);
    DataManager::setBestLevel(44);
    DataManager::setCurrentLevel(33);
    DataManager::setCurrentStar(3);
    DataManager::setCurrentScore(8000);
    // Level 74 is the last entry of file 4. Chosen this way it gets its star without replacing 33
    // as the saved level, which is why the group after the restart is 33 / 15 = 2.
    DataManager::currentLevel = 74;
    DataManager::setCurrentStar(1);
    DataManager::setMusic(false);
    DataManager::setSound(false);
    DataManager::saveData();

    restart();
    EXPECT_EQ(DataManager::getMyCoins(), 12345);
    EXPECT_EQ(DataManager::getBestLevel(), 44);
    EXPECT_EQ(DataManager::getCurrentLevel(), 33);
    EXPECT_EQ(DataManager::currentLevel, 0);  // the level to play is chosen anew
    EXPECT_EQ(DataManager::getSelectedBigLevel(), 2);
    EXPECT_EQ(DataManager::getStarByLevel(33), 3);
    EXPECT_EQ(DataManager::getScoreByLevel(33), 8000);
    EXPECT_EQ(DataManager::getStarByLevel(74), 1);
    EXPECT_FALSE(DataManager::getMusic());
    EXPECT_FALSE(DataManager::getSound());
}

TEST_F(SaveDataTest, ASecondLoadConfigReadsNothing) {
    DataManager::loadConfig();
    DataManager::setMyCoins(5);
    // Replaces the file behind DataManager's back: if the second loadConfig read it, the 5 unsaved
    // coins would become 99 and the sound would go off.
    save(5, settingsWith("99", 3, false));

    DataManager::loadConfig();
    EXPECT_EQ(DataManager::getMyCoins(), 5);
    EXPECT_TRUE(DataManager::getSound());
    EXPECT_TRUE(DataManager::dataUpdateFlag[5]);
}

TEST_F(SaveDataTest, LoadConfigPutsTheWritableFolderFirstOnce) {
    files.addSearchPath("res");
    DataManager::loadConfig();
    // The writable folder goes ahead of the paths already there, which keep their order. A restart
    // leaves the FileUtils paths in place, so the second loadConfig must not add the folder again.
    std::vector<std::string> expected{saves.path(), assets.path(), assets.file("res/")};
    EXPECT_EQ(files.getSearchPaths(), expected);
    restart();
    EXPECT_EQ(files.getSearchPaths(), expected);
}

// Until loadConfig has run, setters are ignored and getters give 0 or false, even for the sound,
// whose default is on. That keeps saveData from replacing "season5.b" with values that never came
// from it.
TEST_F(SaveDataTest, NothingIsReadOrWrittenBeforeLoadConfig) {
    save(5, settingsWith("42", 40));
    DataManager::setMyCoins(7);
    DataManager::setBestLevel(3);
    DataManager::setCurrentScore(10);
    DataManager::setSound(false);
    EXPECT_EQ(DataManager::getMyCoins(), 0);
    EXPECT_EQ(DataManager::getStarByLevel(0), 0);
    // This 0 must not be remembered, or it would hide group 40 / 15 = 2 after the load below.
    EXPECT_EQ(DataManager::getSelectedBigLevel(), 0);
    EXPECT_FALSE(DataManager::getSound());
    EXPECT_FALSE(anyDirty());

    DataManager::saveData();
    EXPECT_EQ(saves.entries(), std::set<std::string>{"season5.b"});
    EXPECT_EQ(saved(5), settingsWith("42", 40));

    // The group was not guessed before the saved level was known.
    DataManager::loadConfig();
    EXPECT_EQ(DataManager::getSelectedBigLevel(), 2);
    EXPECT_EQ(DataManager::getMyCoins(), 42);
}

TEST_F(SaveDataTest, ValuesWithoutAPlaceAreRefused) {
    DataManager::loadConfig();
    for (int level : {-1, 75, 1000}) {
        EXPECT_EQ(DataManager::getStarByLevel(level), 0);
        EXPECT_EQ(DataManager::getScoreByLevel(level), 0);
    }
    LogCapture log;
    DataManager::setBestLevel(75);
    DataManager::setCurrentLevel(-1);
    DataManager::setCurrentStar(4);
    DataManager::setCurrentScore(-5);
    DataManager::currentLevel = 80;
    DataManager::setCurrentStar(2);
    EXPECT_EQ(DataManager::getCurrentStar(), 0);
    EXPECT_FALSE(anyDirty());
    EXPECT_EQ(DataManager::getBestLevel(), 0);
    EXPECT_EQ(DataManager::getCurrentLevel(), 0);
    // One line for each refused setter: best level 75, current level -1, 4 stars, a score of -5,
    // and 2 stars at level 80. The getters in between log nothing.
    EXPECT_EQ(log.lines().size(), 5u);
}

// One damaged document: its number and the file's exact content. The text is a std::string because
// one case consists of zero characters, which would end a C string.
struct BadSave {
    int index;
    std::string text;
};

// Each text makes its document unusable. Several results cases start from a valid text: cutting at
// the last ",{" leaves 14 entries, and replace(1, 15, ...) swaps the first entry, which follows
// the bracket and is 15 characters long. Stars above 3, negative scores, fractions and numbers
// beyond an int count as damage, as do missing settings members and members of the wrong type.
std::vector<BadSave> badSaves() {
    // 100,000 open brackets: a parser that calls itself for each level of nesting could run out of
    // stack here instead of reporting an error.
    std::string deep(100000, '[');
    std::vector<BadSave> cases{
        {3, "not json"},
        {3, "{}"},
        {3, "[]"},
        {3, "null"},
        {3, deep},
        {3, resultsWith(0, 0, 0) + "x"},
        {3, resultsWith(0, 0, 0).substr(0, resultsWith(0, 0, 0).rfind(",{")) + "]"},
        {3, "[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]"},
        {3, resultsWith(0, 0, 0).replace(1, 15, "{\"st\":0}")},
        {3, resultsWith(2, 4, 0)},
        {3, resultsWith(2, 1, -1)},
        {3, resultsWith(2, 0, 0).replace(1, 15, "{\"st\":\"3\",\"sc\":0}")},
        {3, resultsWith(2, 0, 0).replace(1, 15, "{\"st\":1.5,\"sc\":0}")},
        {3, resultsWith(2, 0, 0).replace(1, 15, "{\"st\":0,\"sc\":3000000000}")},
        {3, resultsWith(2, 0, 0).replace(1, 15, "null")},
        {5, "garbage"},
        {5, kDefaultSettings.substr(0, 30)},
        {5, std::string("\0\0\0\0", 4)},
        {5, "[]"},
        {5, R"({"current_level":0,"best_level":0,"sound":true,"music":true})"},
        {5, R"({"coins":5,"current_level":0,"best_level":0,"sound":true,"music":true})"},
        {5, R"({"coins":"MA==","current_level":"1","best_level":0,"sound":true,"music":true})"},
        {5, R"({"coins":"MA==","current_level":-1,"best_level":0,"sound":true,"music":true})"},
        {5, R"({"coins":"MA==","current_level":0,"best_level":75,"sound":true,"music":true})"},
        {5, R"({"coins":"MA==","current_level":0,"best_level":0,"sound":1,"music":true})"},
        {5, R"({"coins":"MA==","current_level":0,"best_level":0,"sound":true,"music":"true"})"},
        {5, R"({"coins":"MA==","current_level":0,"best_level":0,"sound":true})"},
    };
    return cases;
}

TEST_F(SaveDataTest, AnUnusableSaveFileFallsBackToItsDefaultAndIsKept) {
    for (const BadSave& bad : badSaves()) {
        SCOPED_TRACE(testing::Message() << fileName(bad.index) << ": " << bad.text.substr(0, 80));
        // The fixture gives one folder per test, not per case, so each round empties it; otherwise
        // ".bad" copies of earlier cases would still be there.
        std::filesystem::remove_all(saves.path());
        std::filesystem::create_directories(saves.path());
        save(1, resultsWith(1, 3, 500));
        if (bad.index != 5) save(5, settingsWith("42", 20, false));
        save(bad.index, bad.text);

        LogCapture log;
        restart();

        std::string name = fileName(bad.index);
        EXPECT_FALSE(saves.exists(name));
        EXPECT_EQ(saves.read(name + ".bad"), bad.text);
        EXPECT_TRUE(log.has(engine::LogLevel::Warning, {name, ".bad"}));
        // Falling back is not a change: the default is held in memory, and no file is written for
        // it until a value is set.
        EXPECT_FALSE(anyDirty());
        if (bad.index == 5) {
            expectDefaultSettings();
        } else {
            for (int level = 45; level < 60; ++level) {
                EXPECT_EQ(DataManager::getStarByLevel(level), 0);
                EXPECT_EQ(DataManager::getScoreByLevel(level), 0);
            }
            EXPECT_EQ(DataManager::getMyCoins(), 42);
            EXPECT_FALSE(DataManager::getSound());
        }
        // The other documents are read as they are.
        EXPECT_EQ(DataManager::getStarByLevel(16), 3);
        EXPECT_EQ(DataManager::getScoreByLevel(16), 500);

        // The default is a whole document: a change writes a file that reads back cleanly.
        if (bad.index == 5) {
            DataManager::setMyCoins(3);
        } else {
            // The first level of the damaged file: 3 * 15 = 45.
            DataManager::currentLevel = bad.index * 15;
            DataManager::setCurrentScore(1);
        }
        DataManager::saveData();
        LogCapture again;
        restart();
        // No log line on this start shows that the new file is whole and that the ".bad" copy
        // beside it is not reported again.
        EXPECT_TRUE(again.lines().empty());
        if (bad.index == 5) {
            EXPECT_EQ(DataManager::getMyCoins(), 3);
        } else {
            EXPECT_EQ(DataManager::getScoreByLevel(bad.index * 15), 1);
        }
    }
}

TEST_F(SaveDataTest, AnUnusableSaveFileThatCannotBeKeptAsideStaysUntilAChange) {
    const std::string damaged = R"({"coins":"MA==")";
    save(5, damaged);
    // A folder holding a file where the ".bad" copy would go: the rename cannot replace it.
    saves.write("season5.b.bad/other", "kept");

    LogCapture log;
    DataManager::loadConfig();
    expectDefaultSettings();
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, {"season5.b", "could not keep it"}));
    EXPECT_FALSE(anyDirty());
    EXPECT_EQ(saves.read("season5.b"), damaged);
    EXPECT_EQ(saves.read("season5.b.bad/other"), "kept");

    // The first change writes a whole settings file over the damaged one.
    DataManager::setMyCoins(7);
    DataManager::saveData();
    restart();
    EXPECT_EQ(DataManager::getMyCoins(), 7);
}

TEST_F(SaveDataTest, ExtraMembersAndAnotherOrderAreAccepted) {
    save(5, R"({"music":false,"extra":[1],"sound":true,"best_level":12,"current_level":3,)"
            R"("coins":"MTUw"})");
    DataManager::loadConfig();
    EXPECT_EQ(DataManager::getMyCoins(), 150);
    EXPECT_EQ(DataManager::getBestLevel(), 12);
    EXPECT_FALSE(DataManager::getMusic());
    EXPECT_FALSE(saves.exists("season5.b.bad"));
}

TEST_F(SaveDataTest, ASaveThatFailsIsWrittenByTheNextSave) {
    saves.write("blocker", "a file where the folder should be");
    // No folder can be made below a plain file, so the save fails whatever rights the tests run
    // with.
    files.setWritablePath(saves.file("blocker/inner"));
    DataManager::loadConfig();
    DataManager::setMyCoins(77);
    DataManager::setBestLevel(3);

    LogCapture log;
    DataManager::saveData();
    // The mark outlives a failed write, and that is what makes the next saveData try again without
    // a new change.
    EXPECT_TRUE(DataManager::dataUpdateFlag[5]);
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, {"season5.b"}));

    std::filesystem::remove(saves.file("blocker"));
    std::filesystem::create_directories(saves.file("blocker/inner"));
    DataManager::saveData();
    EXPECT_FALSE(DataManager::dataUpdateFlag[5]);
    restart();
    EXPECT_EQ(DataManager::getMyCoins(), 77);
    EXPECT_EQ(DataManager::getBestLevel(), 3);
}

TEST_F(SaveDataTest, OneDocumentThatCannotBeWrittenDoesNotHoldBackTheOthers) {
    // A folder in the save file's place: it reads as no file and cannot be replaced.
    std::filesystem::create_directories(saves.file("season5.b/x"));
    DataManager::loadConfig();
    DataManager::setMyCoins(9);
    DataManager::currentLevel = 16;
    DataManager::setCurrentStar(2);

    DataManager::saveData();
    // Marks are cleared for each document by itself, so the one that failed still waits for the
    // next save.
    EXPECT_FALSE(DataManager::dataUpdateFlag[1]);
    EXPECT_TRUE(DataManager::dataUpdateFlag[5]);
    EXPECT_EQ(saved(1), resultsWith(1, 2, 0));

    std::filesystem::remove_all(saves.file("season5.b"));
    DataManager::saveData();
    EXPECT_FALSE(anyDirty());
    restart();
    EXPECT_EQ(DataManager::getMyCoins(), 9);
    EXPECT_EQ(DataManager::getStarByLevel(16), 2);
}

}  // namespace

namespace {

TEST_F(SaveDataTest, LeftoversOfSavesCutShortAreClearedAtTheNextStart) {
    // A kill in the middle of a save leaves the temporary file beside a whole save.
    save(5, R"({"coins":"MTA=","current_level":0,"best_level":0,"sound":true,"music":true})");
    // Both leftovers end in six letters and digits after the save file's name; one is cut short,
    // the other empty. The ".bad" and ".notes.txt" files begin alike but end differently, and must
    // survive.
    saves.write("season5.b.k3Xz9Q", "{\"coins\":");
    saves.write("season0.b.AbC123", "");
    saves.write("season5.b.bad", "kept for the player");
    saves.write("season5.b.notes.txt", "not ours");
    restart();
    EXPECT_EQ(DataManager::getMyCoins(), 10);
    EXPECT_EQ(saves.entries(),
              (std::set<std::string>{"season5.b", "season5.b.bad", "season5.b.notes.txt"}));
}

}  // namespace

namespace {

TEST_F(SaveDataTest, EarlierDamagedCopiesAreKeptUpToFiveTheOldestDropped) {
    // Six damaged settings files, one after another, each found by a new start.
    for (int damage = 1; damage <= 6; ++damage) {
        save(5, "damaged " + std::to_string(damage));
        restart();
        expectDefaultSettings();
    }
    // The newest copy is ".bad" and each older one moves up a number. After six rounds "damaged 5"
    // is at 1 and "damaged 2" at 4, and "damaged 1" has no place left.
    const std::map<std::string, std::string> kept{{"season5.b.bad", "damaged 6"},
                                                  {"season5.b.bad.1", "damaged 5"},
                                                  {"season5.b.bad.2", "damaged 4"},
                                                  {"season5.b.bad.3", "damaged 3"},
                                                  {"season5.b.bad.4", "damaged 2"}};
    std::map<std::string, std::string> found;
    for (const std::string& name : saves.entries())
        found[name] = saves.read(name);
    EXPECT_EQ(found, kept);
}

TEST_F(SaveDataTest, ACopyNameTakenBySomethingElseKeepsTheDamagedFileInPlace) {
    save(5, "first damage");
    restart();
    // Not a file of ours where the first copy would move to.
    std::filesystem::create_directories(saves.file("season5.b.bad.1/x"));
    // To make room for this one, the first copy would have to move from ".bad" to ".bad.1", where
    // a folder with something in it stands. Neither damaged file may be lost, so both keep the
    // names they have.
    save(5, "second damage");
    LogCapture log;
    restart();
    expectDefaultSettings();
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, {"season5.b", "could not keep it"}));
    EXPECT_EQ(saved(5), "second damage");
    EXPECT_EQ(saves.read("season5.b.bad"), "first damage");
}

TEST_F(SaveDataTest, ASaveFolderDeletedDuringPlayIsMadeAgainBeforeTheSave) {
    DataManager::loadConfig();
    std::filesystem::remove_all(saves.path());
    DataManager::setMyCoins(31);
    LogCapture log;
    DataManager::saveData();
    EXPECT_FALSE(anyDirty());
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, {saves.path(), "made again"}));
    restart();
    EXPECT_EQ(DataManager::getMyCoins(), 31);
}

// A save that is there but cannot be read (here a loop of links, which even the superuser
// cannot read) is no first start: the game plays on the defaults and writes nothing at all,
// so the player's files are as they were when the cause is put right.
TEST_F(SaveDataTest, AnUnreadableSaveFileStopsAllSavingAndIsToldOnce) {
    // The link's target is its own name, so following it never reaches a file.
    std::filesystem::create_symlink("season0.b", saves.file("season0.b"));
    save(1, resultsWith(1, 3, 500));
    // On a normal start this file would move to ".bad" and the ".AbC123" file below would be
    // cleared; here both must stay.
    save(3, "damaged");
    saves.write("season2.b.AbC123", "a neighbour's save in flight");
    const std::set<std::string> before = saves.entries();

    LogCapture log;
    DataManager::loadConfig();
    EXPECT_TRUE(log.has(engine::LogLevel::Error, {saves.file("season0.b"), "cannot be read"}));
    EXPECT_EQ(DataManager::getStarByLevel(0), 0);
    EXPECT_EQ(DataManager::getStarByLevel(16), 3);
    expectDefaultSettings();

    // On a normal run these calls would lead to writing documents 5 and 0. Saving is off for all
    // documents, not just the unreadable one.
    DataManager::setMyCoins(5);
    DataManager::currentLevel = 0;
    DataManager::setCurrentStar(3);
    DataManager::saveData();
    EXPECT_EQ(saves.entries(), before);
    EXPECT_EQ(saved(3), "damaged");

    const std::string notice = DataManager::takeSavingNotice();
    EXPECT_NE(notice.find("could not be read (season0.b:"), std::string::npos) << notice;
    EXPECT_NE(notice.find(saves.path()), std::string::npos) << notice;
    // Taking the notice also clears it, so the player is told once.
    EXPECT_EQ(DataManager::takeSavingNotice(), "");
}

// A writable folder that was never set is no licence to use the working folder.
TEST_F(SaveDataTest, WithoutAWritableFolderNothingIsReadOrWrittenInTheWorkingFolder) {
    files.setWritablePath("");
    saves.write(fileName(5), settingsWith("42", 3));
    const auto testFolder = std::filesystem::current_path();
    // With an empty writable path, a bare "season5.b" would mean the working folder. The test
    // moves to where such a file lies: a load from there would show 42 coins, and a save would
    // overwrite it.
    std::filesystem::current_path(saves.path());
    DataManager::loadConfig();
    expectDefaultSettings();
    DataManager::setMyCoins(8);
    DataManager::saveData();
    // The working folder belongs to the whole process, so it has to be put back for the tests that
    // follow.
    std::filesystem::current_path(testFolder);
    EXPECT_EQ(saves.entries(), std::set<std::string>{fileName(5)});
    EXPECT_EQ(saved(5), settingsWith("42", 3));
}

TEST_F(SaveDataTest, WhileSavingWorksThereIsNothingToTell) {
    DataManager::loadConfig();
    EXPECT_EQ(DataManager::notSavingReason(), "");
    EXPECT_EQ(DataManager::takeSavingNotice(), "");
}

}  // namespace
