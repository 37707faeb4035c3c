/*
 * Checks how FileUtils finds, reads and writes files, using real files in temporary folders.
 * Lookups go through an ordered list of search paths with a cache of the answers; writes must
 * either put the whole new content in place or leave the old one, with no stray file beside it.
 * FileUtils is a single object shared by the process, so the fixture points it at a new root for
 * each test. Later tests break writes and folder listings on purpose, through links, a file size
 * limit and a read hook, and check what survives.
 */
#include "engine/base/FileUtils.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <sys/resource.h>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FolderReadHook.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using engine::FileUtils;

class FileUtilsTest : public ::testing::Test {
  protected:
    // The expected search path lists start from this root alone, so it has to be set before a test
    // adds its own folders.
    void SetUp() override {
        files.setDefaultResourceRootPath(root.path());
        files.setWritablePath("");
    }
    // Keeps the shared object from holding on to this test's folder as its root.
    void TearDown() override { files.setDefaultResourceRootPath(""); }

    FileUtils& files = FileUtils::getInstance();
    // As a member it is destroyed only after TearDown, when FileUtils no longer has it as its
    // root.
    TempFolder root;
};

TEST_F(FileUtilsTest, LooksUpTheSearchPathsInOrder) {
    root.write("a.txt", "root");
    root.write("res/a.txt", "res");
    root.write("res/b.txt", "res b");
    files.addSearchPath("res");

    // A relative folder is resolved against the root and listed with a trailing slash.
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{root.path(), root.file("res/")}));
    EXPECT_EQ(files.getStringFromFile("a.txt"), "root");
    EXPECT_EQ(files.getStringFromFile("b.txt"), "res b");
    EXPECT_EQ(files.fullPathForFilename("b.txt"), root.file("res/b.txt"));
    // A name may contain a folder: this one is found from the root, not from the "res" search
    // path.
    EXPECT_TRUE(files.isFileExist("res/a.txt"));
}

TEST_F(FileUtilsTest, AFrontPathIsSearchedFirstAndListedOnce) {
    TempFolder other;
    root.write("a.txt", "root");
    other.write("a.txt", "other");
    files.addSearchPath("res");
    // The flag puts the folder at the front, ahead of even the default root.
    files.addSearchPath(other.path(), true);

    EXPECT_EQ(files.getStringFromFile("a.txt"), "other");
    EXPECT_EQ(files.getSearchPaths(),
              (std::vector<std::string>{other.path(), root.path(), root.file("res/")}));

    // Adding a listed folder again moves it instead of listing it twice.
    files.addSearchPath(other.path());
    EXPECT_EQ(files.getSearchPaths(),
              (std::vector<std::string>{root.path(), root.file("res/"), other.path()}));
    // The same name gave "other" before the list changed, so an answer found under the old order
    // must not be reused.
    EXPECT_EQ(files.getStringFromFile("a.txt"), "root");
}

TEST_F(FileUtilsTest, SetSearchPathsResolvesRelativeEntriesAndDropsRepeats) {
    TempFolder other;
    std::string otherWithoutSlash = other.path().substr(0, other.path().size() - 1);
    // Five entries become three. Entries are compared once resolved and given their slash, and a
    // repeat keeps its first place: the fourth is the first again, and "res/" is "res".
    files.setSearchPaths({otherWithoutSlash, "res", root.path(), other.path(), "res/"});
    EXPECT_EQ(files.getSearchPaths(),
              (std::vector<std::string>{other.path(), root.file("res/"), root.path()}));
}

TEST_F(FileUtilsTest, CachedAnswersLastUntilPurged) {
    root.write("res/a.txt", "res");
    files.addSearchPath("res");
    EXPECT_EQ(files.getStringFromFile("a.txt"), "res");

    root.write("a.txt", "root");
    // The new file would win by search order, yet the cached path still answers until the purge.
    EXPECT_EQ(files.fullPathForFilename("a.txt"), root.file("res/a.txt"));
    files.purgeCachedEntries();
    EXPECT_EQ(files.fullPathForFilename("a.txt"), root.file("a.txt"));
    EXPECT_EQ(files.getStringFromFile("a.txt"), "root");
}

// Only hits are remembered. If the first miss were cached too, the file written afterwards would
// stay hidden.
TEST_F(FileUtilsTest, AMissFoundLaterNeedsNoPurge) {
    EXPECT_EQ(files.fullPathForFilename("late.txt"), "");
    root.write("late.txt", "here");
    EXPECT_EQ(files.getStringFromFile("late.txt"), "here");
}

TEST_F(FileUtilsTest, MissingFilesReadAsEmpty) {
    root.write("folder/inside.txt", "x");
    // Relative and absolute names behave alike, and an existing folder counts as missing because
    // it is not a file.
    for (std::string name : {std::string("missing.txt"), std::string("folder"), std::string(""),
                             root.file("missing.txt"), root.file("folder")}) {
        EXPECT_EQ(files.fullPathForFilename(name), "") << name;
        EXPECT_FALSE(files.isFileExist(name)) << name;
        EXPECT_EQ(files.getStringFromFile(name), "") << name;
        EXPECT_TRUE(files.getDataFromFile(name).empty()) << name;
    }
}

TEST_F(FileUtilsTest, ReadsWholeFilesByteForByte) {
    std::string bytes;
    // Steps of 7 run through all 256 byte values, zero and line ends included, so a text-mode or
    // zero-terminated read would show. The length goes beyond 64 KiB.
    for (int i = 0; i < 70000; ++i)
        bytes += static_cast<char>(i * 7 % 256);
    root.write("data.bin", bytes);

    EXPECT_EQ(files.getStringFromFile("data.bin"), bytes);
    // Read by absolute path here, by search path above; both must give the same bytes.
    std::vector<unsigned char> data = files.getDataFromFile(root.file("data.bin"));
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
}

TEST_F(FileUtilsTest, RelativeFoldersAreTakenFromTheWorkingFolder) {
    root.write("assets/a.txt", "asset");
    auto saved = std::filesystem::current_path();
    // The working folder is changed only while the paths are set and put back before the checks,
    // so they pass only if relative paths are made absolute at once and not on use.
    std::filesystem::current_path(root.path());
    files.setDefaultResourceRootPath("assets");
    files.addSearchPath("res");
    files.setWritablePath("./saves");
    std::filesystem::current_path(saved);

    EXPECT_EQ(files.getDefaultResourceRootPath(), root.file("assets/"));
    EXPECT_EQ(files.getWritablePath(), root.file("saves/"));
    // Read back and set again, the list still names the same folders.
    std::vector<std::string> listed = files.getSearchPaths();
    files.setSearchPaths(listed);
    EXPECT_EQ(files.getSearchPaths(),
              (std::vector<std::string>{root.file("assets/"), root.file("assets/res/")}));
    EXPECT_EQ(files.getStringFromFile("a.txt"), "asset");
}

TEST_F(FileUtilsTest, WriteCreatesOrReplacesTheFileAndLeavesNothingElse) {
    std::string target = root.file("save.b");
    EXPECT_TRUE(files.writeStringToFile("first", target));
    EXPECT_EQ(root.read("save.b"), "first");
    // The explicit length keeps the zero byte and what follows it: seven bytes, not two.
    EXPECT_TRUE(files.writeStringToFile(std::string("se\0cond", 7), target));
    EXPECT_EQ(root.read("save.b"), std::string("se\0cond", 7));
    // Empty content is a valid write that empties the file, not a failure.
    EXPECT_TRUE(files.writeStringToFile("", target));
    EXPECT_EQ(root.read("save.b"), "");
    EXPECT_EQ(root.entries(), std::set<std::string>{"save.b"});
}

TEST_F(FileUtilsTest, WriteIntoAFolderThatCannotExistFails) {
    root.write("plain", "a file, not a folder");
    LogCapture log;
    // One parent folder does not exist, the other is a plain file. Neither is created or replaced,
    // and each failure logs a warning naming the target.
    for (std::string target : {root.file("missing/save.b"), root.file("plain/save.b")}) {
        EXPECT_FALSE(files.writeStringToFile("data", target)) << target;
        EXPECT_TRUE(log.has(engine::LogLevel::Warning, {target})) << target;
    }
    EXPECT_EQ(root.entries(), std::set<std::string>{"plain"});
    EXPECT_EQ(root.read("plain"), "a file, not a folder");
}

// The browser copies the save folder to lasting storage on this call: it must come after
// every finished write (the file already whole on its own path) and never for a failed one.
TEST_F(FileUtilsTest, TheWrittenHookFollowsEachFinishedWriteOnly) {
    std::vector<std::string> seen;
    const std::string target = root.file("save.b");
    // Reads the target at the moment of the call, so `seen` shows what was on disk then; a call
    // made too early would record the old content or nothing.
    files.onWritten = [&] { seen.push_back(root.read("save.b")); };
    LogCapture log;
    EXPECT_TRUE(files.writeStringToFile("first", target));
    EXPECT_FALSE(files.writeStringToFile("lost", root.file("missing/save.b")));
    EXPECT_TRUE(files.writeStringToFile("second", target));
    // The lambda refers to local variables while FileUtils outlives the test, so it has to be
    // removed before they go.
    files.onWritten = nullptr;
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

TEST_F(FileUtilsTest, AWriteThatCannotCompleteKeepsTheOldContent) {
    std::string target = root.file("save.b");
    ASSERT_TRUE(files.writeStringToFile("old progress", target));

    // A file size limit makes the write fail halfway, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
    // again.
    small.rlim_cur = 4096;
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error instead.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = files.writeStringToFile(std::string(100000, 'n'), target);
    // Restored before any check, so that a failing one does not leave the rest of the run under
    // the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(root.read("save.b"), "old progress");
    // The half-written data must be cleaned up as well, not just kept away from the save.
    EXPECT_EQ(root.entries(), std::set<std::string>{"save.b"});
}

// Players keep a save in a synced folder and link it into the save folder: a write goes to
// the link's final target, made and renamed in the target's own folder, and the link stays.
TEST_F(FileUtilsTest, AWriteThroughASymbolicLinkReplacesItsTargetAndKeepsTheLink) {
    // A leading "@" in a link's destination stands for the test folder, whose path is known only
    // at run time. Other destinations are relative and resolve from the folder holding the link,
    // so "../synced" starts at "saves".
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links;  // link, what it points to
        const char* target;                                      // where the content lands
    };
    const Case cases[] = {
        {"relative", {{"saves/season5.b", "../synced/season5.b"}}, "synced/season5.b"},
        {"absolute", {{"saves/season5.b", "@synced/season5.b"}}, "synced/season5.b"},
        {"chain", {{"saves/season5.b", "hop"}, {"saves/hop", "../synced/real.b"}}, "synced/real.b"},
        {"dangling", {{"saves/season5.b", "../synced/new.b"}}, "synced/new.b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::filesystem::create_directories(folder.file("saves"));
        std::filesystem::create_directories(folder.file("synced"));
        // The dangling case leaves its target absent: the write must create it through the link.
        if (std::string(c.name) != "dangling") folder.write(c.target, "old");
        for (const auto& [link, to] : c.links) {
            std::string pointsTo = to[0] == '@' ? folder.file(to + 1) : to;
            std::filesystem::create_symlink(pointsTo, folder.file(link));
        }
        // A write of the target cut short by a kill, beside the target.
        std::string leftover = std::string(c.target) + ".Qx7kP2";
        folder.write(leftover, "{\"coi");
        // Given the link's path, the clearing has to follow it: the leftover lies in "synced", not
        // in "saves".
        files.removeUnfinishedWrites(folder.file("saves/season5.b"));
        EXPECT_FALSE(folder.exists(leftover));

        ASSERT_TRUE(files.writeStringToFile("new", folder.file("saves/season5.b")));
        for (const auto& [link, to] : c.links)
            EXPECT_TRUE(std::filesystem::is_symlink(folder.file(link))) << link;
        EXPECT_EQ(folder.read(c.target), "new");
        EXPECT_EQ(folder.read("saves/season5.b"), "new");
        // Lists the target's folder after the write. Only the target may be there, so a temporary
        // file left behind would show.
        std::set<std::string> inSynced;
        for (const auto& entry : std::filesystem::directory_iterator(folder.file("synced")))
            inSynced.insert(entry.path().filename().string());
        EXPECT_EQ(inSynced, std::set<std::string>{std::filesystem::path(c.target).filename()});
    }
}

TEST_F(FileUtilsTest, ALoopOfLinksIsNotWrittenAndStaysALoop) {
    // Each link points to the other, so following them never reaches a file. The write has to give
    // up with a warning and must not replace either link.
    std::filesystem::create_symlink("b", root.file("a"));
    std::filesystem::create_symlink("a", root.file("b"));
    LogCapture log;
    EXPECT_FALSE(files.writeStringToFile("data", root.file("a")));
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, {root.file("a")}));
    EXPECT_TRUE(std::filesystem::is_symlink(root.file("a")));
    EXPECT_EQ(root.entries(), (std::set<std::string>{"a", "b"}));
}

// A save that is there but cannot be read is not a missing one: the reader says which.
// The leftovers of writes cut short are cleared as the saves are read; a folder that goes, or
// cannot be read on, while it is listed ends the clearing there, and nothing else.
TEST_F(FileUtilsTest, AFolderThatBreaksOffWhileItsLeftoversAreClearedEndsOnlyTheClearing) {
    // `breakOff` arms the hook that disturbs the next listing of the folder. A vanished folder is
    // no cause for a warning; a read error logs one.
    struct Case {
        const char* name;
        std::function<void(const std::string& folder)> breakOff;
        bool folderStays;
        std::size_t warnings;
    };
    const Case cases[] = {
        {"taken away",
         [](const std::string& folder) {
             // The path is captured by value because the inner function runs later, in the middle
             // of the clearing.
             FolderReadHook::afterNextEntry([folder] { std::filesystem::remove_all(folder); });
         },
         false, 0},
        {"a read error", [](const std::string&) { FolderReadHook::failTheReadAfterNextEntry(EIO); },
         true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Just one of the four, "season0.b.Qx7kP2", has the form of an unfinished write that the
        // clearing is shown to remove; the save itself must outlast a listing that breaks off.
        for (const char* name : {"season0.b", "season0.b.Qx7kP2", "season0.b.bad", "notes.txt"})
            root.write(std::string("saves/") + name, "{}");
        const std::string folder = root.file("saves");
        LogCapture logs;
        c.breakOff(folder);
        EXPECT_NO_THROW(files.removeUnfinishedWrites(folder + "/season0.b"));
        EXPECT_EQ(std::filesystem::exists(folder), c.folderStays);
        EXPECT_EQ(logs.countContaining("could not finish clearing"), c.warnings);
        if (c.folderStays) {
            EXPECT_TRUE(root.exists("saves/season0.b"));
        }
        // At the next start the folder is cleared as usual.
        root.write("saves/season0.b.Qx7kP2", "{}");
        // This also shows that the hook disturbed one listing only: the second clearing runs to
        // its end. In the first case, writing the leftover has just created the folder again.
        files.removeUnfinishedWrites(folder + "/season0.b");
        EXPECT_FALSE(root.exists("saves/season0.b.Qx7kP2"));
        // Lets the next case start with its own four files alone.
        std::filesystem::remove_all(folder);
    }
}

TEST_F(FileUtilsTest, ReadingTellsAMissingFileFromOneThatCannotBeRead) {
    using Status = FileUtils::FileRead::Status;
    root.write("save.b", "progress");
    std::filesystem::create_directories(root.file("folder"));
    std::filesystem::create_symlink("nowhere", root.file("dangling"));
    // A link to itself. Unlike the dangling link, which leads to a name that is not there, it
    // cannot be resolved at all, so it counts as unreadable and not as missing.
    std::filesystem::create_symlink("loop", root.file("loop"));
    struct Case {
        const char* name;
        Status status;
        const char* content;
    };
    const Case cases[] = {
        {"save.b", Status::Read, "progress"},   {"missing.b", Status::Missing, ""},
        {"save.b/inside", Status::Missing, ""}, {"folder", Status::Missing, ""},
        {"dangling", Status::Missing, ""},      {"loop", Status::Unreadable, ""},
    };
    for (const Case& c : cases) {
        // Takes a full path and is called on the class, so neither the search paths nor the cache
        // play a part.
        FileUtils::FileRead read = FileUtils::readFile(root.file(c.name));
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_EQ(read.content, c.content) << c.name;
        // The error text is filled exactly when the status is Unreadable; a missing file is an
        // ordinary answer and carries none.
        EXPECT_EQ(read.error.empty(), c.status != Status::Unreadable) << c.name;
    }
}

}  // namespace
