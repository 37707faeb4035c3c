/*
 * Checks which audio calls SoundManager's static functions make, with a SoundLog installed as the
 * AudioEngine backend to record them. Each test calls SoundManager and then compares the log's
 * effects and music lists with the expected entries. The sound and music switches are static state
 * in DataManager, so the fixture resets them before and after each test. Tests that never call
 * switches rely on both being on after that reset.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/SoundLog.h"
#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "sound/SoundManager.h"

namespace {

class SoundManagerTest : public ::testing::Test {
  protected:
    SoundManagerTest() {
        auto log = std::make_unique<SoundLog>();
        // The raw pointer has to be taken before the move below, which leaves log empty.
        sounds = log.get();
        engine::AudioEngine::getInstance().setBackend(std::move(log));
        DataManager::resetForTests();
    }
    ~SoundManagerTest() override {
        // The engine is a singleton that outlives the fixture, so the recorder is taken out here
        // and not left for the next test.
        engine::AudioEngine::getInstance().setBackend(nullptr);
        DataManager::resetForTests();
    }
    // The switches as the save file holds them (no file is written: nothing was loaded).
    static void switches(bool sound, bool music) {
        DataManager::isSound = sound;
        DataManager::isMusic = music;
    }

    SoundLog* sounds = nullptr;
};

TEST_F(SoundManagerTest, EveryEffectPlaysItsFile) {
    struct Case {
        // A plain function pointer fits because these effects take no argument; playStar needs an
        // index and has its own test.
        void (*play)();
        const char* file;
    };
    const Case cases[] = {
        {SoundManager::playClick, "Audio/click.mp3"},
        {SoundManager::playShoot, "Audio/shoot.mp3"},
        {SoundManager::playCollision, "Audio/collision.mp3"},
        {SoundManager::playRollbackCollision, "Audio/rollback.mp3"},
        {SoundManager::playElimination, "Audio/elimination.mp3"},
        {SoundManager::playLighting, "Audio/lighting.mp3"},
        {SoundManager::playBomb, "Audio/bomb.mp3"},
        {SoundManager::playAddProp, "Audio/addprop.mp3"},
        {SoundManager::playRollbackCombo, "Audio/rollback_combo.mp3"},
        {SoundManager::playSwap, "Audio/changebubble.mp3"},
        {SoundManager::playGetCoin, "Audio/getcoin.mp3"},
        {SoundManager::playOutCoin, "Audio/outcoin.mp3"},
        {SoundManager::playGameSuccess, "Audio/gamesuccess.mp3"},
        {SoundManager::playMissFail, "Audio/missfail.mp3"},
    };
    for (const Case& c : cases) {
        // Cleared so that the comparison below sees only this case's two calls.
        sounds->effects.clear();
        c.play();
        c.play();  // an effect may overlap itself
        EXPECT_EQ(sounds->effects, (std::vector<std::string>{c.file, c.file}));
    }
}

TEST_F(SoundManagerTest, StarsPlayByIndexAndOthersNothing) {
    // Indexes 0 to 2 map to files numbered 1 to 3, while -1 and 3 lie just outside the range. Five
    // calls therefore leave three entries.
    for (int index : {-1, 0, 1, 2, 3})
        SoundManager::playStar(index);
    EXPECT_EQ(sounds->effects, (std::vector<std::string>{"Audio/star_1.mp3", "Audio/star_2.mp3",
                                                         "Audio/star_3.mp3"}));
}

TEST_F(SoundManagerTest, SoundOffSilencesEffectsButNotMusic) {
    switches(false, true);
    SoundManager::playClick();
    SoundManager::playStar(0);
    SoundManager::playBackGroundMusicNormal();
    EXPECT_TRUE(sounds->effects.empty());
    EXPECT_EQ(sounds->music, (std::vector<std::string>{"stop", "play Audio/background.mp3"}));
}

TEST_F(SoundManagerTest, MusicRestartsItsTrackWhenOn) {
    SoundManager::playBackGroundMusicNormal();
    SoundManager::playBackGroundMusicNormal();
    // Starting a track first stops the current one, even when it is the same track, so three calls
    // give six entries.
    SoundManager::playBackGroundMusicDangerous();
    EXPECT_EQ(sounds->music, (std::vector<std::string>{"stop", "play Audio/background.mp3", "stop",
                                                       "play Audio/background.mp3", "stop",
                                                       "play Audio/dangerous.mp3"}));
}

TEST_F(SoundManagerTest, MusicOffLeavesTheTrackAloneAndDoesNotResume) {
    switches(true, false);
    SoundManager::playBackGroundMusicDangerous();
    SoundManager::playBackGroundMusicNormal();
    SoundManager::pauseBackGroundMusic();
    SoundManager::resumeBackgroundMusic();
    SoundManager::stopBackgroundMusic();
    // Pausing and stopping act whatever the switch; starting and resuming do not.
    EXPECT_EQ(sounds->music, (std::vector<std::string>{"pause", "stop"}));
    switches(true, true);
    SoundManager::resumeBackgroundMusic();
    // Only the last entry is compared, since the log still holds the earlier pause and stop.
    EXPECT_EQ(sounds->music.back(), "resume");
}

}  // namespace
