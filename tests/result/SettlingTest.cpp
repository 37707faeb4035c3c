/*
 * Checks what the end of a level changes in the saved progress, and when that reaches the disk.
 * Each table row stores an earlier result, ends the level through the fixture and compares stars,
 * coins, score and best level afterwards. The other tests compare the results file before and
 * after the panel is removed, and the sounds of a loss and a win.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <rapidjson/document.h>

#include "ResultFixture.h"
#include "data/DataManager.h"
#include "menus/GameOver.h"

namespace {

// What is saved for the level before it ends, how it ends, and what the panel settles.
struct Settling {
    const char* name;
    int level;
    int oldStars, oldScore, bestLevel;
    int score, progressTotal;
    bool lost;
    // The rows' rewards fit score / 500 rounded down for a win on a level without stored stars,
    // and score / 3000 when it has some: 12345 gives 24 or 4. A loss pays 0 and earns no stars.
    int stars, reward;
    // Each stored value is settled by itself: LossAboveTheBest raises the score from 500 to 800
    // while its stars stay at 0 and the best level stays at 3.
    int storedStars, storedScore, storedBestLevel;
};

std::ostream& operator<<(std::ostream& out, const Settling& c) {
    return out << c.name;
}

class SettlingTest : public ResultFixture, public ::testing::WithParamInterface<Settling> {};

TEST_P(SettlingTest, StoresOnlyWhatImprovesAndPaysAWin) {
    const Settling& c = GetParam();
    storeResult(c.level, c.oldStars, c.oldScore);
    DataManager::setBestLevel(c.bestLevel);
    // Taken before finish(), which has already paid the reward when it returns.
    const int coins = DataManager::getMyCoins();

    ASSERT_NE(finish(c.level, c.score, c.progressTotal, c.lost), nullptr);
    EXPECT_EQ(panel->getStarCount(), c.stars);
    EXPECT_EQ(panel->getReward(), c.reward);
    EXPECT_EQ(DataManager::getMyCoins() - coins, c.reward);
    EXPECT_EQ(DataManager::getStarByLevel(c.level), c.storedStars);
    EXPECT_EQ(DataManager::getScoreByLevel(c.level), c.storedScore);
    EXPECT_EQ(DataManager::getBestLevel(), c.storedBestLevel);
}

// Scores over 100 balls put the rate right at the star thresholds.
INSTANTIATE_TEST_SUITE_P(
    Results, SettlingTest,
    ::testing::Values(
        Settling{"LossAboveTheBest", 3, 0, 500, 3, 800, 100, true, 0, 0, 0, 800, 3},
        Settling{"LossBelowTheBest", 3, 2, 900, 4, 800, 100, true, 0, 0, 2, 900, 4},
        Settling{"FirstWin", 4, 0, 0, 4, 12345, 300, false, 3, 24, 3, 12345, 5},
        Settling{"WinOnAWonLevel", 4, 1, 20000, 9, 12345, 300, false, 3, 4, 3, 20000, 9},
        Settling{"FewerStarsThanStored", 4, 3, 0, 9, 3000, 300, false, 1, 1, 3, 3000, 9},
        Settling{"Rate40", 0, 0, 0, 0, 4000, 100, false, 3, 8, 3, 4000, 1},
        Settling{"Rate39", 0, 0, 0, 0, 3999, 100, false, 2, 7, 2, 3999, 1},
        Settling{"Rate30", 0, 0, 0, 0, 3000, 100, false, 2, 6, 2, 3000, 1},
        Settling{"Rate29", 0, 0, 0, 0, 2999, 100, false, 1, 5, 1, 2999, 1},
        Settling{"LastLevelKeepsTheBestLevel", 69, 0, 0, 69, 5000, 100, false, 3, 10, 3, 5000, 69},
        // No data file has a level without balls; the whole score then rates it.
        Settling{"NoBallsToRemove", 2, 0, 0, 2, 50, 0, false, 3, 0, 3, 50, 3}),
    [](const ::testing::TestParamInfo<Settling>& info) { return std::string(info.param.name); });

using ResultSavingTest = ResultFixture;

// The stored score of level 7 (entry 7 of the first results file), as the file has it now.
int scoreOnDisk(const TempFolder& saves) {
    rapidjson::Document file;
    file.Parse(saves.read("season0.b").c_str());
    // Anything but an array that reaches entry 7 gives -1, which no expected score equals.
    if (!file.IsArray() || file.Size() <= 7) return -1;
    return file[7]["sc"].GetInt();
}

TEST_F(ResultSavingTest, TheResultsReachTheFileWhenThePanelGoes) {
    storeResult(7, 1, 100);
    // Puts 100 on the disk first, so the two later reads can tell the old score from the new one.
    DataManager::saveData();
    ASSERT_NE(finish(7, 12345, 300), nullptr);
    driver.step(3);
    EXPECT_EQ(scoreOnDisk(saves), 100) << "written before the panel went";

    panel->removeFromParent();
    panel = nullptr;
    EXPECT_EQ(scoreOnDisk(saves), 12345);
}

TEST_F(ResultSavingTest, TheOutcomeHasItsSoundAndTheNormalMusic) {
    struct Case {
        bool lost;
        const char* sound;
        const char* notPlayed;
    };
    for (const Case& c : {Case{true, "Audio/missfail.mp3", "Audio/gamesuccess.mp3"},
                          Case{false, "Audio/gamesuccess.mp3", "Audio/missfail.mp3"}}) {
        sounds->effects.clear();
        sounds->music.clear();
        ASSERT_NE(finish(1, 5000, 100, c.lost), nullptr);
        EXPECT_EQ(sounds->count(c.sound), 1) << c.sound;
        EXPECT_EQ(sounds->count(c.notPlayed), 0) << c.sound;
        // back() on an empty list is undefined, so this has to stop the test first.
        ASSERT_FALSE(sounds->music.empty());
        EXPECT_EQ(sounds->music.back(), "play Audio/background.mp3");
        panel->removeFromParent();
    }
}

}  // namespace
