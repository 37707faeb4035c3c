// The play screen as it is built, the task loop, and a level that cannot be played.
#include <vector>

#include "PlayFixture.h"
#include "chain/BallSeq.h"
#include "data/DataManager.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "support/LogCapture.h"
#include "menus/LevelSelectScene.h"
#include "menus/MyCoins.h"
#include "shooter/Cannon.h"

namespace {

// The bomb button on the bomb panel.
engine::Button* bombButton(const PlayScene* scene) {
    for (engine::Node* child : scene->bombPanel->getChildren())
        if (auto* button = dynamic_cast<engine::Button*>(child)) return button;
    return nullptr;
}

using ScreenTest = PlayTest;

TEST_F(ScreenTest, TheScreenIsBuiltInItsOrder) {
    writeLevel(kSnakeSet, {task(4, 0, 1), task(6, 0, 2)});
    ASSERT_NE(play(), nullptr);
    EXPECT_EQ(running()->getTag(), 34);
    EXPECT_EQ(scene->getTag(), 34);
    EXPECT_EQ(playScene, scene);
    EXPECT_EQ(visibleSize, engine::Size(720, 1280));

    // Background and play field first; the bars above them.
    const auto& layerChildren = scene->getChildren();
    ASSERT_GE(layerChildren.size(), 5u);
    EXPECT_EQ(layerChildren[1], static_cast<engine::Node*>(scene->ballLayer));
    EXPECT_EQ(scene->ballLayer->getContentSize(), engine::Size(720, 1280));
    EXPECT_EQ(scene->ballLayer->getPosition(), engine::Vec2(360, 640));
    EXPECT_EQ(scene->topBar->getPosition(), engine::Vec2(0, 1182));
    EXPECT_EQ(scene->topBar->getContentSize(), engine::Size(720, 98));
    EXPECT_EQ(scene->topBar->getLocalZOrder(), 12);
    ASSERT_NE(scene->coinCounter, nullptr);
    EXPECT_EQ(scene->coinCounter->getLocalZOrder(), 12);
    const float adHeight = 720 * 0.13f;
    EXPECT_EQ(scene->coinCounter->getPosition(),
              engine::Vec2(160, scene->coinCounter->getContentSize().height / 2 + adHeight));
    EXPECT_EQ(scene->bombPanel->getPosition(),
              engine::Vec2(620, scene->bombPanel->getContentSize().height / 2 + adHeight));

    // The bases in file order, the cannon above them on the first, the path picture on top.
    const auto& field = scene->ballLayer->getChildren();
    ASSERT_EQ(scene->emplacements.size(), 2u);
    EXPECT_EQ(field[0], scene->emplacements[0]);
    EXPECT_EQ(field[1], scene->emplacements[1]);
    EXPECT_EQ(field[2], scene->cannon);
    EXPECT_EQ(scene->emplacements[0]->getPosition(), kBase);
    EXPECT_EQ(scene->emplacements[1]->getPosition(), kSecondBase);
    EXPECT_EQ(scene->cannon->getPosition(), kBase);
    EXPECT_EQ(scene->shooterPosition, kBase);

    // What the bars show at the start.
    engine::Node* levelSign = scene->topBar->getChildren().front();
    EXPECT_EQ(readNumeral(levelSign->getChildren().front(), "number_8"), 1);
    EXPECT_EQ(readNumeral(scene->scoreLabel, "number_7"), 0);
    EXPECT_EQ(scene->scoreLabel->getParent(), scene->topBar);
    EXPECT_EQ(scene->scoreLabel->getPosition(), engine::Vec2(470, 50));
    EXPECT_EQ(scene->progressBar->getPercent(), 0);
    EXPECT_EQ(readNumeral(scene->bombPriceLabel, "number_7"), 10);
    EXPECT_EQ(scene->bombPriceLabel->getParent(), scene->bombPanel);
    EXPECT_EQ(playingTrack(), "Audio/background.mp3");

    // The cannon comes in after half a second.
    step(28);
    EXPECT_EQ(scene->cannon->getReadyBall(), nullptr);
    step(2);
    EXPECT_NE(scene->cannon->getReadyBall(), nullptr);
    EXPECT_NE(scene->cannon->getWaitBall(), nullptr);
}

TEST_F(ScreenTest, TasksRunInFileOrderWhileTheQuotaGrows) {
    writeLevel(kSnakeSet, {task(4, 0, 1), task(6, 0, 2), task(5, 0, 1)});
    DataManager::setMyCoins(200);
    ASSERT_NE(play(), nullptr);
    EXPECT_EQ(scene->progressTotal, 15);

    struct Seen {
        int target, quota, price;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    for (int round = 0; round < 3; ++round) {
        ASSERT_FALSE(scene->allTasksDone);
        seen.push_back({scene->currentTask->getTargetNumber(), scene->ballQuota,
                        readNumeral(scene->bombPriceLabel, "number_7")});
        // Once the task's balls are all in, a bomb clears the board and the next task starts.
        ASSERT_GT(stepUntil([&] { return !scene->generating; }, 300), 0);
        ASSERT_EQ(scene->generatedBallCount, scene->ballQuota);
        driver.tap(screenPoint(bombButton(scene)));
        ASSERT_GT(stepUntil([&] { return scene->allTasksDone || scene->generating; }, 10), 0);
        EXPECT_EQ(scene->progressTotal, 15);
    }
    // Bombs cost 10 x (bombs bought + 1) x the task's paths.
    EXPECT_EQ(seen, (std::vector<Seen>{{4, 4, 10}, {6, 10, 40}, {5, 15, 30}}));
    EXPECT_TRUE(scene->allTasksDone);
    EXPECT_TRUE(scene->tasks.empty());
    EXPECT_EQ(DataManager::getMyCoins(), 200 - 10 - 40 - 30);
    // Everything that entered was cleared.
    EXPECT_EQ(scene->eliminatedCount, 15);
    EXPECT_FLOAT_EQ(scene->progressBar->getPercent(), 100);
}

TEST_F(ScreenTest, ALevelThatCannotBePlayedLeadsToTheLevelMap) {
    const char* broken = R"({"path":90,"task":[]})";
    writeEncoded("level_data_encode/1.a", broken);
    LogCapture log;
    engine::Scene* instead = PlayScene::createScene();
    ASSERT_NE(instead, nullptr);
    EXPECT_NE(layerOf<LevelSelectScene>(instead), nullptr);
    EXPECT_EQ(layerOf<PlayScene>(instead), nullptr);
    EXPECT_TRUE(log.has(engine::LogLevel::Error, {"level 1", "task"}));
    EXPECT_EQ(playScene, nullptr);

    // Mended, it plays; the next level broken leaves the level on the screen the play layer.
    writeLevel(kSnakeSet, {task(4, 0, 1)});
    writeEncoded("level_data_encode/2.a", broken);
    engine::FileUtils::getInstance().purgeCachedEntries();
    ASSERT_NE(play(), nullptr);
    EXPECT_EQ(running()->getTag(), 34);
    DataManager::setCurrentLevel(1);
    EXPECT_NE(layerOf<LevelSelectScene>(PlayScene::createScene()), nullptr);
    EXPECT_TRUE(log.has(engine::LogLevel::Error, {"level 2", "task"}));
    EXPECT_EQ(playScene, scene);
    step(5);
    EXPECT_EQ(playScene, scene);
}

}  // namespace
