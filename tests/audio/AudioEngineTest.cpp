/*
 * Tests the audio engine on two levels: the process-wide instance with a recorder behind it, and
 * local engines that open a real SDL audio device. The recorder shows which calls arrive and with
 * which defaults, and the local engines show when the device opens, closes or fails to open. SDL's
 * audio state belongs to the whole process, so the tests with a local engine first assert that
 * audio is shut. The failure cases pick an SDL driver through environment variables, which must be
 * set before the engine first plays.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "audio/RecordingAudioBackend.h"
#include "audio/SoundFolder.h"
#include "engine/audio/AudioEngine.h"

namespace {

using engine::AudioEngine;
using Call = RecordingAudioBackend::Call;
using Kind = Call::Kind;

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
  public:
    void set(const char* name, const char* value) {
        // The value is copied into a string before `setenv` runs, because that call may invalidate
        // the pointer `getenv` returned.
        const char* old = std::getenv(name);
        // An empty optional marks a variable that was not set at all, which differs from one set
        // to an empty value.
        _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        // Undoing in reverse makes the oldest value win when one name was set twice: with X=a,
        // then b, then c, the saved a and b are restored as b, then a.
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

bool audioIsOpen() {
    return SDL_WasInit(SDL_INIT_AUDIO) != 0;
}

class ProcessWideAudioEngineTest : public ::testing::Test {
  protected:
    // The instance outlives the test, so a recorder left in it would go on receiving calls from
    // later tests.
    void TearDown() override { AudioEngine::getInstance().setBackend(nullptr); }
};

TEST_F(ProcessWideAudioEngineTest, CallsReachTheInstalledBackendWithTheirDefaults) {
    RecordingAudioBackend& recorder =
        RecordingAudioBackend::installInto(AudioEngine::getInstance());
    AudioEngine& audio = AudioEngine::getInstance();

    // Leaving out the optional arguments puts the engine's defaults on record: no loop, pitch 1,
    // pan 0, gain 1.
    int click = audio.playEffect("Audio/click.mp3");
    int bomb = audio.playEffect("Audio/bomb.mp3", true, 1.5f, -0.5f, 0.25f);
    audio.stopEffect(bomb);
    audio.playMusic("Audio/background.mp3");
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("Audio/dangerous.mp3", false);

    EXPECT_EQ(click, 1);
    EXPECT_EQ(bomb, 2);
    // Comparing the whole list checks order and count as well as values. The playing queries above
    // leave no entry, and fields not named here must equal the defaults of `Call`.
    std::vector<Call> expected = {
        {Kind::PlayEffect, "Audio/click.mp3", false, 1.0f, 0.0f, 1.0f, 1},
        {Kind::PlayEffect, "Audio/bomb.mp3", true, 1.5f, -0.5f, 0.25f, 2},
        {.kind = Kind::StopEffect, .id = 2},
        {.kind = Kind::PlayMusic, .name = "Audio/background.mp3", .loop = true},
        {.kind = Kind::PauseMusic},
        {.kind = Kind::ResumeMusic},
        {.kind = Kind::StopMusic},
        {.kind = Kind::PlayMusic, .name = "Audio/dangerous.mp3", .loop = false},
    };
    EXPECT_EQ(recorder.calls(), expected);
}

TEST(AudioEngineTest, TheDeviceOpensOnTheFirstPlayAndClosesAtTheEnd) {
    ASSERT_FALSE(audioIsOpen());
    // Declared before the engine, so the files are still there when the engine is destroyed.
    SoundFolder folder;
    std::string track = folder.writeTone("track.mp3", 0.2);
    AudioEngine audio;

    // Stopping, pausing or asking about nothing has no need of a device.
    audio.stopEffect(1);
    audio.stopMusic();
    audio.pauseMusic();
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_FALSE(audioIsOpen());

    audio.playMusic(track);
    EXPECT_TRUE(audioIsOpen());
    EXPECT_TRUE(audio.isMusicPlaying());

    audio.end();
    EXPECT_FALSE(audioIsOpen());
    EXPECT_FALSE(audio.isMusicPlaying());
    // A play after the end opens the device again.
    audio.playMusic(track);
    EXPECT_TRUE(audio.isMusicPlaying());
}

// `what` becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct NoDeviceCase {
    const char* what;
    const char* driver;
    const char* diskFile;  // where the disk driver would write, or null

    friend void PrintTo(const NoDeviceCase& device, std::ostream* out) { *out << device.what; }
};

class NoDeviceTest : public ::testing::TestWithParam<NoDeviceCase> {};

TEST_P(NoDeviceTest, TheGameRunsSilentAfterOneLogLine) {
    ASSERT_FALSE(audioIsOpen());
    SoundFolder folder;
    std::string tone = folder.writeTone("tone.mp3", 0.1);
    // Its destructor restores the variables even when an assertion ends the test early.
    ScopedEnvironment environment;
    environment.set("SDL_AUDIODRIVER", GetParam().driver);
    if (GetParam().diskFile) environment.set("SDL_DISKAUDIOFILE", GetParam().diskFile);
    LogCapture log;

    {
        AudioEngine audio;
        // The second round repeats the same calls after a failed opening, so a warning per attempt
        // would show up as extra lines below.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(audio.playEffect(tone), -1);
            audio.playMusic(tone);
            EXPECT_FALSE(audio.isMusicPlaying());
            audio.pauseMusic();
            audio.resumeMusic();
            EXPECT_FALSE(audio.isMusicPlaying());
        }
        // SDL's audio subsystem can start and the device still fail, which would leave the
        // subsystem running.
        EXPECT_FALSE(audioIsOpen()) << "the failed opening was not undone";
    }

    // The engine is already destroyed here, so a line logged by its destructor would be counted
    // too. The size is asserted because the checks below index the first line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].tag, "audio");
    EXPECT_NE(log.lines()[0].text.find("silent"), std::string::npos) << log.lines()[0].text;
}

// The two cases fail at different stages: an unknown driver name stops SDL's audio from starting,
// while the disk driver starts but cannot create its output file in a folder that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Drivers, NoDeviceTest,
    ::testing::Values(NoDeviceCase{"UnknownDriver", "no-such-driver", nullptr},
                      NoDeviceCase{"DeviceWillNotOpen", "disk", "/nonexistent-folder/out.raw"}),
    [](const ::testing::TestParamInfo<NoDeviceCase>& info) { return info.param.what; });

}  // namespace
