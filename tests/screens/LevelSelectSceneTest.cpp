/*
 * Drives the level map by touches and keys in fixed frames and checks its look, its scrolling and
 * its ways out. show() prepares a save, loads it and runs a new map, so the loops over cases reset
 * the director between rounds, and clear the recorded sounds where they count clicks. The map's
 * height runs from 0 at the first level down to -7245 at the last, and an icon's world position
 * tells where to tap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenHelpers.h"
#include "data/DataManager.h"
#include "engine/platform/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Transition.h"
#include "menus/LevelSelectScene.h"
#include "menus/MyCoins.h"
#include "menus/StartScene.h"
#include "play/PlayScene.h"
#include "support/MenuFixture.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

class LevelSelectSceneTest : public MenuFixture {
  protected:
    /// The map built from progress with `best` unlocked and `current` chosen last.
    void show(
        int best, int current, const std::function<void()>& more = [] {}) {
        prepareSave([&] {
            DataManager::setBestLevel(best);
            more();
            // Set last, because `more` may choose another level to store a result for it.
            DataManager::setCurrentLevel(current);
        });
        loadProgress();
        run(LevelSelectScene::createScene());
        map = runningLayer<LevelSelectScene>();
        ASSERT_NE(map, nullptr);
    }

    int mapY() const { return static_cast<int>(map->getMap()->getPositionY()); }
    engine::Sprite* icon(int level) const { return map->getLevelIcons().at(level); }
    engine::Vec2 iconInWorld(int level) const { return worldPosition(icon(level)); }
    /// Where the arrow belongs over `level`'s icon, in the map's space.
    engine::Vec2 arrowPlaceOver(int level) const {
        // The icon sits on a page inside the map, so its place goes through world space to become
        // one in the map's space, where the arrow lives. 70 is the arrow's height over the icon.
        return map->getMap()->convertToNodeSpace(iconInWorld(level)) + engine::Vec2(0, 70);
    }

    /// A finger put down at `from` and moved `dy` up in `frames` equal steps, a frame
    /// after each, then lifted there.
    void drag(engine::Vec2 from, float dy, int frames) {
        driver.touchBegan(from);
        for (int i = 1; i <= frames; ++i) {
            // The last move, with i equal to frames, lands on the point of the lift, so the lift
            // adds no distance.
            driver.touchMoved(from + engine::Vec2(0, dy * static_cast<float>(i) / frames));
            driver.step();
        }
        driver.touchEnded(from + engine::Vec2(0, dy));
    }

    /// The map's moves over the next `frames` frames.
    std::vector<int> nextMoves(int frames) {
        std::vector<int> moves;
        for (int i = 0; i < frames; ++i) {
            const int before = mapY();
            driver.step();
            moves.push_back(mapY() - before);
        }
        return moves;
    }

    LevelSelectScene* map = nullptr;
};

TEST_F(LevelSelectSceneTest, LevelsUpToTheBestAreOpenWithNumberAndStars) {
    // 0 opens a single level; 16 reaches past the first page of 15 to the second icon of the next.
    for (int best : {0, 16}) {
        show(best, 0, [] {
            // The star count is stored for the current level, so that is set first.
            DataManager::setCurrentLevel(0);
            DataManager::setCurrentStar(3);
        });
        // 70 levels at 15 a page need five pages, the last with 10.
        ASSERT_EQ(map->getLevelIcons().size(), 70u);
        ASSERT_EQ(map->getPages().size(), 5u);
        for (int level = 0; level < 70; ++level) {
            SCOPED_TRACE("best " + std::to_string(best) + ", level " + std::to_string(level));
            engine::Sprite* shown = icon(level);
            EXPECT_EQ(shown->getParent(), map->getPages().at(level / 15));
            if (level > best) {
                EXPECT_EQ(pictureOf(shown), "level_select/icon_close.png");
                EXPECT_EQ(shown->getChildrenCount(), 0u);
                continue;
            }
            EXPECT_EQ(pictureOf(shown), "level_select/icon_open.png");
            ASSERT_EQ(shown->getChildrenCount(), 2u);
            EXPECT_EQ(shownNumber(shown->getChildren()[0], "number_7"), level + 1);
            EXPECT_EQ(pictureOf(shown->getChildren()[1]),
                      level == 0 ? "level_select/star_3.png" : "level_select/star_0.png");
        }
        engine::Director::getInstance()->reset();
    }
}

TEST_F(LevelSelectSceneTest, TheMapStartsWithTheCurrentLevelAboutTwoThirdsUp) {
    struct Case {
        int current;
        int y;
    };
    // Level 21 (index 20) is place 5 of page 1, at height 651 on it: 852 - (1705 + 651).
    for (Case c : {Case{0, 0}, Case{14, 852 - 1648}, Case{20, -1504}, Case{69, -6820}}) {
        // 852 is about two thirds of the 1280 screen height. Level 0 sits too low to be brought up
        // there, so the map stays at its end at 0. Level 69 is on page 4 at height 852: 852 - (4 *
        // 1705 + 852) = -6820.
        show(69, c.current);
        EXPECT_EQ(mapY(), c.y) << "current level " << c.current;
        EXPECT_FLOAT_EQ(map->getMap()->getPositionX(), 360);
        engine::Director::getInstance()->reset();
    }
}

TEST_F(LevelSelectSceneTest, TheArrowAndThePulseMarkTheCurrentLevel) {
    show(10, 7);
    engine::Sprite* arrow = map->getArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getParent(), map->getMap());
    EXPECT_EQ(arrow->getPosition(), arrowPlaceOver(7));
    ASSERT_EQ(arrow->getChildrenCount(), 1u);
    auto* sparkles = dynamic_cast<engine::ParticleSystem*>(arrow->getChildren()[0]);
    ASSERT_NE(sparkles, nullptr);
    EXPECT_EQ(sparkles->getPositionType(), engine::ParticlePositionType::FREE);

    // After 0.3 s the arrow has risen by 30 and the current icon has grown, while its neighbour
    // keeps its size.
    driver.step(18);
    EXPECT_EQ(arrow->getPosition(), arrowPlaceOver(7) + engine::Vec2(0, 30));
    EXPECT_GT(icon(7)->getScale(), 1.05f);
    EXPECT_FLOAT_EQ(icon(6)->getScale(), 1.0f);
}

TEST_F(LevelSelectSceneTest, AMoveOfFivePointsIsStillATap) {
    struct Case {
        float dy;
        bool tap;
    };
    // Downward moves, since the map is at 0 and could not go higher: -5 leaves it there and
    // chooses level 0, -6 moves it to -6 and chooses nothing.
    for (Case c : {Case{-5, true}, Case{-6, false}}) {
        show(3, 3);
        const engine::Vec2 at = iconInWorld(0);
        driver.touchBegan(at);
        driver.touchMoved(at + engine::Vec2(0, c.dy));
        driver.touchEnded(at + engine::Vec2(0, c.dy));
        EXPECT_EQ(mapY(), c.tap ? 0 : static_cast<int>(c.dy)) << c.dy;
        EXPECT_EQ(DataManager::getCurrentLevel(), c.tap ? 0 : 3) << c.dy;
        EXPECT_EQ(sounds->count("Audio/click.mp3"), c.tap ? 1 : 0) << c.dy;
        engine::Director::getInstance()->reset();
        sounds->effects.clear();
    }
}

TEST_F(LevelSelectSceneTest, AQuickDragFlingsWithADecayingStep) {
    struct Case {
        float dy;
        int sign;
    };
    // The drag covers 20 points a frame. After the lift the step loses one each frame, 19, 18 and
    // so on to 1, which adds 190 points; zeros fill the list up to 25 frames.
    std::vector<int> slowing;
    for (int step = 19; step >= 1; --step)
        slowing.push_back(step);
    slowing.resize(25, 0);
    for (Case c : {Case{200, 1}, Case{-200, -1}}) {
        // Level 31 starts the map at 852 - (2 * 1705 + 78), far from both ends.
        show(69, 30);
        ASSERT_EQ(mapY(), -2636);
        drag({360, 600}, c.dy, 10);
        EXPECT_EQ(mapY(), -2636 + static_cast<int>(c.dy));
        std::vector<int> expected;
        for (int move : slowing)
            expected.push_back(move * c.sign);
        EXPECT_EQ(nextMoves(25), expected) << c.dy;
        engine::Director::getInstance()->reset();
    }
}

TEST_F(LevelSelectSceneTest, ASlowOrShortDragDoesNotFling) {
    show(69, 30);
    // As fast as the flinging drag, 20 points a frame, but 60 points long instead of 200.
    drag({360, 600}, 60, 3);
    EXPECT_EQ(mapY(), -2636 + 60);
    EXPECT_EQ(nextMoves(10), std::vector<int>(10, 0));
}

TEST_F(LevelSelectSceneTest, ANewTouchStopsTheFling) {
    show(69, 30);
    drag({360, 600}, 200, 10);
    // Two frames use up the steps 19 and 18; without the touch 17 would come next.
    driver.step(2);
    driver.touchBegan({360, 600});
    EXPECT_EQ(nextMoves(10), std::vector<int>(10, 0));
}

TEST_F(LevelSelectSceneTest, DraggingBeyondEitherEndHoldsTheMapThere) {
    struct Case {
        int current;
        float dy;
        int end;
    };
    // Five pages of 1705 make 8525, so -7245 brings the top of the map to the top of the 1280
    // screen. From -6820 the first half of the drag, -500, already passes it.
    for (Case c : {Case{0, 300, 0}, Case{69, -1000, 1280 - 8525}}) {
        show(69, c.current);
        driver.touchBegan({360, 600});
        driver.touchMoved({360, 600 + c.dy / 2});
        driver.step();
        driver.touchMoved({360, 600 + c.dy});
        driver.step(5);
        EXPECT_EQ(mapY(), c.end) << "while dragging";
        driver.touchEnded({360, 600 + c.dy});
        // Longer than the 19 moving frames of the fling above, so a late overshoot would show.
        driver.step(30);
        EXPECT_EQ(mapY(), c.end) << "after the fling";
        engine::Director::getInstance()->reset();
    }
}

TEST_F(LevelSelectSceneTest, OnlyOpenLevelsTakeATap) {
    struct Case {
        int best;
        int tapped;
        bool chosen;
    };
    const Case cases[] = {
        {0, 0, true},    {0, 1, false},  {3, 3, true},   {3, 4, false},
        {14, 15, false}, {20, 16, true}, {69, 69, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("best " + std::to_string(c.best) + ", tap " + std::to_string(c.tapped));
        // The map starts where the tapped icon is on the screen.
        show(c.best, c.tapped);
        // No level has this number, so it is still there when a tap is refused. The pair 14 and 15
        // puts the limit between two pages.
        DataManager::currentLevel = -1;
        driver.tap(iconInWorld(c.tapped));
        EXPECT_EQ(DataManager::currentLevel, c.chosen ? c.tapped : -1);
        EXPECT_EQ(sounds->count("Audio/click.mp3"), c.chosen ? 1 : 0);
        engine::Director::getInstance()->reset();
        sounds->effects.clear();
    }
}

TEST_F(LevelSelectSceneTest, AChosenLevelMovesTheArrowBouncesAndOpensThePlayScene) {
    show(5, 0);
    driver.tap(iconInWorld(3));
    EXPECT_EQ(DataManager::currentLevel, 3);
    EXPECT_EQ(DataManager::getCurrentLevel(), 3);
    EXPECT_EQ(DataManager::getSelectedBigLevel(), 0);
    EXPECT_EQ(map->getArrow()->getPosition(), arrowPlaceOver(3));

    // Six frames are half of the bounce. After five more, 11 in all, it is still under way; the
    // twelfth ends it.
    driver.step(6);
    EXPECT_FLOAT_EQ(icon(3)->getScale(), 1.2f);
    driver.step(5);
    EXPECT_EQ(host->count("showAdvertise"), 0);
    // The bounce ends after 0.2 s: the advertisement, then the play scene in its place.
    driver.step();
    EXPECT_EQ(host->count("showAdvertise"), 1);
    EXPECT_NE(runningLayer<PlayScene>(), nullptr) << "not replaced without transition";
}

TEST_F(LevelSelectSceneTest, ACancelledTouchLeavesNoDragBehind) {
    show(3, 0);
    driver.touchBegan({360, 600});
    driver.touchMoved({360, 560});
    driver.touchCancelled({360, 560});
    // The map has followed the finger 40 points down, so the cancel came in the middle of a real
    // drag.
    ASSERT_EQ(mapY(), -40) << "the touch did not drag";
    driver.tap(iconInWorld(2));
    EXPECT_EQ(DataManager::currentLevel, 2) << "the next touch was refused";
}

TEST_F(LevelSelectSceneTest, TheBackButtonAndKeysSlideBackToTheTitle) {
    struct Case {
        const char* what;
        std::function<void(engine::FrameDriver&)> act;
        int ads;
    };
    const Case cases[] = {
        {"button",
         [](engine::FrameDriver& d) {
             d.tap({10 + 52, 1280 - 10 - 52});
         },
         1},
        {"back", [](engine::FrameDriver& d) { d.pressKey(Key::KEY_BACK); }, 0},
        {"backspace", [](engine::FrameDriver& d) { d.pressKey(Key::KEY_BACKSPACE); }, 0},
        {"enter", [](engine::FrameDriver& d) { d.pressKey(Key::KEY_ENTER); }, 0},
    };
    for (const Case& c : cases) {
        show(3, 0);
        // Showing the map may have called the host already; the count below is for the way back
        // alone.
        host->calls.clear();
        c.act(driver);
        driver.step();
        auto* slide = dynamic_cast<engine::TransitionSlideInL*>(running());
        ASSERT_NE(slide, nullptr) << c.what;
        EXPECT_FLOAT_EQ(slide->getDuration(), 0.2f);
        // The title is still sliding in, so it is looked for in the incoming scene rather than as
        // the running layer.
        EXPECT_NE(layerOf<StartScene>(slide->getInScene()), nullptr) << c.what;
        EXPECT_EQ(host->count("showAdvertise"), c.ads) << c.what;
        EXPECT_EQ(sounds->count("Audio/click.mp3"), 1) << c.what;
        EXPECT_EQ(DataManager::currentLevel, 0) << c.what << ": a level was tapped";
        engine::Director::getInstance()->reset();
        sounds->effects.clear();
    }
}

TEST_F(LevelSelectSceneTest, OtherKeysDoNothing) {
    show(3, 0);
    driver.pressKey(Key::KEY_A);
    driver.pressKey(Key::KEY_SPACE);
    driver.step();
    EXPECT_EQ(runningLayer<LevelSelectScene>(), map);
    EXPECT_TRUE(sounds->effects.empty());
}

TEST_F(LevelSelectSceneTest, TheCoinCounterSitsAboveTheBanner) {
    show(3, 0);
    MyCoins* coins = nullptr;
    for (engine::Node* child : map->getChildren())
        if (auto* found = dynamic_cast<MyCoins*>(child)) coins = found;
    ASSERT_NE(coins, nullptr);
    EXPECT_FLOAT_EQ(coins->getPositionX(), 160);
    EXPECT_FLOAT_EQ(coins->getPositionY(), 111 / 2.0f + 720 * 0.13f);
}

// The function is static and needs no running scene, hence no fixture. Both ends of the range from
// -7245 to 0 are kept, and one point beyond either is pulled back.
TEST(LevelSelectAdjustY, ClampsToTheScrollRange) {
    struct Case {
        int y;
        int expected;
    };
    for (Case c :
         {Case{1, 0}, Case{0, 0}, Case{-3000, -3000}, Case{-7245, -7245}, Case{-7246, -7245}}) {
        EXPECT_EQ(LevelSelectScene::adjustY(c.y), c.expected) << c.y;
    }
}

}  // namespace
