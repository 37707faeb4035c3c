// The save folder as players meet it: the built program on a real folder, with real
// permissions, a real second copy of the game and a copy killed on the spot.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "support/SavedFiles.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Opening level 5 from the command line chooses it, which the game saves ("current_level" 4)
// when it ends: every run below has something to save.
const std::vector<std::string> kChoosesALevel{"--headless", "--frames", "300", "--loading-ms",
                                              "0",          "--level",  "5"};
const std::vector<std::string> kStaysOnTheTitle{"--headless", "--frames", "200000000",
                                                "--loading-ms", "0"};
const char* kSavedLevel = "\"current_level\":4";

ProgramRun::Setup onFolder(const std::string& folder, const std::vector<std::string>& args) {
    ProgramRun::Setup setup;
    setup.args = {"--data-dir", folder};
    setup.args.insert(setup.args.end(), args.begin(), args.end());
    return setup;
}

// The names and contents of the files in `folder`.
std::map<std::string, std::string> contents(const TempFolder& folder) {
    std::map<std::string, std::string> found;
    for (const std::string& name : folder.entries())
        found[name] = folder.read(name);
    return found;
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Whether any user may open `path` with `permission` (S_IROTH, S_IXOTH), through its folders.
bool othersMay(const fs::path& path, mode_t permission) {
    struct stat info {};
    for (fs::path folder = path.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (stat(folder.c_str(), &info) != 0 || !(info.st_mode & S_IXOTH)) return false;
        if (folder == folder.root_path()) break;
    }
    return stat(path.c_str(), &info) == 0 && (info.st_mode & permission);
}

// Why the game cannot be run as a plain user here, or "" (with `setup` running it as "nobody"
// when the test is the superuser, who reads and writes any file whatever its permissions).
std::string asAPlainUser(ProgramRun::Setup& setup) {
    if (geteuid() != 0) return "";
    if (!getpwnam("nobody"))
        return "the superuser ignores permissions, and there is no user \"nobody\" to run the "
               "game as";
    if (!othersMay(TAVO_GAME, S_IXOTH) || !othersMay(TAVO_BINARY_DIR "/assets/res", S_IXOTH))
        return "the superuser ignores permissions, and the user \"nobody\" cannot reach the "
               "built game in " TAVO_BINARY_DIR;
    setup.user = "nobody";
    return "";
}

// The superuser reads any file: the game then runs as "nobody", on a folder given to it.
TEST(SaveFolderProgramTest, AnUnreadableSaveIsToldToThePlayerAndNoFileIsWritten) {
    const passwd* nobody = getpwnam("nobody");
    TempFolder folder;
    std::string results = R"([{"st":3,"sc":900})";
    for (int level = 1; level < 15; ++level)
        results += R"(,{"st":0,"sc":0})";
    folder.write("season0.b", results + "]");
    folder.write("season1.b", "damaged");
    folder.write(
        "season5.b",
        R"({"coins":"MTUw","current_level":20,"best_level":20,"sound":true,"music":true})");
    const std::map<std::string, std::string> before = contents(folder);
    ProgramRun::Setup setup = onFolder(folder.path(), kChoosesALevel);
    if (const std::string why = asAPlainUser(setup); !why.empty()) GTEST_SKIP() << why;
    if (!setup.user.empty()) {
        for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
            ASSERT_EQ(chown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_EQ(chown(folder.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    ASSERT_EQ(chmod(folder.file("season0.b").c_str(), 0), 0);

    ProgramRun::Outcome outcome = ProgramRun::run(setup);
    ASSERT_TRUE(outcome.exited) << "killed by signal " << outcome.signal << "\n" << outcome.err;
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_TRUE(has(outcome.err,
                    folder.file("season0.b") + " is there but cannot be read: Permission denied"))
        << outcome.err;
    // The title screen's notice says what happened and where the files are.
    EXPECT_TRUE(has(outcome.err,
                    "on the title screen: This game is not being saved.\n"
                    "The saved progress could not be read (season0.b: "
                    "Permission denied).\nSave files: " +
                        folder.path()))
        << outcome.err;

    struct stat info {};
    ASSERT_EQ(stat(folder.file("season0.b").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0u);
    ASSERT_EQ(chmod(folder.file("season0.b").c_str(), 0600), 0);
    // Not even the damaged neighbour is moved: the files stay as the player will restore them.
    // Only the folder's lock is new.
    std::map<std::string, std::string> after = contents(folder);
    EXPECT_EQ(after.erase("tavo-2.lock"), 1u);
    EXPECT_EQ(after, before);
}

// A folder the player may read but not write (a read-only disk, a folder of another user's):
// no lock file can be made, so no save could be written either. The game plays on the progress
// it reads and says so on the title, instead of failing every save.
TEST(SaveFolderProgramTest, AReadOnlyFolderIsToldToThePlayerAndNothingIsWritten) {
    TempFolder folder;
    folder.write(
        "season5.b",
        R"({"coins":"MTUw","current_level":20,"best_level":20,"sound":true,"music":true})");
    const std::map<std::string, std::string> before = contents(folder);
    ProgramRun::Setup setup = onFolder(folder.path(), kChoosesALevel);
    if (const std::string why = asAPlainUser(setup); !why.empty()) GTEST_SKIP() << why;
    ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);
    ProgramRun::Outcome outcome = ProgramRun::run(setup);
    ASSERT_EQ(chmod(folder.path().c_str(), 0700), 0);
    ASSERT_TRUE(outcome.exited) << "killed by signal " << outcome.signal << "\n" << outcome.err;
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_TRUE(has(outcome.err,
                    "on the title screen: This game is not being saved.\n"
                    "No file can be made in the save folder (Permission denied).\nSave files: " +
                        folder.path()))
        << outcome.err;
    EXPECT_FALSE(has(outcome.err, "cannot create a file beside")) << "a save was tried";
    EXPECT_EQ(contents(folder), before);
}

// The first copy holds the folder's lock; a second one on the same folder plays, says so
// and writes nothing.
TEST(SaveFolderProgramTest, ASecondCopyOnTheSameFolderPlaysWithoutSaving) {
    TempFolder folder;
    ProgramRun first(onFolder(folder.path(), kStaysOnTheTitle));
    ASSERT_TRUE(first.waitForOutput("showBanner"));

    ProgramRun::Outcome second = ProgramRun::run(onFolder(folder.path(), kChoosesALevel));
    ASSERT_TRUE(second.exited) << "killed by signal " << second.signal;
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_TRUE(has(second.err, "another copy of the game is using the save folder " +
                                    folder.path().substr(0, folder.path().size() - 1)))
        << second.err;
    EXPECT_TRUE(has(second.err,
                    "on the title screen: This game is not being saved.\n"
                    "Another copy of the game is running and saving there."))
        << second.err;
    EXPECT_FALSE(SavedFiles(folder).has(5));

    first.send(SIGTERM);
    ProgramRun::Outcome firstOutcome = first.finish();
    EXPECT_TRUE(firstOutcome.exited && firstOutcome.code == 0) << firstOutcome.err;
    EXPECT_FALSE(has(firstOutcome.err, "not being saved")) << firstOutcome.err;
}

// The system drops a lock with its process, however it ends.
TEST(SaveFolderProgramTest, TheLockOfAKilledCopyDoesNotStopTheNextFromSaving) {
    TempFolder folder;
    ProgramRun killed(onFolder(folder.path(), kStaysOnTheTitle));
    ASSERT_TRUE(killed.waitForOutput("showBanner"));
    killed.send(SIGKILL);
    EXPECT_EQ(killed.finish().signal, SIGKILL);
    ASSERT_TRUE(folder.exists("tavo-2.lock"));

    ProgramRun::Outcome next = ProgramRun::run(onFolder(folder.path(), kChoosesALevel));
    EXPECT_TRUE(next.exited && next.code == 0) << next.err;
    EXPECT_FALSE(has(next.err, "another copy")) << next.err;
    EXPECT_EQ(SavedFiles(folder).currentLevel(), 4);
}

// Without --data-dir the saves follow the XDG rules, in the folder earlier versions used;
// when those name no usable folder the game plays without saving, and never writes into
// the folder it was started from.
struct FolderCase {
    const char* name;
    std::map<std::string, std::optional<std::string>> env;  // "@x" is x in the test's folder
    const char* savedIn;                                    // null: nowhere
    const char* errHas;
};

void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.name;
}

const FolderCase kFolderCases[] = {
    {"dataHome", {{"XDG_DATA_HOME", "@xdg"}, {"HOME", "@home"}}, "xdg/tavo2/tavo-2/", "showBanner"},
    {"homeWhenDataHomeIsRelative",
     {{"XDG_DATA_HOME", "relative"}, {"HOME", "@home"}},
     "home/.local/share/tavo2/tavo-2/",
     "showBanner"},
    {"homeWhenDataHomeIsEmpty",
     {{"XDG_DATA_HOME", ""}, {"HOME", "@home"}},
     "home/.local/share/tavo2/tavo-2/",
     "showBanner"},
    {"noHome",
     {{"XDG_DATA_HOME", std::nullopt}, {"HOME", std::nullopt}},
     nullptr,
     "no folder for saves: neither XDG_DATA_HOME nor HOME is an absolute path"},
    {"dataHomeIsAFile",
     {{"XDG_DATA_HOME", "@file"}, {"HOME", "@home"}},
     nullptr,
     "cannot create the save folder"},
};

class SaveFolderChoiceTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(SaveFolderChoiceTest, FollowsTheXdgRulesAndNeverTheWorkingFolder) {
    const FolderCase& c = GetParam();
    TempFolder folder;
    folder.write("file", "not a folder");
    fs::create_directories(folder.file("home"));
    fs::create_directories(folder.file("started-in"));
    ProgramRun::Setup setup;
    setup.args = kChoosesALevel;
    for (const auto& [name, value] : c.env) {
        setup.env[name] =
            value && value->rfind('@', 0) == 0 ? folder.file(value->substr(1)) : value;
    }
    // The child starts where the test stands.
    const fs::path testFolder = fs::current_path();
    fs::current_path(folder.file("started-in"));
    ProgramRun::Outcome outcome = ProgramRun::run(setup);
    fs::current_path(testFolder);

    ASSERT_TRUE(outcome.exited) << "killed by signal " << outcome.signal;
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_TRUE(has(outcome.err, c.errHas)) << outcome.err;
    EXPECT_TRUE(fs::is_empty(folder.file("started-in")));
    if (c.savedIn) {
        EXPECT_TRUE(has(folder.read(std::string(c.savedIn) + "season5.b"), kSavedLevel))
            << outcome.err;
    } else {
        EXPECT_TRUE(has(outcome.err, "on the title screen: This game is not being saved."))
            << outcome.err;
        EXPECT_TRUE(fs::is_empty(folder.file("home")));
    }
}

INSTANTIATE_TEST_SUITE_P(Program, SaveFolderChoiceTest, ::testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
