#include <gtest/gtest.h>

#include <stdlib.h>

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

class WholeGameTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WholeGameTest, GoesOnFromLaunchIntoPlayAndLogsTheFaultOnce) {
    const FaultCase& c = GetParam();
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
