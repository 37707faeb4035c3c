// Danger marks and music, the end of the level with the result panel, and saving on the way
// out.
#include "PlayFixture.h"
#include "data/DataManager.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "menus/GameOver.h"
#include "menus/LevelSelectScene.h"

namespace {

using Kind = RecordingAudioBackend::Call::Kind;
constexpr const char* kDangerTrack = "Audio/dangerous.mp3";
constexpr const char* kNormalTrack = "Audio/background.mp3";
// Design units with y up: 70 in from the right edge and 49 down from the top, at (650, 1231).
constexpr engine::Vec2 kPauseButton{720 - 70, 1280 - 49};

// Counts the starts since recording began, so a test compares two readings to see whether a track
// was started again.
int trackStarts(const RecordingAudioBackend& audio) {
    int count = 0;
    for (const auto& call : audio.calls())
        count += call.kind == Kind::PlayMusic;
    return count;
}

// Sends just the key; a scene change it asks for shows after the next step.
void back(engine::FrameDriver& driver) {
    driver.pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
}

using DangerTest = PlayTest;

TEST_F(DangerTest, AHeadNearItsPathsEndBlinksAMarkThereAndPlaysTheDangerTrack) {
    writeLevel(kShortSet, {task(8, 0, 1)});
    ASSERT_NE(play(), nullptr);
    ASSERT_GT(stepUntil([&] { return scene->dangerMarks[0] != nullptr; }, 120), 0);
    engine::Sprite* mark = scene->dangerMarks[0];
    EXPECT_EQ(mark->getParent(), scene->ballLayer);
    EXPECT_EQ(mark->getPosition(), engine::Vec2(700, 1100));
    EXPECT_TRUE(scene->dangerMusicOn);
    EXPECT_EQ(playingTrack(), kDangerTrack);
    // Two blinks in two seconds, for as long as the danger lasts.
    int changes = 0;
    // At 60 steps a second the 240 frames are four seconds, so four blinks with two changes each
    // give 8. Whole blinks are covered, so the phase at the start does not matter.
    bool visible = mark->isVisible();
    for (int frame = 0; frame < 240; ++frame) {
        step();
        changes += mark->isVisible() != visible;
        visible = mark->isVisible();
    }
    EXPECT_EQ(changes, 8);
    // The same sprite has blinked throughout, rather than a new one made as the danger went on.
    EXPECT_EQ(scene->dangerMarks[0], mark);
}

TEST_F(DangerTest, TheDangerTrackPlaysWhileAnyPathHasAMark) {
    writeLevel(kSnakeSet, {task(8, 0, 2)});
    ASSERT_NE(play(), nullptr);
    // No step runs from here to the end of the test, so the child count changes through the marks
    // alone.
    const std::size_t field = scene->ballLayer->getChildrenCount();
    scene->addDangerous(0);
    EXPECT_EQ(playingTrack(), kDangerTrack);
    // Read after the first mark has started the track: neither a second path nor a repeated call
    // for path 0 may start it again. The three calls leave two marks, since a path has at most
    // one.
    const int starts = trackStarts(*audio);
    scene->addDangerous(1);
    scene->addDangerous(0);
    EXPECT_EQ(trackStarts(*audio), starts);
    EXPECT_EQ(scene->ballLayer->getChildrenCount(), field + 2);
    EXPECT_EQ(scene->dangerMarks[1]->getPosition(), engine::Vec2(700, 550));

    // Path 1 is still in danger, so the track must go on until its mark goes too.
    scene->removeDangerous(0);
    EXPECT_EQ(scene->dangerMarks[0], nullptr);
    EXPECT_EQ(playingTrack(), kDangerTrack);
    EXPECT_EQ(trackStarts(*audio), starts);
    scene->removeDangerous(1);
    EXPECT_EQ(playingTrack(), kNormalTrack);
    EXPECT_FALSE(scene->dangerMusicOn);
    EXPECT_EQ(scene->ballLayer->getChildrenCount(), field);
}

// The short level lost: the chain runs off its path's end and the remaining tasks pass.
class EndTest : public PlayTest {
  protected:
    // Each test begins on the very frame that ended the level, which the step counts below rely
    // on. The three tasks hold 30 + 10 + 10 = 50 balls, the quota checked in the first test.
    void SetUp() override {
        writeLevel(kShortSet, {task(30, 8, 1), task(10, 1, 1), task(10, 1, 1)});
        ASSERT_NE(play(), nullptr);
        ASSERT_GT(stepUntil([&] { return scene->allTasksDone; }, 600), 0);
        ASSERT_TRUE(scene->lost);
    }
    // Searches the running scene anew on each call; null while no result panel is up.
    GameOver* panel() const { return layerOf<GameOver>(running()); }
};

TEST_F(EndTest, TheResultPanelComesOneAndAHalfSecondsAfterTheLastTask) {
    EXPECT_EQ(scene->ballQuota, 50);
    EXPECT_FALSE(scene->isScheduled("myUpdate"));
    EXPECT_EQ(host->count("showAdvertise"), 1);
    // The frame that ended the level already counts as the delay's first of 90.
    step(88);
    EXPECT_EQ(panel(), nullptr);
    step(1);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(scene->pauseDepth, 1);
    // The pause panel cannot open over the result; the back key leads to the level map.
    driver.tap(kPauseButton);
    EXPECT_EQ(scene->pauseLayer, nullptr);
    back(driver);
    step();
    EXPECT_NE(layerOf<LevelSelectScene>(running()), nullptr);
}

// Leaves halfway through the 90 frame delay. The 120 steps at the end run well past the rest of
// it, to show that the pending panel does not turn up over the map.
TEST_F(EndTest, ABackKeyBeforeThePanelOpensTheLevelMap) {
    step(45);
    const int clicks = effectCount("Audio/click.mp3");
    back(driver);
    EXPECT_EQ(effectCount("Audio/click.mp3"), clicks + 1);
    step();
    EXPECT_NE(layerOf<LevelSelectScene>(running()), nullptr);
    EXPECT_EQ(playScene, nullptr);
    step(120);
    EXPECT_EQ(layerOf<GameOver>(running()), nullptr);
}

// The delay runs on under the pause panel: 30 + 60 steps pass its end. Each of the two panels then
// holds one level of pause, hence the depth of 2.
TEST_F(EndTest, ThePauseButtonStillWorksWhileTheLevelEnds) {
    step(30);
    driver.tap(kPauseButton);
    EXPECT_NE(scene->pauseLayer, nullptr);
    step(60);
    EXPECT_NE(panel(), nullptr);
    EXPECT_EQ(scene->pauseDepth, 2);
}

// Pausing and resuming falls inside the delay, and the last 120 steps go past its end. A second
// ending would show as another panel, another advertisement or a deeper pause.
TEST_F(EndTest, ResumingWhileTheLevelEndsDoesNotEndItTwice) {
    step(30);
    driver.tap(kPauseButton);
    step(10);
    driver.tap(kPauseButton);  // the resume button
    ASSERT_EQ(scene->pauseLayer, nullptr);
    step(120);
    // Counts the children directly, as panel() returns a single panel and could not tell one from
    // two.
    int panels = 0;
    for (engine::Node* child : running()->getChildren())
        panels += dynamic_cast<GameOver*>(child) != nullptr;
    EXPECT_EQ(panels, 1);
    // One advertisement for the pause, one for the end.
    EXPECT_EQ(host->count("showAdvertise"), 2);
    EXPECT_EQ(scene->pauseDepth, 1);
}

using SaveTest = PlayTest;

// The file holds 10 coins before play starts, and nothing here saves after the 4 are added and the
// sound is switched off. Reading back 14 therefore proves that leaving the scene wrote them.
TEST_F(SaveTest, LeavingThePlaySceneWritesTheProgressOfThePlay) {
    writeLevel(kSnakeSet, {task(8, 0, 1)});
    DataManager::setMyCoins(10);
    DataManager::saveData();
    ASSERT_NE(play(), nullptr);
    scene->addGold(4);
    DataManager::setSound(false);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The replacement takes effect in this step, so the save has to be done by its end.
    step();

    // Drops the values in memory, so the checks see what was written to disk.
    DataManager::resetForTests();
    DataManager::loadConfig();
    EXPECT_EQ(DataManager::getMyCoins(), 14);
    EXPECT_FALSE(DataManager::getSound());
}

}  // namespace
