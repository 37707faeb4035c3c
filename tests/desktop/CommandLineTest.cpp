/*
 * Checks how the desktop program's arguments become a set of options. CommandLine::parse gives
 * either a result with the options and their defaults, or nothing and a message in the error
 * string that names the problem. The tests go from accepted values through the defaults to refused
 * values and combinations, and end with the usage text.
 */
#include <gtest/gtest.h>

#include "CommandLine.h"

namespace {

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto line =
        CommandLine::parse({"--data-dir", "/tmp/saves", "--assets", "/opt/assets", "--seed", "-42",
                            "--offscreen", "--frames", "90", "--screenshot", "shot.png",
                            "--loading-ms", "0", "--gift-count", "-1", "--level", "70"},
                           error);
    // Stops the test when parsing failed, since the lines below look into the result, which would
    // then be empty.
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->dataDir, "/tmp/saves");
    EXPECT_EQ(line->assetsDir, "/opt/assets");
    EXPECT_EQ(line->seed, -42);
    EXPECT_TRUE(line->offscreen);
    EXPECT_EQ(line->frames, 90u);
    EXPECT_EQ(line->screenshot, "shot.png");
    // Several values here sit on the edge of what is accepted: 0 for the loading time, -1 for the
    // gift count and 70 for the level. The table of bad input has their neighbours -5, -2 and 71.
    EXPECT_EQ(line->loadingMs, 0);
    EXPECT_EQ(line->giftCount, -1);
    EXPECT_EQ(line->level, 70);
}

TEST(CommandLine, ReadsTheReplayOptions) {
    std::string error;
    // A recording may be given a level. A replay may not, nor a seed, as the bad input below
    // shows.
    auto recording = CommandLine::parse({"--record", "game.replay", "--level", "3"}, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->record, "game.replay");
    EXPECT_TRUE(recording->replay.empty());
    auto playing = CommandLine::parse({"--replay", "game.replay", "--headless"}, error);
    ASSERT_TRUE(playing) << error;
    EXPECT_EQ(playing->replay, "game.replay");
    EXPECT_TRUE(playing->record.empty());
}

TEST(CommandLine, ReadsTheWindowOptions) {
    std::string error;
    auto line = CommandLine::parse({"--window", "720x1280", "--fullscreen"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->windowWidth, 720);
    EXPECT_EQ(line->windowHeight, 1280);
    EXPECT_TRUE(line->fullscreen);
}

TEST(CommandLine, ReadsALevelPacksFolder) {
    std::string error;
    auto line = CommandLine::parse({"--levels", "built/pack", "--level", "3"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->levelsDir, "built/pack");
    EXPECT_EQ(line->level, 3);
    // An option in the place of the folder is not taken as its name; the message reports the
    // missing folder instead.
    EXPECT_FALSE(CommandLine::parse({"--levels", "--headless"}, error));
    EXPECT_EQ(error, "--levels needs a built level pack's folder");
    EXPECT_EQ(CommandLine::parse({}, error)->levelsDir, "");
}

TEST(CommandLine, DefaultsWithoutOptions) {
    std::string error;
    auto line = CommandLine::parse({}, error);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->loadingMs, 2000);
    EXPECT_EQ(line->giftCount, -1) << "a desktop has no gifts: the button is hidden";
    // The seed has a state of its own for "not given", because any number, 0 included, could be a
    // seed.
    EXPECT_FALSE(line->seed);
    // 0 stands for "no level given" and cannot be confused with a choice, since "--level 0" is
    // refused.
    EXPECT_EQ(line->level, 0);
    EXPECT_FALSE(line->offscreen || line->headless || line->help || line->fullscreen ||
                 line->version);
    EXPECT_EQ(line->windowWidth, 0);
}

TEST(CommandLine, VersionIsAnOptionOfItsOwn) {
    std::string error;
    auto line = CommandLine::parse({"--version"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->version);
    EXPECT_FALSE(line->help);
}

// Each case must fail and its message must contain the given text. Numbers have to be whole and
// within range: "3x" and "1e3" are refused, and so is 3000000000, which a 32-bit int cannot hold.
// Other cases leave out a value or combine options that exclude each other, such as a replay with
// a seed. The longer texts, such as "--level needs", make sure the message is about the missing
// value and not about the option that follows it.
TEST(CommandLine, RejectsBadInputWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    const Case cases[] = {
        {{"--level", "0"}, "--level"},
        {{"--level", "71"}, "--level"},
        {{"--level", "3x"}, "--level"},
        {{"--frames"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "1e3"}, "--frames"},
        {{"--level", "-1"}, "--level"},
        {{"--loading-ms", "3000000000"}, "--loading-ms"},
        {{"--gift-count", "99999999999"}, "--gift-count"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--seed", ""}, "--seed"},
        {{"--loading-ms", "-5"}, "--loading-ms"},
        {{"--gift-count", "-2"}, "--gift-count"},
        {{"--seed", "99999999999999999999999"}, "--seed"},
        {{"--bogus"}, "--bogus"},
        {{"--offscreen", "--headless"}, "--headless"},
        {{"--screenshot", "a.png"}, "--screenshot"},
        {{"--headless", "--frames", "3", "--screenshot", "a.png"}, "--screenshot"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--data-dir", "--headless"}, "--data-dir needs a folder"},
        {{"--level", "--frames", "3"}, "--level needs"},
        {{"--screenshot", "--frames", "3"}, "--screenshot needs"},
        {{"--window", "720"}, "--window"},
        {{"--window", "720x"}, "--window"},
        {{"--window", "x1280"}, "--window"},
        {{"--window", "10x10"}, "--window"},
        {{"--window", "720x1280x3"}, "--window"},
        {{"--window", "-720x1280"}, "--window"},
        {{"--window", "720x1280", "--offscreen"}, "need a window"},
        {{"--fullscreen", "--headless"}, "need a window"},
        {{"--record"}, "--record needs a file name"},
        {{"--replay", ""}, "--replay"},
        {{"--replay", "a.replay", "--record", "b.replay"}, "takes its seed"},
        {{"--replay", "a.replay", "--seed", "3"}, "takes its seed"},
        {{"--replay", "a.replay", "--level", "3"}, "takes its seed"},
        {{"--levels", "pack", "--record", "a.replay"}, "own levels"},
        {{"--replay", "a.replay", "--levels", "pack"}, "own levels"},
    };
    for (const Case& c : cases) {
        // Declared anew for each case, so a message left by an earlier one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(CommandLine::parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(CommandLine, UsageListsEveryOption) {
    std::string usage = CommandLine::usage();
    // A plain text search, so the wording and order of the usage text may change as long as the
    // options named here stay in it.
    for (const char* option :
         {"--data-dir", "--assets", "--seed", "--offscreen", "--headless", "--frames",
          "--screenshot", "--loading-ms", "--gift-count", "--level", "--window", "--fullscreen",
          "--record", "--replay", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
