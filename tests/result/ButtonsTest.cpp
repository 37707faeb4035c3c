/*
 * Touches the result panel's buttons and checks which scene opens, which level is stored and how
 * often the click sounds. Each test brings up a panel with finish(), waits with stepUntilRows()
 * until it has arrived, and then touches a button by its x in the panel. The level map opens on
 * the touch down, while retry waits for the release. Tests that go through several cases must
 * point the fixture's `scene` and `play` at the newly opened level before the next finish().
 */
#include <gtest/gtest.h>

#include "ResultFixture.h"
#include "data/DataManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "menus/LevelSelectScene.h"
#include "play/PlayScene.h"

namespace {

using ResultButtonsTest = ResultFixture;

// Until the play screen can build itself, retry and next have no scene to open.
template <class Play = PlayScene>
constexpr bool playScreenBuilds() {
    return requires {
        Play::createScene();
    };
}

TEST_F(ResultButtonsTest, TheLevelMapOpensOnTheTouchDown) {
    ASSERT_NE(finish(5, 4000, 100), nullptr);
    ASSERT_TRUE(stepUntilRows());
    driver.touchBegan(buttonPoint(70));
    driver.step();
    EXPECT_NE(runningLayer<LevelSelectScene>(), nullptr);
    EXPECT_EQ(sounds->count("Audio/click.mp3"), 1);
}

TEST_F(ResultButtonsTest, ATapOpensTheLevelMapOnce) {
    ASSERT_NE(finish(5, 4000, 100, true), nullptr);
    ASSERT_TRUE(stepUntilRows());
    // Tracks may have been logged before the tap, so only the growth counts: one map adds a stop
    // and a play, and a second map would make it 4.
    const std::size_t tracks = sounds->music.size();
    driver.tap(buttonPoint(70));
    driver.step();
    EXPECT_NE(runningLayer<LevelSelectScene>(), nullptr);
    EXPECT_EQ(sounds->count("Audio/click.mp3"), 1);
    // Every level map built starts the normal track.
    EXPECT_EQ(sounds->music.size() - tracks, 2u) << "stop and play, once";
}

TEST_F(ResultButtonsTest, RetrySlidesInTheSameLevelOnRelease) {
    struct Case {
        bool lost;
        float x;
    };
    // A won panel has three buttons with retry in the middle at 270; a lost one has no next
    // button, and retry sits at 470.
    for (const Case& c : {Case{false, 270}, Case{true, 470}}) {
        ASSERT_NE(finish(5, 4000, 100, c.lost), nullptr);
        ASSERT_TRUE(stepUntilRows());
        driver.touchBegan(buttonPoint(c.x));
        driver.step();
        EXPECT_EQ(sounds->count("Audio/click.mp3"), 0) << "acts on release";
        EXPECT_EQ(running(), scene);
        driver.touchEnded(buttonPoint(c.x));
        EXPECT_EQ(sounds->count("Audio/click.mp3"), 1);
        EXPECT_EQ(DataManager::currentLevel, 5);
        driver.step();
        auto* slide = dynamic_cast<engine::TransitionSlideInL*>(running());
        ASSERT_NE(slide, nullptr) << "lost " << c.lost;
        EXPECT_FLOAT_EQ(slide->getDuration(), 0.2f);
        // The slide lasts 0.2 s, 12 frames at 60 a second, so 13 frames carry it past its end and
        // the new level is the running scene.
        driver.step(13);
        PlayScene* again = runningLayer<PlayScene>();
        ASSERT_NE(again, nullptr);
        EXPECT_NE(again, play);
        // The new attempt ends on a panel of its own.
        sounds->effects.clear();
        scene = running();
        play = again;
    }
}

TEST_F(ResultButtonsTest, NextOpensTheFollowingLevelAtOnce) {
    struct Case {
        int level, bestLevel, next, storedBestLevel;
    };
    // Winning level 5 with 5 as the best opens 6 and raises the best to 6. After level 69 the
    // current level goes to 0, and the best stays at 69.
    for (const Case& c : {Case{5, 5, 6, 6}, Case{69, 69, 0, 69}}) {
        DataManager::setBestLevel(c.bestLevel);
        ASSERT_NE(finish(c.level, 4000, 100), nullptr);
        ASSERT_TRUE(stepUntilRows());
        // Drops the click of the pass before, which would otherwise make the count below 2.
        sounds->effects.clear();
        driver.tap(buttonPoint(470));
        EXPECT_EQ(sounds->count("Audio/click.mp3"), 1);
        EXPECT_EQ(DataManager::currentLevel, c.next) << c.level;
        EXPECT_EQ(DataManager::getCurrentLevel(), c.next) << c.level;
        EXPECT_EQ(DataManager::getBestLevel(), c.storedBestLevel) << c.level;
        driver.step();
        EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(running()), nullptr);
        PlayScene* next = runningLayer<PlayScene>();
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next, play);
        scene = running();
        play = next;
    }
}

}  // namespace
