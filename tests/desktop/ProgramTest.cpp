#include <fcntl.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "data/StringUtil.h"
#include "support/TempFolder.h"

namespace {

// A folder for one run: "file" is a plain file, "empty" a folder without assets, "loop" a
// symbolic link to itself, "locked" a folder with a "res" inside that nobody may enter.
// Arguments starting with "@" name something inside it.
class ProgramTest : public ::testing::Test {
  protected:
    ProgramTest() {
        namespace fs = std::filesystem;
        folder.write("file", "not a folder");
        fs::create_directories(folder.file("empty"));
        fs::create_symlink("loop", folder.file("loop"));
        fs::create_directories(folder.file("locked/res"));
        fs::permissions(folder.file("locked"), fs::perms::none);
        // An unprivileged run must get as far as "locked" itself.
        fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read |
                                           fs::perms::others_exec);
    }
    ~ProgramTest() override {
        std::error_code error;
        std::filesystem::permissions(folder.file("locked"), std::filesystem::perms::owner_all,
                                     error);
    }

    std::vector<std::string> inFolder(const std::vector<std::string>& args) const {
        std::vector<std::string> resolved;
        for (const std::string& arg : args)
            resolved.push_back(arg.rfind('@', 0) == 0 ? folder.file(arg.substr(1)) : arg);
        return resolved;
    }
    // The saves always go to the test's folder, never to the player's own.
    ProgramRun::Setup game(const std::vector<std::string>& args) const {
        ProgramRun::Setup setup;
        setup.args = inFolder(args);
        if (std::find(setup.args.begin(), setup.args.end(), "--data-dir") == setup.args.end()) {
            setup.args.insert(setup.args.begin(), {"--data-dir", folder.file("saves")});
        }
        return setup;
    }

    TempFolder folder;
};

struct OutsideCase {
    const char* name;
    std::vector<std::string> args;
    std::map<std::string, std::optional<std::string>> env;
    bool withoutStdin;
    int code;
    std::vector<const char*> errHas;
    const char* outHas;
    bool unprivileged = false;
};

void PrintTo(const OutsideCase& c, std::ostream* out) {
    *out << c.name;
}

// "no-such-driver" makes SDL fail as on a machine without that device.
const OutsideCase kOutsideCases[] = {
    {"help", {"--help"}, {}, false, 0, {}, "--gift-count N"},
    {"unknownOption", {"--bogus"}, {}, false, 2, {"unknown option \"--bogus\"", "Usage:"}, ""},
    {"framesNotANumber", {"--frames", "ten"}, {}, false, 2, {"bad value for --frames"}, ""},
    {"levelMissingItsValue", {"--level"}, {}, false, 2, {"--level needs"}, ""},
    {"assetsWithoutRes",
     {"--assets", "@empty", "--headless", "--frames", "3"},
     {},
     false,
     1,
     {"no game assets in"},
     ""},
    {"assetsMissing",
     {"--assets", "@nowhere", "--headless", "--frames", "3"},
     {},
     false,
     1,
     {"no game assets in"},
     ""},
    {"assetsInASymbolicLinkLoop",
     {"--assets", "@loop", "--headless", "--frames", "3"},
     {},
     false,
     1,
     {"cannot use the assets folder", "Too many levels of symbolic links"},
     ""},
    {"assetsWithoutPermission",
     {"--assets", "@locked", "--headless", "--frames", "3"},
     {},
     false,
     1,
     {"cannot use the assets folder", "Permission denied"},
     "",
     true},
    {"assetsNameTooLong",
     {"--assets", "@" + std::string(300, 'a'), "--headless", "--frames", "3"},
     {},
     false,
     1,
     {"cannot use the assets folder", "File name too long"},
     ""},
    {"saveFolderCannotBeMade",
     {"--data-dir", "@file/saves", "--headless", "--frames", "200", "--loading-ms", "0"},
     {},
     false,
     0,
     {"cannot create the save folder", "showBanner"},
     ""},
    {"screenshotIntoAMissingFolder",
     {"--offscreen", "--frames", "3", "--screenshot", "@nowhere/shot.png"},
     {},
     false,
     1,
     {"could not write the screenshot"},
     ""},
    {"screenshotToAFullDisk",
     {"--offscreen", "--frames", "3", "--screenshot", "/dev/full"},
     {},
     false,
     1,
     {"could not write the screenshot", "No space left on device"},
     ""},
    {"noDisplay",
     {"--frames", "3"},
     {{"DISPLAY", std::nullopt},
      {"WAYLAND_DISPLAY", std::nullopt},
      {"SDL_VIDEODRIVER", std::nullopt}},
     false,
     1,
     {"no display: set DISPLAY, or use --offscreen"},
     ""},
    {"videoDriverThatCannotStart",
     {"--frames", "3"},
     {{"SDL_VIDEODRIVER", "no-such-driver"}},
     false,
     1,
     {"no video", "no display: set DISPLAY, or use --offscreen"},
     ""},
    {"offscreenDriverNamedByTheDeveloper",
     {"--frames", "3"},
     {{"DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "offscreen"}},
     false,
     0,
     {"SDL_VIDEODRIVER=offscreen: the window is not shown"},
     ""},
    {"noSoundDevice",
     {"--headless", "--frames", "200", "--loading-ms", "0"},
     {{"SDL_AUDIODRIVER", "no-such-driver"}},
     false,
     0,
     {"no sound device", "showBanner"},
     ""},
    {"noStandardInput",
     {"--headless", "--frames", "200", "--loading-ms", "0"},
     {},
     true,
     0,
     {"showBanner"},
     ""},
};

class OutsideInputTest : public ProgramTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(OutsideInputTest, EndsAsExpectedAndSaysWhy) {
    const OutsideCase& c = GetParam();
    ProgramRun::Setup setup = game(c.args);
    setup.env = c.env;
    setup.withoutStdin = c.withoutStdin;
    // The superuser reads through any permission: only another user meets them.
    if (c.unprivileged && geteuid() == 0) setup.user = "nobody";
    ProgramRun::Outcome outcome = ProgramRun::run(setup);
    ASSERT_TRUE(outcome.exited) << "killed by signal " << outcome.signal << "\n" << outcome.err;
    EXPECT_EQ(outcome.code, c.code) << outcome.err;
    for (const char* text : c.errHas)
        EXPECT_NE(outcome.err.find(text), std::string::npos) << text << "\n" << outcome.err;
    EXPECT_NE(outcome.out.find(c.outHas), std::string::npos) << outcome.out;
}

INSTANTIATE_TEST_SUITE_P(Program, OutsideInputTest, ::testing::ValuesIn(kOutsideCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, AMissingSaveFolderIsMadeAndUsed) {
    ProgramRun::Outcome outcome =
        ProgramRun::run(game({"--data-dir", "@new/deeper", "--headless", "--frames", "3"}));
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("new/deeper")));
}

// A relative save folder cannot be made absolute once the folder the game was started from
// is gone (deleted from another shell): said, not thrown.
TEST_F(ProgramTest, ARelativeSaveFolderInAWorkingFolderThatIsGoneIsReported) {
    int back = open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(back, 0);
    std::filesystem::create_directories(folder.file("gone"));
    ASSERT_EQ(chdir(folder.file("gone").c_str()), 0);
    std::filesystem::remove(folder.file("gone"));
    ProgramRun::Outcome outcome =
        ProgramRun::run(game({"--data-dir", "saves", "--headless", "--frames", "3"}));
    EXPECT_EQ(fchdir(back), 0);
    close(back);
    ASSERT_TRUE(outcome.exited) << "killed by signal " << outcome.signal << "\n" << outcome.err;
    EXPECT_NE(outcome.err.find("save folder"), std::string::npos) << outcome.err;
}

// The screenshot is what the window shows: a play screen, whose see-through parts (the end
// hole's floor, the panels' shades) leave alpha in the frame, comes out opaque.
TEST_F(ProgramTest, AScreenshotIsAnOpaquePicture) {
    ProgramRun::Outcome outcome =
        ProgramRun::run(game({"--offscreen", "--loading-ms", "0", "--level", "1", "--frames", "90",
                              "--screenshot", "@shot.png"}));
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    const std::string png = folder.read("shot.png");
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels =
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                              static_cast<int>(png.size()), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "not a picture";
    std::size_t seeThrough = 0;
    for (std::size_t i = 3; i < static_cast<std::size_t>(width) * height * 4; i += 4)
        seeThrough += pixels[i] != 255;
    stbi_image_free(pixels);
    EXPECT_EQ(width, 720);
    EXPECT_EQ(seeThrough, 0u);
}

// The window opens as the player left it: the size the command line asked for last time is
// kept beside the saves, read at the next start and kept again at its end.
TEST_F(ProgramTest, TheWindowIsKeptBesideTheSavesForTheNextStart) {
    auto windowed = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--frames", "30", "--loading-ms", "0"});
        ProgramRun::Setup setup = game(args);
        setup.env = {{"DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "offscreen"}};
        ProgramRun::Outcome outcome = ProgramRun::run(setup);
        EXPECT_EQ(outcome.code, 0) << outcome.err;
        return folder.read("saves/window.json");
    };
    const std::string asked = windowed({"--window", "500x900"});
    EXPECT_NE(asked.find("\"width\":500"), std::string::npos) << asked;
    EXPECT_NE(asked.find("\"height\":900"), std::string::npos) << asked;
    EXPECT_EQ(windowed({}), asked);
}

// Level files are looked for in the save folder first, so a broken one there stands for a
// broken install: the level map comes up instead of the level.
TEST_F(ProgramTest, ALevelThatCannotBeReadIsLoggedAndTheGameGoesOn) {
    folder.write("saves/level_data_encode/1.a", StringUtil::encodeData("{\"path\":"));
    ProgramRun::Outcome outcome = ProgramRun::run(
        game({"--headless", "--frames", "300", "--loading-ms", "0", "--level", "1"}));
    ASSERT_TRUE(outcome.exited) << outcome.signal;
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("level 1 cannot be played"), std::string::npos) << outcome.err;
}

// Without its own handling SIGTERM would kill the program on the spot, or, once the sound
// is up, be swallowed, and SIGINT (^C in the terminal) would kill a run without a window;
// with it, the exit panel leads to the host's exit and the program returns normally.
struct ExitSignal {
    const char* name;
    int signal;
};

void PrintTo(const ExitSignal& c, std::ostream* out) {
    *out << c.name;
}

class ExitSignalTest : public ProgramTest, public ::testing::WithParamInterface<ExitSignal> {};

TEST_P(ExitSignalTest, EndsThroughTheExitPanel) {
    // The frame limit (some seconds of headless frames) only stops a run that missed the signal.
    ProgramRun program(game({"--headless", "--frames", "200000000", "--loading-ms", "0"}));
    // The title is up: the launch, and the watch on the signal, are done.
    ASSERT_TRUE(program.waitForOutput("showBanner"));
    program.send(GetParam().signal);
    ProgramRun::Outcome outcome = program.finish();
    ASSERT_TRUE(outcome.exited) << "killed by signal " << outcome.signal;
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("exitApp:"), std::string::npos) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(Program, ExitSignalTest,
                         ::testing::Values(ExitSignal{"Termination", SIGTERM},
                                           ExitSignal{"Interrupt", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sound libraries are opened with the first sound (the title's music), not with the
// program: its first frames do not wait for them.
TEST_F(ProgramTest, TheSoundLibrariesOpenWithTheFirstSound) {
    auto opensTheMixer = [this](const std::vector<std::string>& args) {
        ProgramRun::Setup setup = game(args);
        setup.env["LD_DEBUG"] = "files";
        const ProgramRun::Outcome outcome = ProgramRun::run(setup);
        EXPECT_TRUE(outcome.exited && outcome.code == 0) << outcome.err.substr(0, 2000);
        return outcome.err.find("file=libSDL2_mixer") != std::string::npos;
    };
    // The loading screen makes no sound; the title starts its music.
    EXPECT_FALSE(opensTheMixer({"--offscreen", "--frames", "3", "--loading-ms", "10000"}));
    EXPECT_TRUE(opensTheMixer({"--offscreen", "--frames", "120", "--loading-ms", "0"}));
}

}  // namespace
