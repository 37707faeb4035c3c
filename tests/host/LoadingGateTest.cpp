/*
 * Checks that `Tool::skipLoadingScence` ends the loading once, until `Tool::exitGame` allows it
 * again, counting advertisements by the lines the default host logs.
 */
#include <gtest/gtest.h>

#include <string>

#include "ToolFixture.h"
#include "shell/Tool.h"

namespace {

class LoadingGateTest : public ToolFixture {
  protected:
    // Counts only lines that start with the call's name, so a mention further along a line doesn't
    // add to it.
    int advertisements() const {
        int count = 0;
        for (const std::string& line : linesTagged("Host"))
            count += line.rfind("showLoadingAdvertise:", 0) == 0 ? 1 : 0;
        return count;
    }
};

TEST_F(LoadingGateTest, LetsTheFirstEndThroughOnly) {
    int completions = 0;
    Tool::skipLoadingScence([&] {
        EXPECT_TRUE(Tool::loadingOver) << "the flag must be set before the completion runs";
        EXPECT_EQ(advertisements(), 1) << "the advertisement comes before the completion";
        ++completions;
    });
    EXPECT_EQ(completions, 1);
    Tool::skipLoadingScence([&] { ++completions; });
    // An empty completion must be harmless on the closed gate too.
    Tool::skipLoadingScence({});
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(advertisements(), 1);
}

TEST_F(LoadingGateTest, AnEmptyCompletionStillEndsTheLoading) {
    Tool::skipLoadingScence({});
    EXPECT_TRUE(Tool::loadingOver);
    EXPECT_EQ(advertisements(), 1);
}

TEST_F(LoadingGateTest, ExitGameOpensItAgain) {
    Tool::skipLoadingScence({});
    Tool::exitGame();
    int completions = 0;
    Tool::skipLoadingScence([&] { ++completions; });
    EXPECT_EQ(completions, 1);
    // The count covers the whole test: one for the first end, one after the reopening.
    EXPECT_EQ(advertisements(), 2);
}

}  // namespace
