/*
 * Runs one save and reload through DataManager's static state, against a temporary data folder,
 * and compares the files it leaves. A start of the game is imitated by dropping the state in
 * memory, naming the progress folder and then loading, in that order, so the load already knows
 * where the pack's results lie.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/DataManager.h"
#include "engine/base/FileUtils.h"
#include "support/TempFolder.h"

namespace {

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison.
std::string contentOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A pack's results and levels go to its own folder; the coins and the switches stay the
// player's, in the data folder's own settings, which keep the main progress as it was.
TEST(PackProgress, ResultsGoToThePacksFolderAndCoinsAndSwitchesStayThePlayers) {
    TempFolder data;
    // Levels 7 and 9 differ from the pack's 2 and 3 below, so progress written to the wrong file
    // is noticed.
    const std::string mainSettings =
        R"({"coins":"MTUw","current_level":7,"best_level":9,"sound":true,"music":true})";
    std::ofstream(data.file("season5.b")) << mainSettings;
    engine::FileUtils::getInstance().setWritablePath(data.path());
    DataManager::resetForTests();
    DataManager::setProgressFolder("packs/example-pack-1/");
    DataManager::loadConfig();

    EXPECT_EQ(DataManager::getMyCoins(), 150) << "the player's coins, not the pack's";
    EXPECT_EQ(DataManager::getBestLevel(), 0) << "a pack starts at its first level";
    DataManager::setCurrentLevel(2);
    DataManager::setBestLevel(3);
    DataManager::setCurrentStar(3);
    DataManager::setCurrentScore(4000);
    DataManager::addCoins(10);
    DataManager::setMusic(false);
    DataManager::saveData();

    const std::string pack = data.file("packs/example-pack-1/");
    // rfind from position 0 finds the text just at the very start, so this checks a prefix. The
    // entry at index 2 holds the 3 stars and 4000 points.
    EXPECT_EQ(
        contentOf(pack + "season0.b")
            .rfind(R"([{"st":0,"sc":0},{"st":0,"sc":0},{"st":3,"sc":4000},{"st":0,"sc":0},)", 0),
        0u)
        << contentOf(pack + "season0.b");
    EXPECT_EQ(contentOf(pack + "season5.b"),
              R"({"coins":"MA==","current_level":2,"best_level":3,"sound":true,"music":true})");
    EXPECT_EQ(contentOf(data.file("season5.b")),
              R"({"coins":"MTYw","current_level":7,"best_level":9,"sound":true,"music":false})");
    EXPECT_FALSE(std::filesystem::exists(data.file("season0.b")));

    // The next start reads them back from where they went.
    DataManager::resetForTests();
    DataManager::setProgressFolder("packs/example-pack-1/");
    DataManager::loadConfig();
    EXPECT_EQ(DataManager::getStarByLevel(2), 3);
    EXPECT_EQ(DataManager::getMyCoins(), 160);
    EXPECT_FALSE(DataManager::getMusic());
    // The static state and the writable path outlive this test, while its folder does not.
    DataManager::resetForTests();
    engine::FileUtils::getInstance().setWritablePath("");
}

}  // namespace
