/*
 * Plays freshly encoded MP3 files through the real mixer backend and judges it by what comes out:
 * peaks per mixed buffer from the probe, channel counts from SDL_mixer and captured log lines. The
 * fixture opens the mixer first and then hooks the probe into it. Time is measured in mixed
 * buffers of about 23 ms, so tone lengths and buffer counts have to be changed together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "audio/MixProbe.h"
#include "audio/SoundFolder.h"
#include "engine/audio/MixerAudioBackend.h"

namespace {

using engine::MixerAudioBackend;

// A tone shorter than this many mixed buffers (23 ms of sound each) has ended by the last.
constexpr std::size_t kBuffersPastAShortTone = 10;
// About three and a half buffers of sound, against the ten that the tests wait for.
constexpr double kShortTone = 0.08;

class MixerAudioBackendTest : public ::testing::Test {
  protected:
    // The probe's constructor queries the open mixer, so the backend must exist first. The
    // assertion ends the set-up before the probe is made if opening failed.
    void SetUp() override {
        std::string whyNot;
        backend = MixerAudioBackend::open(whyNot);
        ASSERT_NE(backend, nullptr) << whyNot;
        probe = std::make_unique<MixProbe>();
    }

    bool anyAudible(const std::vector<MixProbe::Buffer>& buffers) {
        return std::any_of(buffers.begin(), buffers.end(),
                           [](const MixProbe::Buffer& buffer) { return buffer.audible(); });
    }

    // Declared first and so destroyed last: the files outlive the backend that plays them.
    SoundFolder folder;
    std::unique_ptr<MixerAudioBackend> backend;
    // Declared after the backend so that it stops listening before the mixer closes.
    std::unique_ptr<MixProbe> probe;
    // Constructed before `SetUp` runs, so lines logged while the mixer opens are captured too.
    LogCapture log;
};

// Panning lowers the far side and leaves the near one at full gain. Pan -0.5 with gain 0.5 gives
// left 0.5 and right 0.5 * (1 - 0.5) = 0.25.
struct LevelCase {
    const char* what;
    float pan;
    float gain;
    double left;  // expected peak per side, as a fraction of the tone's own peak
    double right;

    friend void PrintTo(const LevelCase& level, std::ostream* out) { *out << level.what; }
};

class EffectLevelTest : public MixerAudioBackendTest,
                        public ::testing::WithParamInterface<LevelCase> {};

TEST_P(EffectLevelTest, AnMp3EffectIsHeardAtItsPanAndGain) {
    const LevelCase& level = GetParam();
    // At 0.3 s the tone fills about 13 buffers, well over the six examined below.
    std::string tone = folder.writeTone("tone.mp3", 0.3);
    ASSERT_GT(backend->playEffect(tone, false, 1.0f, level.pan, level.gain), 0);

    // Six buffers cover the encoder's delay at the start of the MP3 and some of the tone.
    std::vector<MixProbe::Buffer> heard = probe->waitForBuffers(6);
    ASSERT_EQ(heard.size(), 6u);
    double left = 0.0;
    double right = 0.0;
    // Taking the peak over all the buffers keeps silent ones at the start from lowering the
    // result.
    for (const MixProbe::Buffer& buffer : heard) {
        left = std::max(left, buffer.left);
        right = std::max(right, buffer.right);
    }
    // Dividing by the tone's own peak of 0.5 turns a measured 0.25 into a level of 0.5. The
    // tolerance leaves room for the loss in MP3 coding.
    EXPECT_NEAR(left / SoundFolder::kToneAmplitude, level.left, 0.05);
    EXPECT_NEAR(right / SoundFolder::kToneAmplitude, level.right, 0.05);
    EXPECT_TRUE(log.lines().empty());
}

// NaN compares false with any bound, so a clamp built on comparisons lets it through. Its two
// cases fix the outcome: centre for the pan, silence for the gain.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    PanAndGain, EffectLevelTest,
    ::testing::Values(LevelCase{"Centred", 0.0f, 1.0f, 1.0, 1.0},  // the game's one setting
                      LevelCase{"HardLeft", -1.0f, 1.0f, 1.0, 0.0},
                      LevelCase{"HardRight", 1.0f, 1.0f, 0.0, 1.0},
                      LevelCase{"HalfRight", 0.5f, 1.0f, 0.5, 1.0},
                      LevelCase{"PanTimesGain", -0.5f, 0.5f, 0.5, 0.25},
                      LevelCase{"Muted", 0.0f, 0.0f, 0.0, 0.0},
                      LevelCase{"OutOfRangeClamped", -3.0f, 2.0f, 1.0, 0.0},
                      LevelCase{"NaNPanCentred", kNaN, 1.0f, 1.0, 1.0},
                      LevelCase{"NaNGainSilent", 0.0f, kNaN, 0.0, 0.0}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.what; });

TEST_F(MixerAudioBackendTest, EffectsOverlapAndEachStopsOnlyByItsOwnId) {
    std::string tone = folder.writeTone("tone.mp3", 0.3);
    int first = backend->playEffect(tone, false, 1.0f, 0.0f, 1.0f);
    int second = backend->playEffect(tone, false, 1.0f, 0.0f, 1.0f);
    int third = backend->playEffect(tone, false, 1.0f, 0.0f, 1.0f);
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    // Channel -1 asks SDL_mixer for the number of all playing channels. The tones last 0.3 s, so
    // these counts hold only while the test runs through without waiting.
    EXPECT_EQ(Mix_Playing(-1), 3);

    backend->stopEffect(second);
    EXPECT_EQ(Mix_Playing(-1), 2);
    // The freed channel goes to the next effect; the old id must not reach it.
    int fourth = backend->playEffect(tone, false, 1.0f, 0.0f, 1.0f);
    EXPECT_GT(fourth, third);
    // None of these three ids names a playing effect: one is stopped, one is what a failed play
    // returns, and one was not handed out. To SDL_mixer itself -1 means all channels, so passing
    // it on would silence everything.
    backend->stopEffect(second);
    backend->stopEffect(-1);
    backend->stopEffect(fourth + 100);
    EXPECT_EQ(Mix_Playing(-1), 3);
}

TEST_F(MixerAudioBackendTest, ALoopingEffectOutlivesItsLengthUntilStopped) {
    std::string tone = folder.writeTone("short.mp3", kShortTone);
    int looping = backend->playEffect(tone, true, 1.0f, 0.0f, 1.0f);
    // The copy that plays once is the control: it shows that the wait was long enough for the tone
    // to end.
    backend->playEffect(tone, false, 1.0f, 0.0f, 1.0f);
    ASSERT_EQ(Mix_Playing(-1), 2);

    std::vector<MixProbe::Buffer> heard = probe->waitForBuffers(kBuffersPastAShortTone);
    ASSERT_EQ(heard.size(), kBuffersPastAShortTone);
    EXPECT_EQ(Mix_Playing(-1), 1) << "only the looping copy still plays";
    // The last three buffers are taken together, so a short gap where the loop joins does not
    // matter.
    EXPECT_TRUE(anyAudible({heard.end() - 3, heard.end()}));

    backend->stopEffect(looping);
    // The count is read right after the stop, so the channel must be halted at once and not faded
    // out.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioBackendTest, EachSoundIsLoadedOnceAndKept) {
    std::string effect = folder.writeTone("effect.mp3", 0.2);
    std::string music = folder.writeTone("music.mp3", 0.2);
    ASSERT_GT(backend->playEffect(effect, false, 1.0f, 0.0f, 1.0f), 0);
    backend->playMusic(music, true);
    backend->stopMusic();
    // With both files gone, the second plays can succeed only from what the backend kept after the
    // first.
    std::filesystem::remove(effect);
    std::filesystem::remove(music);

    EXPECT_GT(backend->playEffect(effect, false, 1.0f, 0.0f, 1.0f), 0);
    backend->playMusic(music, true);
    EXPECT_TRUE(backend->isMusicPlaying());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(MixerAudioBackendTest, AMissingOrBrokenSoundIsLoggedOnceAndPlaysNothing) {
    std::string broken = folder.writeFile("broken.mp3", "this is no MP3 at all");
    std::string missing = folder.pathOf("missing.mp3");
    for (const std::string& name : {missing, broken, std::string()}) {
        SCOPED_TRACE("\"" + name + "\"");
        // The log is not emptied between names, so each round counts from here.
        std::size_t before = log.lines().size();
        EXPECT_EQ(backend->playEffect(name, false, 1.0f, 0.0f, 1.0f), -1);
        // The loop flag differs from the first call, which shows that a failure is remembered by
        // name and not by the other arguments.
        EXPECT_EQ(backend->playEffect(name, true, 1.0f, 0.0f, 1.0f), -1);
        backend->playMusic(name, true);
        backend->playMusic(name, false);
        EXPECT_FALSE(backend->isMusicPlaying());
        // One line for the effect, one for the music, none for the repeats.
        ASSERT_EQ(log.lines().size(), before + 2);
        for (std::size_t i = before; i < log.lines().size(); ++i) {
            EXPECT_EQ(log.lines()[i].level, engine::LogLevel::Error);
            // The quotes are part of the search, so the message has to show exactly where the name
            // starts and ends.
            EXPECT_NE(log.lines()[i].text.find("\"" + name + "\""), std::string::npos)
                << log.lines()[i].text;
        }
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Earlier failures must not stop a good file from playing.
    EXPECT_GT(backend->playEffect(folder.writeTone("good.mp3", 0.1), false, 1.0f, 0.0f, 1.0f), 0);
}

class MusicLoopTest : public MixerAudioBackendTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MusicLoopTest, MusicLoopsOrEndsAsAsked) {
    bool loop = GetParam();
    backend->playMusic(folder.writeTone("track.mp3", kShortTone), loop);
    EXPECT_TRUE(backend->isMusicPlaying());
    std::vector<MixProbe::Buffer> heard = probe->waitForBuffers(kBuffersPastAShortTone);
    ASSERT_EQ(heard.size(), kBuffersPastAShortTone);
    EXPECT_TRUE(anyAudible({heard.begin(), heard.begin() + 4}));
    // By the last three of ten buffers a single play of the short tone is over, so sound there
    // means that it loops.
    EXPECT_EQ(anyAudible({heard.end() - 3, heard.end()}), loop);
    EXPECT_EQ(backend->isMusicPlaying(), loop);
}

INSTANTIATE_TEST_SUITE_P(LoopOrOnce, MusicLoopTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Looping" : "Once";
                         });

TEST_F(MixerAudioBackendTest, PausedMusicIsSilentUntilResumed) {
    backend->playMusic(folder.writeTone("track.mp3", 0.3), true);
    // Without sound before the pause, the silence checked below could just be the encoder's delay
    // at the start of the MP3.
    ASSERT_TRUE(probe->waitForSound(6));

    backend->pauseMusic();
    EXPECT_FALSE(backend->isMusicPlaying());
    // Drops buffers mixed before the pause took hold, which may still carry the tone.
    probe->clear();
    std::vector<MixProbe::Buffer> paused = probe->waitForBuffers(4);
    ASSERT_EQ(paused.size(), 4u);
    EXPECT_FALSE(anyAudible(paused));

    backend->resumeMusic();
    EXPECT_TRUE(backend->isMusicPlaying());
    EXPECT_TRUE(probe->waitForSound(3));

    // Stopped music is not brought back by a resume.
    backend->stopMusic();
    backend->resumeMusic();
    EXPECT_FALSE(backend->isMusicPlaying());
}

TEST_F(MixerAudioBackendTest, PlayingMusicStartsItFromTheBeginningEvenWhenPaused) {
    // Silence first, so that a restart is heard as silence.
    std::string track = folder.writeTone("track.mp3", 0.1, 0.12);
    // The track is 0.12 s of silence and 0.1 s of tone, about ten buffers in all, so twelve are
    // enough to reach the tone.
    backend->playMusic(track, false);
    ASSERT_TRUE(probe->waitForSound(12));

    // Each round ends with the tone sounding, and the next one relies on that: a replay that
    // merely carried on would then be heard at once.
    for (bool pausedFirst : {false, true}) {
        SCOPED_TRACE(pausedFirst ? "after a pause" : "while playing");
        if (pausedFirst) backend->pauseMusic();
        backend->playMusic(track, false);
        EXPECT_TRUE(backend->isMusicPlaying());
        probe->clear();
        // The opening silence lasts about five buffers, so the first three after a restart must be
        // silent.
        std::vector<MixProbe::Buffer> restart = probe->waitForBuffers(3);
        ASSERT_EQ(restart.size(), 3u);
        EXPECT_FALSE(anyAudible(restart));
        // Silence alone would also fit music that is still paused, so the tone has to follow.
        EXPECT_TRUE(probe->waitForSound(9));
    }
}

}  // namespace
