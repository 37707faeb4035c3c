#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/resource.h>

#include <ostream>
#include <string>

#include "BrokenAssets.h"
#include "FaultyGame.h"
#include "play/PlayScene.h"
#include "shell/Loading.h"

namespace {

// Play goes on this long after the level has opened: several seconds of rolling chains.
constexpr int kPlayFrames = 300;

struct FaultCase {
    const char* name;
    /// The broken file under "res/".
    const char* file;
    Damage damage;
    /// What the single log line about the fault names.
    const char* logged;
    /// For a renamed frame: the frame that goes missing.
    const char* frame = "";
};

// Failure messages name the case, not its bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

// What went wrong besides the fault itself, for the failure message.
std::string warnings(const LogCapture& log) {
    std::string text;
    for (const LogCapture::Line& line : log.lines())
        if (line.level >= engine::LogLevel::Warning) text += line.tag + ": " + line.text + "\n";
    return text;
}

// From launch into play on the broken tree; the fault logged once.
void playsOnAndLogsTheFaultOnce(const FaultCase& c) {
    BrokenAssets assets(c.file, c.damage, c.frame);
    FaultyGame game(assets);
    srand48(7);
    ASSERT_TRUE(game.reachTitle()) << "the title never settled\n" << warnings(game.log());
    ASSERT_TRUE(game.reachLevelMap()) << "the level map never settled\n" << warnings(game.log());
    ASSERT_TRUE(game.reachPlay()) << "the first level never opened\n" << warnings(game.log());
    game.step(kPlayFrames);
    EXPECT_TRUE(game.showing<PlayScene>()) << "play stopped";
    EXPECT_EQ(game.log().countContaining(c.logged), 1u) << c.logged << "\n" << warnings(game.log());
}

class WholeGameTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WholeGameTest, GoesOnFromLaunchIntoPlayAndLogsTheFaultOnce) {
    playsOnAndLogsTheFaultOnce(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Assets, WholeGameTest,
    ::testing::Values(
        // Pictures on every screen, read once, or made again for every ball.
        FaultCase{"TitlePictureRemoved", "start/title.png", Damage::Removed, "start/title.png"},
        FaultCase{"StartBackgroundGarbage", "bg/start_bg.jpg", Damage::Garbage, "bg/start_bg.jpg"},
        FaultCase{"MapPageGarbage", "bg/level_select_bg0.jpg", Damage::Garbage,
                  "bg/level_select_bg0.jpg"},
        FaultCase{"OpenIconRemoved", "level_select/icon_open.png", Damage::Removed,
                  "level_select/icon_open.png"},
        FaultCase{"CoinPlaqueRemoved", "level_select/coin_bg.png", Damage::Removed,
                  "level_select/coin_bg.png"},
        FaultCase{"BallShadowRemoved", "ball/shadow.png", Damage::Removed, "ball/shadow.png"},
        FaultCase{"BallPictureTruncated", "ball/0.png", Damage::Truncated, "ball/0.png"},
        FaultCase{"CannonGarbage", "cannon/cannon_0.png", Damage::Garbage, "cannon/cannon_0.png"},
        // Sprite sheets: the digits of the level numbers and the score.
        FaultCase{"DigitSheetRemoved", "fonts/number/7.plist", Damage::Removed,
                  "fonts/number/7.plist"},
        FaultCase{"DigitSheetTruncated", "fonts/number/8.plist", Damage::Truncated,
                  "fonts/number/8.plist"},
        FaultCase{"DigitPageRemoved", "fonts/number/7.png", Damage::Removed, "fonts/number/7.png"},
        FaultCase{"DigitFrameRenamed", "fonts/number/7.plist", Damage::RenamedFrame,
                  "\"number_7_1.png\"", "number_7_1.png"},
        // The bitmap font and its page.
        FaultCase{"BitmapFontRemoved", "ui_font.fnt", Damage::Removed, "ui_font.fnt"},
        FaultCase{"BitmapFontGarbage", "ui_font.fnt", Damage::Garbage, "ui_font.fnt"},
        FaultCase{"BitmapFontTruncated", "ui_font.fnt", Damage::Truncated,
                  "\"ui_font.fnt\" cannot be right"},
        FaultCase{"BitmapFontPageRemoved", "ui_font.png", Damage::Removed, "ui_font.png"},
        // The level map's sparkles and their picture.
        FaultCase{"ParticleFileRemoved", "starsLz.plist", Damage::Removed, "starsLz.plist"},
        FaultCase{"ParticleFileGarbage", "starsLz.plist", Damage::Garbage, "starsLz.plist"},
        FaultCase{"ParticlePictureRemoved", "particle/sparkle.png", Damage::Removed,
                  "particle/sparkle.png"},
        // Music on every screen, the click of every button.
        FaultCase{"MusicRemoved", "Audio/background.mp3", Damage::Removed, "Audio/background.mp3"},
        FaultCase{"MusicGarbage", "Audio/background.mp3", Damage::Garbage, "Audio/background.mp3"},
        FaultCase{"ClickRemoved", "Audio/click.mp3", Damage::Removed, "Audio/click.mp3"},
        FaultCase{"ClickGarbage", "Audio/click.mp3", Damage::Garbage, "Audio/click.mp3"}),
    [](const auto& info) { return std::string(info.param.name); });

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers' shadow memory cannot live under an address space limit, and they are slower.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The whole game's run, with room to spare: it takes some seconds of processor time and some
// hundred megabytes; decoding the picture would take minutes and 14.4 GB. Processor time, not
// the clock: a machine busy with other work must not fail the test.
constexpr double kMostSeconds = kSanitized ? 60 : 20;
constexpr long kMostKilobytes = (kSanitized ? 3L : 1L) << 20;

rusage ownUsage() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

double processorSeconds() {
    const rusage usage = ownUsage();
    auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long peakKilobytes() {
    return ownUsage().ru_maxrss;
}

class OversizedPictureTest : public ::testing::TestWithParam<FaultCase> {
  protected:
    void SetUp() override {
        // Should the picture be decoded after all, its memory is refused rather than taken
        // from the machine the tests share.
        if (kSanitized) return;
        rlimit limit{rlim_t{8} << 30, rlim_t{8} << 30};
        ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
    }
};

// A picture whose header claims 60000 x 60000 is refused from its header, wherever the game
// reads it: on the loading screen's reading thread at launch, or on the main thread as a
// picture, a sheet's page, a font's page or a particle picture. It costs no time and no
// memory, and the game goes on without it.
TEST_P(OversizedPictureTest, IsRefusedFromItsHeaderAndTheGameGoesOn) {
    const double start = processorSeconds();
    playsOnAndLogsTheFaultOnce(GetParam());
    const double took = processorSeconds() - start;
    EXPECT_LT(took, kMostSeconds);
    EXPECT_LT(peakKilobytes(), kMostKilobytes);
    RecordProperty("seconds", std::to_string(took));
    RecordProperty("peakKilobytes", std::to_string(peakKilobytes()));
}

INSTANTIATE_TEST_SUITE_P(
    Assets, OversizedPictureTest,
    ::testing::Values(
        // Read ahead on the loading thread: the loading screen's and the title's picture.
        FaultCase{"LoadingTitleWhole", "start/title.png", Damage::Oversized,
                  "start/title.png\": it is 60000 x 60000"},
        FaultCase{"LoadingIndicatorCutOff", "start/loading.png", Damage::OversizedCutOff,
                  "start/loading.png\": it is 60000 x 60000"},
        // Read on the main thread.
        FaultCase{"BallPictureWhole", "ball/0.png", Damage::Oversized,
                  "ball/0.png\": it is 60000 x 60000"},
        FaultCase{"BallPictureCutOff", "ball/1.png", Damage::OversizedCutOff,
                  "ball/1.png\": it is 60000 x 60000"},
        FaultCase{"DigitPageWhole", "fonts/number/7.png", Damage::Oversized,
                  "fonts/number/7.png\": it is 60000 x 60000"},
        FaultCase{"FontPageWhole", "ui_font.png", Damage::Oversized,
                  "ui_font.png\": it is 60000 x 60000"},
        FaultCase{"ParticlePictureWhole", "particle/sparkle.png", Damage::Oversized,
                  "particle/sparkle.png\": it is 60000 x 60000"}),
    [](const auto& info) { return std::string(info.param.name); });

// A button cannot stand in without its picture: nothing would show where to press. The
// screen that needs it is not built, and the game stays, running, on the one before.
TEST(MissingButtonTest, KeepsTheScreenBeforeAndLogsOnce) {
    BrokenAssets assets("button/start.png", Damage::Removed);
    FaultyGame game(assets);
    EXPECT_FALSE(game.reachTitle());
    game.step(kPlayFrames);
    EXPECT_TRUE(game.showing<Loading>());
    EXPECT_EQ(game.log().countContaining("\"button/start.png\""), 1u);
}

}  // namespace
