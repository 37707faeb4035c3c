#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ExitPanelFixture.h"
#include "engine/platform/Director.h"
#include "shell/AppDelegate.h"
#include "shell/DesktopHost.h"
#include "shell/HostSignalWatch.h"
#include "shell/Tool.h"

namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}

// The host the game gets (none: the one `Tool` falls back to) and what it must answer.
struct AnswersCase {
    const char* name;
    std::optional<DesktopHost> host;
    int loadingMs;
    int giftCount;
};

void PrintTo(const AnswersCase& answers, std::ostream* out) {
    *out << answers.name;
}

class DesktopHostAnswersTest : public ToolFixture,
                               public ::testing::WithParamInterface<AnswersCase> {};

TEST_P(DesktopHostAnswersTest, AnswersAsGiven) {
    if (GetParam().host) Tool::setHost(std::make_unique<DesktopHost>(*GetParam().host));
    Tool::loadingMsTime = 1;
    Tool::init();
    EXPECT_EQ(Tool::loadingMsTime, GetParam().loadingMs);
    EXPECT_EQ(Tool::getGiftCount(), GetParam().giftCount);
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_FALSE(director()->isEnded());
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, DesktopHostAnswersTest,
    ::testing::Values(AnswersCase{"Fallback", std::nullopt, 2000, -1},
                      AnswersCase{"Defaults", DesktopHost(), 2000, -1},
                      AnswersCase{"GiftsGiven", DesktopHost(2000, 0), 2000, 0},
                      AnswersCase{"CommandLine", DesktopHost(3500, 12), 3500, 12},
                      AnswersCase{"NoLoadingNoGiftButton", DesktopHost(0, -1), 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// A request the desktop answers quietly (no advertisements; with no scene running, no quit
// prompt either), and the host method its debug line must name.
struct LoggedCall {
    const char* method;
    void (*call)();
};

void PrintTo(const LoggedCall& call, std::ostream* out) {
    *out << call.method;
}

class DesktopHostLogTest : public ToolFixture, public ::testing::WithParamInterface<LoggedCall> {};

TEST_P(DesktopHostLogTest, WritesTheRequestToTheDebugLog) {
    GetParam().call();
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(logs.lines()[0].tag, "Host");
    EXPECT_EQ(logs.lines()[0].level, engine::LogLevel::Debug);
    EXPECT_EQ(logs.lines()[0].text.rfind(std::string(GetParam().method) + ":", 0), 0u)
        << logs.lines()[0].text;
    EXPECT_FALSE(director()->isEnded());
}

INSTANTIATE_TEST_SUITE_P(Requests, DesktopHostLogTest,
                         ::testing::Values(LoggedCall{"showLoadingAdvertise",
                                                      [] { Tool::skipLoadingScence({}); }},
                                           LoggedCall{"showAdvertise", [] { Tool::showAd(); }},
                                           LoggedCall{"showBanner", [] { Tool::showBanner(); }},
                                           LoggedCall{"rateGame", [] { Tool::rateGame(); }}),
                         [](const auto& info) { return std::string(info.param.method); });

TEST_F(ToolFixture, DesktopExitAppEndsTheDirector) {
    Tool::setHost(std::make_unique<DesktopHost>());
    Tool::loadingOver = true;
    Tool::exitGame();
    EXPECT_TRUE(director()->isEnded());
    EXPECT_FALSE(Tool::loadingOver);
    EXPECT_EQ(linesTagged("Host"), (std::vector<std::string>{"exitApp: the window closes"}));
    EXPECT_TRUE(linesTagged("Tool").empty());
}

using DesktopSignalTest = ExitPanelFixture;

TEST_F(DesktopSignalTest, TerminationGoesThroughTheExitPanel) {
    struct sigaction before {};
    sigaction(SIGTERM, nullptr, &before);
    {
        HostSignalWatch watch;
        ASSERT_EQ(std::raise(SIGTERM), 0);
        EXPECT_TRUE(panelNodes().empty()) << "the handler touched the scene";
        // One frame notices the signal and queues the exit, the next shows the panel.
        EXPECT_EQ(stepUntil([&] { return !panelNodes().empty(); }, 10), 2);
        EXPECT_EQ(panelNodes().size(), 4u);
        // The panel's 0.8 s count the frame that showed it.
        EXPECT_EQ(stepUntil([] { return director()->isEnded(); }, 100), 47);
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler) << "the earlier handler is not back";
}

// A player who signals again does not want to wait for the panel.
TEST_F(DesktopSignalTest, ASecondSignalExitsAtOnce) {
    HostSignalWatch watch;
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_EQ(stepUntil([&] { return !panelNodes().empty(); }, 10), 2);
    driver.step(10);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_EQ(stepUntil([] { return director()->isEnded(); }, 100), 1);
    EXPECT_EQ(linesTagged("Host"), (std::vector<std::string>{"exitApp: the window closes"}));
}

// A hidden window stops the frame loop, and nothing scheduled runs; the application's loop
// still turns. Nobody would see the panel, so the exit comes at once.
TEST_F(DesktopSignalTest, WhileTheFrameLoopIsStoppedASignalExitsWithoutThePanel) {
    AppDelegate app;
    HostSignalWatch watch;
    director()->stopAnimation();
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_TRUE(app.whileStopped) << "nothing listens while the loop is stopped";
    app.whileStopped();
    EXPECT_TRUE(director()->isEnded());
    EXPECT_TRUE(panelNodes().empty());
    EXPECT_EQ(linesTagged("Host"), (std::vector<std::string>{"exitApp: the window closes"}));
}

TEST_F(DesktopSignalTest, NoSignalNoPanel) {
    HostSignalWatch watch;
    driver.step(60);
    EXPECT_TRUE(panelNodes().empty());
    EXPECT_FALSE(director()->isEnded());
}

}  // namespace
