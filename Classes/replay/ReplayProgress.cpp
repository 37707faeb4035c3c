/*
 * Carries saved progress between `DataManager` and a `ReplayStart`. Levels count from 1 in the
 * start and from 0 in `DataManager`, so `capture` adds one and `apply` takes it off again.
 */
#include "replay/ReplayProgress.h"

#include "data/DataManager.h"
#include "data/LevelResults.h"
#include "play/HintBook.h"

void ReplayProgress::capture(ReplayStart& start) {
    DataManager::loadConfig();
    start.level = DataManager::getCurrentLevel() + 1;
    start.bestLevel = DataManager::getBestLevel() + 1;
    start.coins = DataManager::getMyCoins();
    start.sound = DataManager::getSound();
    start.music = DataManager::getMusic();
    start.stars.clear();
    start.scores.clear();
    for (int level = 0; level < LevelResults::kLevelCount; ++level) {
        start.stars.push_back(DataManager::getStarByLevel(level));
        start.scores.push_back(DataManager::getScoreByLevel(level));
    }
    const HintBook::Names& shown = HintBook::shownNames();
    start.hintsShown.assign(shown.begin(), shown.end());
}

void ReplayProgress::apply(const ReplayStart& start) {
    DataManager::resetForTests();
    DataManager::loadConfig();
    // The setters take no level, so `currentLevel` is moved before each pair. The lists may differ
    // in length: with 3 stars and 5 scores, levels 3 and 4 get a score only.
    for (std::size_t i = 0; i < start.stars.size() || i < start.scores.size(); ++i) {
        DataManager::currentLevel = static_cast<int>(i);
        if (i < start.stars.size()) DataManager::setCurrentStar(start.stars[i]);
        if (i < start.scores.size()) DataManager::setCurrentScore(start.scores[i]);
    }
    DataManager::setBestLevel(start.bestLevel - 1);
    // Has to follow the loop, which leaves `currentLevel` on the last level it filled. A start at
    // level 5 becomes index 4.
    DataManager::setCurrentLevel(start.level - 1);
    DataManager::setMyCoins(start.coins);
    DataManager::setSound(start.sound);
    DataManager::setMusic(start.music);
    // Raised before the save so that no part of the progress is taken for unchanged.
    DataManager::dataUpdateFlag.fill(true);
    DataManager::saveData();
    DataManager::resetForTests();
    DataManager::loadConfig();
    HintBook::assumeShown(HintBook::Names(start.hintsShown.begin(), start.hintsShown.end()));
}
