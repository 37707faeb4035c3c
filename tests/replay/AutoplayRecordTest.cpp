// `autoplay --record DIR` writes each game it plays as a replay that the game plays back.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "ProgramRun.h"
#include "support/TempFolder.h"

namespace {

// Two levels at two skills with one seed make four files. Each is then played headless by a
// separate run of the game, so a recording has to hold all that its playback needs.
TEST(AutoplayRecord, EveryGameIsAReplayThatPlaysBack) {
    TempFolder folder;
    const std::string assets = std::string(TAVO_BINARY_DIR) + "/assets";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The argument list has no fixed length, so the null that ends it is cast to a pointer.
        execl(TAVO_AUTOPLAY, "autoplay", "--assets", assets.c_str(), "--levels", "1-2", "--seed",
              "3", "--skill", "strong,weak", "--record", folder.path().c_str(),
              static_cast<char*>(nullptr));
        // Reached only if execl fails. It ends the child without running the test program's exit
        // handlers, and the code 127 fails the parent's status check.
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (const char* name : {"level-01-strong-seed-3.replay", "level-01-weak-seed-3.replay",
                             "level-02-strong-seed-3.replay", "level-02-weak-seed-3.replay"}) {
        ASSERT_TRUE(std::filesystem::exists(folder.file(name))) << name;
        ProgramRun::Setup setup;
        setup.args = {"--headless", "--assets", assets, "--replay", folder.file(name)};
        const ProgramRun::Outcome run = ProgramRun::run(setup);
        ASSERT_TRUE(run.exited) << name << "\n" << run.err;
        EXPECT_EQ(run.code, 0) << name << "\n" << run.err;
        EXPECT_NE(run.out.find("as recorded, 1 levels finished"), std::string::npos) << name << "\n"
                                                                                     << run.out;
    }
}

}  // namespace
