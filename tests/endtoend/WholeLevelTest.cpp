/*
 * Plays whole levels to the result panel and compares what the panel shows with what reaches the
 * save files. A level is opened with a fixed seed and played out by a skill, or by nobody; then
 * the panel is left, by its level-map button or by a reset of the director. The order matters:
 * results are written only on leaving, so the panel and the coins are read first and the files
 * afterwards. Levels count from 1 when opened and from 0 in the files.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include "support/EndToEndFixture.h"
#include "data/DataManager.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "menus/GameOver.h"
#include "menus/LevelSelectScene.h"
#include "play/PlayScene.h"

namespace {

// The panel's level-map button.
constexpr float kLevelMapX = 70;

class WholeLevelTest : public EndToEndFixture {
  protected:
    // How many buttons the result panel has.
    static std::size_t panelButtons() {
        // The panel's children include more than buttons, so the cast picks out the ones to count.
        std::size_t count = 0;
        for (engine::Node* child : LevelRun::resultPanel()->getPanel()->getChildren())
            count += dynamic_cast<engine::Button*>(child) ? 1 : 0;
        return count;
    }

    // A finger on the panel's level-map button for a frame.
    void pressLevelMap() {
        engine::Button* button = panelButton(kLevelMapX);
        ASSERT_NE(button, nullptr);
        // Taken once, before the touch: the button acts on touch-down and may be gone with its
        // panel by the time the finger lifts.
        const engine::Vec2 at = worldPosition(button);
        driver.touchBegan(at);
        driver.step();
        driver.touchEnded(at);
    }
};

TEST_F(WholeLevelTest, AWonLevelIsSavedWhenThePanelIsLeft) {
    srand48(3);
    open(1);
    const Skill strong = *Skill::named("strong");
    const LevelResult r = playOut(&strong);
    ASSERT_TRUE(r.finished) << "no result panel after " << r.frames << " frames";
    ASSERT_TRUE(r.won);
    GameOver* panel = LevelRun::resultPanel();
    EXPECT_EQ(panel->getStarCount(), r.stars);
    EXPECT_EQ(panel->getReward(), r.score / 500) << "a first win pays a coin per 500 points";
    EXPECT_EQ(panelButtons(), 3u) << "the level map, retry and the next level";
    // Nothing is written while the panel is up.
    EXPECT_FALSE(files.has(0));
    // Read before leaving, to be compared with the coins on disk. They may exceed the reward, as
    // coins picked up during play count too.
    const int coins = DataManager::getMyCoins();
    EXPECT_GE(coins, panel->getReward());

    // The level-map button acts on the touch-down; the panel and the play scene go.
    pressLevelMap();
    ASSERT_TRUE(showing<LevelSelectScene>());
    EXPECT_EQ(files.stars(0), r.stars);
    EXPECT_EQ(files.score(0), r.score);
    // The second level is unlocked but unplayed, so it has no score yet.
    EXPECT_EQ(files.score(1), 0);
    EXPECT_EQ(files.bestLevel(), 1);
    EXPECT_EQ(files.currentLevel(), 0);
    EXPECT_EQ(files.coins(), coins);
    // The map is built from that progress: level 2 is open, level 3 is not.
    const auto& icons = runningLayer<LevelSelectScene>()->getLevelIcons();
    // An open level's icon has children, a closed one's has none.
    EXPECT_FALSE(icons.at(1)->getChildren().empty());
    EXPECT_TRUE(icons.at(2)->getChildren().empty());
}

TEST_F(WholeLevelTest, ALostLevelKeepsOnlyItsScore) {
    // A late level the weak setting seldom survives: the first seed it loses is played out.
    const Skill weak = *Skill::named("weak");
    constexpr int kLevel = 47;
    // Declared outside the loop because the checks below need the result of the round that ended
    // it.
    LevelResult r;
    for (long seed = 1; seed <= 10; ++seed) {
        // Each seed starts from fresh progress; otherwise an earlier seed's win would leave stars
        // and an unlocked level in the files checked below.
        freshStart();
        srand48(seed);
        open(kLevel);
        r = playOut(&weak);
        ASSERT_TRUE(r.finished);
        // Leaves the lost game's panel on the screen for the checks that follow.
        if (!r.won) break;
    }
    ASSERT_FALSE(r.won) << "the weak setting won level " << kLevel << " with ten seeds";
    ASSERT_GT(r.score, 0) << "a played game scores";
    GameOver* panel = LevelRun::resultPanel();
    EXPECT_EQ(panel->getStarCount(), 0);
    EXPECT_EQ(panel->getReward(), 0);
    EXPECT_EQ(panelButtons(), 2u) << "the level map and retry, no next level";
    const int coins = DataManager::getMyCoins();

    pressLevelMap();
    ASSERT_TRUE(showing<LevelSelectScene>());
    EXPECT_EQ(files.stars(kLevel - 1), 0);
    EXPECT_EQ(files.score(kLevel - 1), r.score);
    // A loss unlocks nothing, while the current level still moves to the one played.
    EXPECT_EQ(files.bestLevel(), 0);
    EXPECT_EQ(files.currentLevel(), kLevel - 1);
    EXPECT_EQ(files.coins(), coins) << "a loss pays nothing beyond the coins picked up";
    EXPECT_FALSE(files.has(0)) << "no other level's results change";
}

TEST_F(WholeLevelTest, ALevelNobodyPlaysIsLostWithoutAScore) {
    srand48(1);
    open(1);
    const LevelResult r = playOut(nullptr);
    ASSERT_TRUE(r.finished);
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.score, 0);
    EXPECT_EQ(r.stars, 0);
    // Tears the scenes down without a button press. Nothing is written while the panel is up, so
    // without this step the checks below would pass whatever leaving does.
    engine::Director::getInstance()->reset();
    EXPECT_FALSE(files.has(0)) << "nothing better than the stored result: nothing written";
    EXPECT_EQ(files.bestLevel(), 0);
    EXPECT_EQ(files.coins(), 0);
}

}  // namespace
