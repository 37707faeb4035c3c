// The pause panel, its five buttons, and the back key during play.
#include <vector>

#include "PlayFixture.h"
#include "chain/Ball.h"
#include "chain/BallSeq.h"
#include "chain/BallSeqControl.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "menus/LevelSelectScene.h"
#include "shooter/Cannon.h"

namespace {

using Kind = RecordingAudioBackend::Call::Kind;
constexpr engine::Vec2 kPauseButton{720 - 70, 1280 - 49};
constexpr const char* kClick = "Audio/click.mp3";
constexpr const char* kNormalTrack = "Audio/background.mp3";

// The values double as indices into the pause layer's children, kResume being 0 and kMusic 4, so
// their order has to match the order in which the panel adds its buttons.
enum PanelButton { kResume, kLevelMap, kRetry, kSound, kMusic };

class PauseTest : public PlayTest {
  protected:
    // A chain that keeps moving, the touch listener up and the cannon's entrance over.
    void SetUp() override {
        writeLevel(kSnakeSet, {task(40, 2, 1)});
        ASSERT_NE(play(), nullptr);
        step(100);
    }

    // Usable only while the panel is up, since it reads through scene->pauseLayer. A child that is
    // not a button comes back as null.
    engine::Button* panelButton(PanelButton which) const {
        return dynamic_cast<engine::Button*>(
            scene->pauseLayer->getChildren().at(static_cast<std::size_t>(which)));
    }
    // Taps the button where it stands at that moment. Right after opening all five share one
    // place, so the tests step 12 frames before they press any but the first.
    void press(PanelButton which) { driver.tap(screenPoint(panelButton(which))); }
    void back() { driver.pressKey(engine::EventKeyboard::KeyCode::KEY_BACK); }
    // The path point of the front ball in the first chain that has balls, or -1 when every chain
    // is empty.
    int headPoint() const {
        for (BallSeq* seq : BallSeqControl::ballSeqs)
            if (!seq->getBalls().empty()) return seq->getBalls().front()->getCurrentPoint();
        return -1;
    }
    // Counts over the whole recording, so a test either expects a running total or takes the count
    // beforehand and compares with that.
    int musicCalls(Kind kind) const {
        int count = 0;
        for (const auto& call : audio->calls())
            count += call.kind == kind;
        return count;
    }
};

TEST_F(PauseTest, TwoPressesOpenOnePanelAndTheBackKeyClosesAndOpensIt) {
    // Two fingers on the pause button: the second release finds the panel up already.
    driver.touchBegan(kPauseButton, 0);
    // Both fingers go down before either is lifted, so both presses begin while no panel is there
    // to swallow them.
    driver.touchBegan(kPauseButton, 1);
    driver.touchEnded(kPauseButton, 1);
    driver.touchEnded(kPauseButton, 0);
    ASSERT_NE(scene->pauseLayer, nullptr);
    EXPECT_EQ(scene->pauseDepth, 1);
    EXPECT_EQ(running()->getChildrenCount(), 2u);
    EXPECT_EQ(scene->pauseLayer->getParent(), running());
    // The five buttons, then the line that tells of the hints.
    ASSERT_EQ(scene->pauseLayer->getChildrenCount(), 6u);
    EXPECT_NE(dynamic_cast<engine::Label*>(scene->pauseLayer->getChildren().back()), nullptr);
    // One advertisement, one click and one music pause: the second release did not run the opening
    // again.
    EXPECT_EQ(host->count("showAdvertise"), 1);
    EXPECT_EQ(effectCount(kClick), 1);
    EXPECT_EQ(musicCalls(Kind::PauseMusic), 1);
    EXPECT_FALSE(scene->isScheduled("myUpdate"));

    back();
    EXPECT_EQ(scene->pauseLayer, nullptr);
    EXPECT_EQ(scene->pauseDepth, 0);
    EXPECT_EQ(running()->getChildrenCount(), 1u);
    EXPECT_TRUE(scene->isScheduled("myUpdate"));
    EXPECT_EQ(playingTrack(), kNormalTrack);

    back();
    EXPECT_NE(scene->pauseLayer, nullptr);
    EXPECT_EQ(scene->pauseDepth, 1);
    EXPECT_EQ(host->count("showAdvertise"), 2);
    // Other keys do nothing.
    driver.pressKey(engine::EventKeyboard::KeyCode::KEY_ENTER);
    EXPECT_NE(scene->pauseLayer, nullptr);
}

TEST_F(PauseTest, ThePanelStopsTheChainsAndSwallowsTouchesWhileActionsGoOn) {
    driver.tap(kPauseButton);
    const int head = headPoint();
    const float rotation = scene->cannon->getBarrelRotation();
    const int coins = DataManager::getMyCoins();
    // Coins and score handed over while paused must still arrive within the 30 frames below,
    // though the chains stand still.
    scene->showAddCoins(1, {300, 900});
    scene->addScore(5);
    // A whole drag and release over the field: it must neither turn the barrel nor fire.
    driver.touchBegan({460, 370});
    driver.touchMoved({560, 270});
    driver.touchEnded({360, 900});
    step(30);
    EXPECT_EQ(headPoint(), head);
    EXPECT_EQ(scene->flyingBall, nullptr);
    EXPECT_EQ(scene->cannon->getBarrelRotation(), rotation);
    EXPECT_EQ(DataManager::getMyCoins(), coins + 1);
    EXPECT_EQ(readNumeral(scene->scoreLabel, "number_7"), 5);

    driver.tap(kPauseButton);  // the resume button sits where the pause button is
    EXPECT_EQ(scene->pauseLayer, nullptr);
    step(1);
    // One frame after the resume the head is two points on, so the 30 paused frames are not made
    // up for.
    EXPECT_EQ(headPoint(), head + 2);
}

TEST_F(PauseTest, TheButtonsDropOutFromUnderTheResumeButton) {
    driver.tap(kPauseButton);
    // No frame has run since the tap, so the buttons are still stacked on the pause button.
    for (PanelButton which : {kResume, kLevelMap, kRetry, kSound, kMusic})
        EXPECT_EQ(panelButton(which)->getPosition(), kPauseButton) << which;
    EXPECT_EQ(panelButton(kResume)->getScale(), 0.75f);
    EXPECT_EQ(panelButton(kMusic)->getScale(), 1.0f);
    step(12);
    // Indexed by PanelButton, in design units downwards: the music button ends at 1231 - 800 =
    // 431.
    const float drops[] = {0, 200, 400, 600, 800};
    for (PanelButton which : {kResume, kLevelMap, kRetry, kSound, kMusic})
        EXPECT_EQ(panelButton(which)->getPosition(), kPauseButton - engine::Vec2(0, drops[which]))
            << which;
}

TEST_F(PauseTest, TheLevelMapButtonLeavesAndRetryPlaysTheLevelAgain) {
    scene->addScore(120);
    driver.tap(kPauseButton);
    step(12);
    press(kRetry);
    step();
    PlayScene* again = layerOf<PlayScene>(running());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(playScene, again);
    EXPECT_EQ(again->getScore(), 0);
    EXPECT_EQ(again->pauseDepth, 0);
    // The new game keeps the same recording, so this total goes on to 2 when the level map button
    // is pressed below.
    EXPECT_EQ(musicCalls(Kind::ResumeMusic), 1);

    // The fixture still points at the scene that was replaced; driving the new one needs this
    // first.
    scene = again;
    step(60);
    driver.tap(kPauseButton);
    step(12);
    press(kLevelMap);
    step();
    EXPECT_NE(layerOf<LevelSelectScene>(running()), nullptr);
    EXPECT_EQ(musicCalls(Kind::ResumeMusic), 2);
}

TEST_F(PauseTest, TheSoundSwitchClicksOnlyOnItsWayOff) {
    driver.tap(kPauseButton);
    step(12);
    // Taken after the panel is open, because opening it clicks too.
    const int clicks = effectCount(kClick);
    press(kSound);
    EXPECT_FALSE(DataManager::getSound());
    EXPECT_EQ(effectCount(kClick), clicks + 1);
    press(kSound);
    EXPECT_TRUE(DataManager::getSound());
    // Still one more than at the start: switching on added none.
    EXPECT_EQ(effectCount(kClick), clicks + 1);
}

TEST_F(PauseTest, MusicSwitchedOffStaysSilentAfterTheResume) {
    driver.tap(kPauseButton);
    step(12);
    const int clicks = effectCount(kClick);
    const int stops = musicCalls(Kind::StopMusic);
    press(kMusic);
    EXPECT_EQ(effectCount(kClick), clicks + 1);
    EXPECT_FALSE(DataManager::getMusic());
    EXPECT_EQ(musicCalls(Kind::StopMusic), stops + 1);
    EXPECT_EQ(playingTrack(), "");
    // Closing the panel otherwise brings the normal track back, so this is where the switch has to
    // be respected.
    back();
    step(10);
    EXPECT_EQ(playingTrack(), "");
}

// The chain stands near the end of the short path: its danger mark stays up.
using MusicOnTest = PlayTest;

TEST_F(MusicOnTest, MusicSwitchedOnPlaysTheNormalTrackEvenInDanger) {
    // Switched off before the level opens, so no track is playing when the danger mark comes up.
    DataManager::setMusic(false);
    writeLevel(kShortSet, {task(8, 0, 1)});
    ASSERT_NE(play(), nullptr);
    step(60);
    ASSERT_NE(scene->dangerMarks[0], nullptr);
    EXPECT_EQ(playingTrack(), "");

    driver.tap(kPauseButton);
    step(12);
    // This fixture is plain PlayTest, without panelButton(), so the child is fetched by its index
    // here.
    driver.tap(screenPoint(scene->pauseLayer->getChildren().at(kMusic)));
    EXPECT_TRUE(DataManager::getMusic());
    EXPECT_EQ(playingTrack(), kNormalTrack);
    driver.pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    step(10);
    // The mark is still up after the resume, and the track must not change for it.
    EXPECT_EQ(playingTrack(), kNormalTrack);
    EXPECT_NE(scene->dangerMarks[0], nullptr);
}

}  // namespace
