/*
 * Checks how window settings travel to a JSON file and back. What is saved must load as equal
 * settings, keys left out keep their defaults, a missing file gives the defaults silently, and a
 * damaged one gives them with a single warning. Tests that touch the disk work in a temporary
 * folder of their own, and the log capture is set up before loading so that it sees what the load
 * reports.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "WindowSettings.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

TEST(WindowSettingsTest, WhatIsSavedIsWhatIsLoaded) {
    TempFolder folder;
    const std::string path = folder.file(WindowSettings::kFileName);
    WindowSettings settings;
    // The size and the pause flag differ from the defaults, so losing one of them on the way would
    // make the comparison below fail.
    settings.remember({.x = -40, .y = 25, .width = 450, .height = 800, .fullscreen = true});
    settings.pauseOnFocusLoss = false;
    ASSERT_TRUE(settings.save(path));
    EXPECT_EQ(WindowSettings::load(path), settings);
    // Saved again over itself through a temporary file beside it: nothing else is left.
    ASSERT_TRUE(settings.save(path));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        files += entry.is_regular_file() ? 1 : 0;
    // Regular files are counted whatever their name, so a temporary file left behind would make
    // this 2.
    EXPECT_EQ(files, 1);
}

TEST(WindowSettingsTest, AMissingFileGivesTheFirstWindowQuietly) {
    TempFolder folder;
    LogCapture log;
    WindowSettings settings = WindowSettings::load(folder.file(WindowSettings::kFileName));
    EXPECT_EQ(settings, WindowSettings{});
    EXPECT_EQ(settings.width, 360);
    EXPECT_EQ(settings.height, 640);
    EXPECT_TRUE(settings.pauseOnFocusLoss);
    // Having no file yet is an ordinary first start, so unlike damage it leaves no line in the
    // log.
    EXPECT_TRUE(log.lines().empty());
}

TEST(WindowSettingsTest, KeysLeftOutKeepTheirDefaults) {
    std::string why;
    auto settings = WindowSettings::fromJson(R"({"pause_on_focus_loss": false})", why);
    ASSERT_TRUE(settings) << why;
    WindowSettings expected;
    expected.pauseOnFocusLoss = false;
    EXPECT_EQ(*settings, expected);
}

// `why` is the piece of the warning that tells this damage from the others: either that the text
// is not a JSON object or the quoted key at fault.
struct Damaged {
    const char* name;
    const char* text;
    const char* why;
};

class DamagedWindowSettingsTest : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedWindowSettingsTest, IsLoggedAndGivesTheDefaults) {
    TempFolder folder;
    folder.write(WindowSettings::kFileName, GetParam().text);
    LogCapture log;
    const std::string path = folder.file(WindowSettings::kFileName);
    EXPECT_EQ(WindowSettings::load(path), WindowSettings{});
    // The warning has to carry the path, the word "damaged" and the reason together, and the next
    // check allows no second line.
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, {path, "damaged", GetParam().why}));
    EXPECT_EQ(log.lines().size(), 1u);
}

// Types are not converted: the text "450" is no width and the number 1 is no flag. A lone x is
// refused because a place needs both coordinates.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedWindowSettingsTest,
    ::testing::Values(Damaged{"Empty", "", "not a JSON object"},
                      Damaged{"CutOff", R"({"width": 450, "hei)", "not a JSON object"},
                      Damaged{"AList", "[450, 800]", "not a JSON object"},
                      Damaged{"SizeAsText", R"({"width": "450"})", "\"width\""},
                      Damaged{"TooSmall", R"({"height": 3})", "\"height\""},
                      Damaged{"TooLarge", R"({"width": 99999999})", "\"width\""},
                      Damaged{"HalfAPlace", R"({"x": 10})", "\"x\" and \"y\""},
                      Damaged{"FlagAsNumber", R"({"fullscreen": 1})", "\"fullscreen\""},
                      Damaged{"Binary", "\x89PNG\r\n\x1a\n", "not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
