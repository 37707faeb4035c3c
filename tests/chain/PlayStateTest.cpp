/*
 * Drives the play layer directly, without a running chain, and checks what it stores, pays out and
 * shows. A test calls the layer or `EffectManager`, advances the clock with `step`, then reads
 * fields, child nodes and recorded sounds back. Time is counted in frames at 60 a second, so many
 * checks come in pairs, just before and just after an effect is due. New effects are found as the
 * last child of `ballLayer`, which works only while nothing else is added after them.
 */
#include <gtest/gtest.h>

#include "ChainFixture.h"
#include "data/StringUtil.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/ui/LoadingBar.h"
#include "play/EffectManager.h"

namespace {

using PlayStateTest = ChainTest;

TEST_F(PlayStateTest, NewPlayLayerStartsFromTheInitialState) {
    engine::RefPtr<PlayScene> fresh(PlayScene::createWithoutScreen());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(playScene, fresh.get());
    EXPECT_EQ(visibleSize, engine::Size(720, 1280));
    EXPECT_EQ(fresh->cannon, nullptr);
    EXPECT_EQ(fresh->flyingBall, nullptr);
    EXPECT_TRUE(fresh->emplacements.empty());
    EXPECT_EQ(fresh->shotSpeed, 26);
    EXPECT_EQ(fresh->generatedBallCount, 0);
    EXPECT_EQ(fresh->elimAnimCount, 0);
    EXPECT_EQ(fresh->comboCount, 0);
    EXPECT_EQ(fresh->rollbackComboCount, 0);
    EXPECT_FALSE(fresh->popRequest);
    EXPECT_EQ(fresh->shownScore, 0);
    EXPECT_FALSE(fresh->lost);
    EXPECT_FALSE(fresh->allTasksDone);
    EXPECT_EQ(fresh->scoreText, "");
    EXPECT_EQ(fresh->getScore(), 0);
    EXPECT_EQ(fresh->progressTotal, 0);
    EXPECT_TRUE(fresh->generating);
    EXPECT_EQ(fresh->ballQuota, 0);
    EXPECT_EQ(fresh->eliminatedCount, 0);
    EXPECT_EQ(fresh->currentTask, nullptr);
    EXPECT_TRUE(fresh->tasks.empty());
    EXPECT_FALSE(fresh->bombRequest);
    EXPECT_EQ(fresh->bombBasePrice, 10);
    EXPECT_EQ(fresh->bombsBought, 0);
    for (engine::Sprite* mark : fresh->dangerMarks)
        EXPECT_EQ(mark, nullptr);
    EXPECT_FALSE(fresh->dangerMusicOn);
    EXPECT_EQ(fresh->pauseDepth, 0);
    EXPECT_EQ(fresh->ballLayer, nullptr);
    EXPECT_EQ(fresh->shooterPosition, engine::Vec2(0, 0));
    // A layer that goes leaves no pointer behind.
    fresh = nullptr;
    // Dropping the reference need not destroy the layer: what a create call made stays in the
    // autorelease pool until it is drained, and no frame runs here to do that. The global is
    // therefore checked after this.
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(playScene, nullptr);
}

// Each read decodes the text again, so adding 55 to 12345 has to decode, add and encode to give
// 12400.
TEST_F(PlayStateTest, ScoreIsKeptAsEncodedDecimalText) {
    scene->setScore(12345);
    // The literal pins the encoded form itself; the round trip alone would still pass if encoding
    // and decoding changed together.
    EXPECT_EQ(scene->scoreText, "NzITMDU=");
    EXPECT_EQ(StringUtil::decodeData(scene->scoreText), "12345");
    scene->addScore(55);
    EXPECT_EQ(scene->getScore(), 12400);
    // Text that decodes properly but holds no number reads as a score of 0.
    scene->scoreText = StringUtil::encodeData("not a number");
    EXPECT_EQ(scene->getScore(), 0);
}

TEST_F(PlayStateTest, ScorePopUpPaysAtOnceAndFloatsUpForASecond) {
    const std::size_t children = scene->ballLayer->getChildrenCount();
    EffectManager::showScoreEffect({100, 100}, 15);
    EXPECT_EQ(scene->getScore(), 15);
    ASSERT_EQ(scene->ballLayer->getChildrenCount(), children + 1);
    engine::Node* numeral = scene->ballLayer->getChildren().back();
    EXPECT_EQ(numeral->getChildrenCount(), 2u);  // two digits
    EXPECT_EQ(numeral->getScale(), 0.5f);
    EXPECT_EQ(numeral->getLocalZOrder(), 11);
    // The numeral leaves its parent when its second is over, so this reference keeps it alive for
    // the last two checks.
    engine::RefPtr<engine::Node> keep(numeral);
    // Half of the 40-unit rise, from 100 to 140, would be 120; the band of 10 either way leaves
    // the exact easing open.
    step(30);
    EXPECT_GT(numeral->getPositionY(), 110);
    EXPECT_LT(numeral->getPositionY(), 130);
    // 61 frames in all, one more than the second needs, so the removal has run too.
    step(31);
    EXPECT_EQ(numeral->getPosition(), engine::Vec2(100, 140));
    EXPECT_EQ(numeral->getParent(), nullptr);
}

// The bonus is 100 doubled once per combo: a count of 2 gives 100 x 2 x 2 = 400. Paying it also
// sets the count back to 0.
TEST_F(PlayStateTest, ComboBannerPaysDoublingBonusesAboutASecondLater) {
    struct Case {
        int combo;
        int bonus;
    };
    for (Case c : {Case{1, 200}, Case{2, 400}, Case{3, 800}}) {
        scene->setScore(0);
        scene->rollbackComboCount = c.combo;
        EffectManager::showComboEffect({360, 840});
        engine::Node* banner = scene->ballLayer->getChildren().back();
        ASSERT_EQ(banner->getChildrenCount(), 1u);  // the combo count, one digit
        EXPECT_EQ(banner->getChildren().front()->getChildrenCount(), 1u);
        // The count may still grow while the banner is up; the bonus keeps the shown value.
        scene->rollbackComboCount = c.combo + 4;
        // Nothing is paid by frame 55 and everything by frame 65, which leaves the exact frame
        // free.
        step(55);
        EXPECT_EQ(scene->getScore(), 0) << c.combo;
        step(10);
        EXPECT_EQ(scene->getScore(), c.bonus) << c.combo;
        EXPECT_EQ(scene->rollbackComboCount, 0);
        // The bonus rises from 60 units above where the banner started.
        engine::Node* bonus = scene->ballLayer->getChildren().back();
        EXPECT_EQ(bonus->getChildrenCount(), 3u);
        EXPECT_NEAR(bonus->getPositionX(), 360, 1e-3);
        EXPECT_GT(bonus->getPositionY(), 900);
        EXPECT_LT(bonus->getPositionY(), 940);
    }
    EXPECT_EQ(sounds->count("Audio/rollback_combo.mp3"), 3);
}

TEST_F(PlayStateTest, CountersFollowTheChainEvents) {
    scene->addBallNumber();
    scene->addBallNumber();
    EXPECT_EQ(scene->generatedBallCount, 2);
    scene->addEliminatedNumber();  // no bar and no total yet
    EXPECT_EQ(scene->eliminatedCount, 1);

    scene->progressBar = engine::LoadingBar::create("effect/burst.png");
    ASSERT_NE(scene->progressBar, nullptr);
    scene->addChild(scene->progressBar);
    scene->progressTotal = 8;
    scene->addEliminatedNumber();
    EXPECT_FLOAT_EQ(scene->progressBar->getPercent(), 25);
    // One ball of eight is already counted before the bar exists, so the next makes 2 / 8 = 25
    // percent and these six complete the total.
    for (int i = 0; i < 6; ++i)
        scene->addEliminatedNumber();
    EXPECT_FLOAT_EQ(scene->progressBar->getPercent(), 100);
    scene->addRollbackComboElimnate();
    scene->addRollbackComboElimnate();
    EXPECT_EQ(scene->rollbackComboCount, 2);
    EXPECT_FALSE(scene->popRequest);
}

TEST_F(PlayStateTest, CoinRewardCreditsAfterTheLastCoinSetsOff) {
    const int coins = DataManager::getMyCoins();
    scene->showAddCoins(3, {300, 500});
    // Coins set off at 0, 0.2 and 0.4 s; the credit comes at 0.6 s (frame 36).
    step(35);
    EXPECT_EQ(DataManager::getMyCoins(), coins);
    step(1);
    EXPECT_EQ(DataManager::getMyCoins(), coins + 3);
    // Each coin lands 1.0 s after it set off, with the coin sound.
    step(47);
    EXPECT_EQ(sounds->count("Audio/getcoin.mp3"), 2);
    step(30);
    EXPECT_EQ(sounds->count("Audio/getcoin.mp3"), 3);
}

TEST_F(PlayStateTest, DangerMusicPlaysWhileAnyPathHasAMark) {
    usePaths({straightPath(1000), straightPath(800)});
    scene->addDangerous(0);
    // Marking the same path twice must not start the music again: the log below holds a single
    // stop and play.
    scene->addDangerous(0);
    scene->addDangerous(1);
    ASSERT_NE(scene->dangerMarks[0], nullptr);
    ASSERT_NE(scene->dangerMarks[1], nullptr);
    // The mark stands on the last point of its path, index 799 of 800.
    EXPECT_EQ(scene->dangerMarks[1]->getPosition(), engine::Vec2(799, 600));
    EXPECT_EQ(sounds->music, (std::vector<std::string>{"stop", "play Audio/dangerous.mp3"}));

    // The marks blink for ever.
    bool hidden = false;
    for (int i = 0; i < 120; ++i) {
        step();
        hidden = hidden || !scene->dangerMarks[0]->isVisible();
    }
    EXPECT_TRUE(hidden);

    scene->removeDangerous(0);
    EXPECT_EQ(scene->dangerMarks[0], nullptr);
    // Path 1 is still marked, so the music plays on and the log gains no entry.
    EXPECT_TRUE(scene->dangerMusicOn);
    EXPECT_EQ(sounds->music.size(), 2u);
    scene->removeDangerous(1);
    EXPECT_FALSE(scene->dangerMusicOn);
    EXPECT_EQ(sounds->music.back(), "play Audio/background.mp3");
}

}  // namespace
