// Score and its display, the combo rule, bombs, coin rewards, progress and the combo bonus.
#include <set>
#include <vector>

#include "PlayFixture.h"
#include "chain/Ball.h"
#include "chain/BallSeq.h"
#include "chain/BallSeqControl.h"
#include "data/DataManager.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "menus/MyCoins.h"
#include "play/EffectManager.h"
#include "shooter/Cannon.h"

namespace {

// The children `parent` has now that are not in `before`.
std::vector<engine::Node*> added(const engine::Node* parent,
                                 const std::set<engine::Node*>& before) {
    std::vector<engine::Node*> fresh;
    for (engine::Node* child : parent->getChildren())
        if (!before.contains(child)) fresh.push_back(child);
    return fresh;
}

std::set<engine::Node*> childrenOf(const engine::Node* parent) {
    return {parent->getChildren().begin(), parent->getChildren().end()};
}

engine::Button* bombButton(const PlayScene* scene) {
    for (engine::Node* child : scene->bombPanel->getChildren())
        if (auto* button = dynamic_cast<engine::Button*>(child)) return button;
    return nullptr;
}

int ballsOnBoard() {
    int count = 0;
    for (BallSeq* seq : BallSeqControl::ballSeqs)
        count += static_cast<int>(seq->getBalls().size());
    return count;
}

class ScoreTest : public PlayTest {
  protected:
    // A chain that comes in and stands still from point 520 on, the cannon loaded and
    // listening: nothing scores unless the test makes it.
    void SetUp() override {
        writeLevel(kSnakeSet, {task(5, 0, 1)});
        ASSERT_NE(play(), nullptr);
        step(60);
        ASSERT_FALSE(scene->generating);
    }
};

TEST_F(ScoreTest, TheDisplayCountsUpInHundredsTensAndOnes) {
    struct Case {
        int gain;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {9, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {11, {10, 11}},
        {250, {100, 200, 210, 220, 230, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250}},
    };
    for (const Case& c : cases) {
        scene->setScore(0);
        scene->shownScore = 0;
        scene->addScore(c.gain);
        std::vector<int> shown;
        for (std::size_t frame = 0; frame < c.shown.size() + 3; ++frame) {
            step();
            const int now = readNumeral(scene->scoreLabel, "number_7");
            if (shown.empty() || shown.back() != now) shown.push_back(now);
        }
        EXPECT_EQ(shown, c.shown) << c.gain;
        EXPECT_EQ(scene->shownScore, c.gain);
        EXPECT_EQ(scene->scoreLabel->getParent(), static_cast<engine::Node*>(scene->topBar));
        EXPECT_EQ(scene->scoreLabel->getScale(), 0.7f);
    }
    // The score itself is only ever text.
    EXPECT_NE(scene->scoreText, "250");
    EXPECT_EQ(scene->getScore(), 250);
}

TEST_F(ScoreTest, EveryThirdShotComboAsksForAPowerUpThatTheChainsThenPlace) {
    std::vector<bool> requested;
    for (int combo = 1; combo <= 9; ++combo) {
        scene->addComboElimnate();
        requested.push_back(scene->popRequest);
        scene->popRequest = false;
    }
    EXPECT_EQ(requested,
              (std::vector<bool>{false, false, true, false, false, true, false, false, true}));
    EXPECT_EQ(scene->cannon->getPowerValue(), 9);

    // The twelfth: the chains put a power-up on a ball of the board (a draw of the empty
    // chain leaves it for the next frame).
    for (int combo = 10; combo <= 12; ++combo)
        scene->addComboElimnate();
    ASSERT_TRUE(scene->popRequest);
    EXPECT_GT(stepUntil([&] { return !scene->popRequest; }, 60), 0);
    int carriers = 0;
    for (BallSeq* seq : BallSeqControl::ballSeqs)
        for (Ball* ball : seq->getBalls())
            carriers += ball->getPropType() != PROP_NONE;
    EXPECT_EQ(carriers, 1);
}

TEST_F(ScoreTest, AOneCoinRewardIsCreditedAfterAFifthOfASecondWhileTheCoinFlies) {
    DataManager::setMyCoins(7);
    const std::set<engine::Node*> before = childrenOf(scene);
    const engine::Vec2 from{300, 900};
    scene->showAddCoins(1, from);
    step();
    const std::vector<engine::Node*> coins = added(scene, before);
    ASSERT_EQ(coins.size(), 1u);
    engine::RefPtr<engine::Node> coin(coins.front());
    EXPECT_EQ(coin->getLocalZOrder(), 12);

    step(10);
    EXPECT_EQ(DataManager::getMyCoins(), 7);
    step();  // 0.2 s
    EXPECT_EQ(DataManager::getMyCoins(), 8);
    EXPECT_EQ(coin->getParent(), scene);
    EXPECT_EQ(effectCount("Audio/getcoin.mp3"), 1);  // the counter's own

    // Halfway along its curve, a cubic Bezier from the hit over two raised points to the
    // counter.
    const engine::Vec2 counter = scene->coinCounter->getPosition();
    const engine::Vec2 c1{from.x, from.y + 200};
    const engine::Vec2 c2{counter.x, counter.y + 200};
    const engine::Vec2 half = (from + c1 * 3 + c2 * 3 + counter) * (1.0f / 8);
    step(31 - 12);
    EXPECT_NEAR(coin->getPositionX(), half.x, 0.01f);
    EXPECT_NEAR(coin->getPositionY(), half.y, 0.01f);
    EXPECT_FLOAT_EQ(coin->getScale(), 2.0f);
    step(30);
    EXPECT_EQ(coin->getPosition(), counter);
    EXPECT_EQ(coin->getParent(), nullptr);
    EXPECT_EQ(effectCount("Audio/getcoin.mp3"), 2);
}

TEST_F(ScoreTest, ComboBannerPaysFourHundredForTwoSixtyAboveWhereItStarted) {
    scene->rollbackComboCount = 2;
    const std::set<engine::Node*> before = childrenOf(scene->ballLayer);
    const engine::Vec2 at{360, 840};
    EffectManager::showComboEffect(at);
    std::vector<engine::Node*> shown = added(scene->ballLayer, before);
    ASSERT_EQ(shown.size(), 1u);
    engine::RefPtr<engine::Node> banner(shown.front());
    EXPECT_EQ(banner->getLocalZOrder(), 11);
    ASSERT_EQ(banner->getChildrenCount(), 1u);
    engine::Node* count = banner->getChildren().front();
    EXPECT_EQ(readNumeral(count, "number_4"), 2);
    EXPECT_EQ(count->getPosition(), engine::Vec2(banner->getContentSize().width, 0));
    EXPECT_EQ(effectCount("Audio/rollback_combo.mp3"), 1);

    step(30);
    EXPECT_FLOAT_EQ(banner->getScale(), 1.6f);
    step(24);
    EXPECT_EQ(banner->getPosition(), engine::Vec2(360, 900));
    EXPECT_FLOAT_EQ(banner->getScale(), 1.0f);
    EXPECT_EQ(scene->getScore(), 0);
    // A gap closing meanwhile does not change the bonus of this banner.
    scene->rollbackComboCount = 5;
    const std::set<engine::Node*> beforeBonus = childrenOf(scene->ballLayer);
    step(6);
    EXPECT_EQ(scene->getScore(), 400);
    EXPECT_EQ(scene->rollbackComboCount, 0);
    EXPECT_EQ(banner->getParent(), nullptr);
    shown = added(scene->ballLayer, beforeBonus);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(readNumeral(shown.front(), "number_7"), 400);
    EXPECT_EQ(shown.front()->getPosition(), engine::Vec2(360, 900));
    // The display runs up to it in hundreds, the last hundred in tens.
    std::vector<int> display;
    for (int frame = 0; frame < 5; ++frame) {
        step();
        display.push_back(readNumeral(scene->scoreLabel, "number_7"));
    }
    EXPECT_EQ(display, (std::vector<int>{100, 200, 300, 310, 320}));
}

TEST_F(ScoreTest, TheBarIsFullWhenEveryTargetBallAndEveryInsertedShotHasGone) {
    // The chain stands with balls around x = 340 and 392 on the top row: a shot straight up
    // joins it.
    DataManager::setMyCoins(100);
    driver.tap({360, 900});
    ASSERT_GT(stepUntil([&] { return !scene->flyingBall; }, 60), 0);
    EXPECT_EQ(scene->progressTotal, 6);
    ASSERT_GT(stepUntil([&] { return scene->eliminatedCount + ballsOnBoard() == 6; }, 120), 0);
    const float before = scene->progressBar->getPercent();
    EXPECT_FLOAT_EQ(before, static_cast<float>(scene->eliminatedCount * 100.0 / 6));

    driver.tap(screenPoint(bombButton(scene)));
    step();
    EXPECT_EQ(ballsOnBoard(), 0);
    EXPECT_EQ(scene->eliminatedCount, 6);
    EXPECT_FLOAT_EQ(scene->progressBar->getPercent(), 100);
}

// The bomb panel on a level of three paths: the first bomb costs 10 x 1 x 3 coins.
struct BombCase {
    int coins;
    bool bought;
    int coinsAfter;
    int priceAfter;
};

class BombTest : public PlayTest, public ::testing::WithParamInterface<BombCase> {};

TEST_P(BombTest, TheButtonBuysABombOnlyWithTheCoinsForIt) {
    const BombCase c = GetParam();
    writeLevel(kThreeSet, {task(9, 0, 3)});
    DataManager::setMyCoins(c.coins);
    ASSERT_NE(play(), nullptr);
    ASSERT_GT(stepUntil([&] { return !scene->generating; }, 300), 0);
    EXPECT_EQ(readNumeral(scene->bombPriceLabel, "number_7"), 30);
    const int balls = ballsOnBoard();
    ASSERT_EQ(balls, 9);

    driver.tap(screenPoint(bombButton(scene)));
    EXPECT_EQ(scene->bombRequest, c.bought);
    EXPECT_EQ(scene->bombsBought, c.bought ? 1 : 0);
    EXPECT_EQ(effectCount("Audio/click.mp3"), c.bought ? 1 : 0);
    EXPECT_EQ(DataManager::getMyCoins(), c.coinsAfter);
    EXPECT_EQ(readNumeral(scene->bombPriceLabel, "number_7"), c.priceAfter);
    EXPECT_EQ(readNumeral(scene->coinCounter->getChildByName("coinValue"), "number_6"),
              c.coinsAfter);

    // The chains' next frame blows up the front balls of every chain.
    step();
    EXPECT_FALSE(scene->bombRequest);
    EXPECT_EQ(ballsOnBoard(), c.bought ? 0 : balls);
}

INSTANTIATE_TEST_SUITE_P(Coins, BombTest,
                         ::testing::Values(BombCase{25, false, 25, 30}, BombCase{30, true, 0, 60},
                                           BombCase{31, true, 1, 60}),
                         [](const auto& info) {
                             return "coins_" + std::to_string(info.param.coins);
                         });

}  // namespace
