/*
 * Runs `Tool` against a `JniHost` on the real Java machine and checks the bridge both ways: game
 * calls that must reach an activity, and natives that a Java thread calls back into the game. The
 * fixture constructors replace the default host that the base fixture sets, while an
 * `ActivityProbe` supplies the Java answers and counts the calls. Tables of cases cover methods
 * that exist and methods that don't; single tests cover order, exceptions and threads. A missing
 * method must end the director, but a method that throws must not.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "ActivityProbe.h"
#include "ExitPanelFixture.h"
#include "JavaMachine.h"
#include "engine/platform/Director.h"
#include "shell/JniHost.h"
#include "shell/Tool.h"

namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}

// One call through `Tool`, with the host method it must reach and a check of what the game
// made of the answer. The test activity answers 3500 for the loading time and 7 gifts.
struct HostCall {
    // Serves both as the key for the probe's call count and as the test's name suffix.
    const char* method;
    // A plain function pointer, so the lambdas capture nothing and work on `Tool`'s static state
    // alone.
    void (*callAndCheck)();
};

const HostCall kHostCalls[] = {
    {"getLoadingTime",
     [] {
         // The fixture starts the time at 2000, so reading 3500 shows that the answer was stored.
         Tool::init();
         EXPECT_EQ(Tool::loadingMsTime, 3500);
     }},
    {"showLoadingAdvertise",
     [] {
         int completions = 0;
         Tool::skipLoadingScence([&] { ++completions; });
         EXPECT_EQ(completions, 1);
         EXPECT_TRUE(Tool::loadingOver);
     }},
    {"showAdvertise", [] { Tool::showAd(); }},
    {"showBanner", [] { Tool::showBanner(); }},
    {"rateGame", [] { Tool::rateGame(); }},
    {"getGiftCount", [] { EXPECT_EQ(Tool::getGiftCount(), 7); }},
    {"exitApp", [] { Tool::exitGame(); }},
};

// googletest finds this overload by argument type and prints the name instead of the struct's raw
// bytes.
void PrintTo(const HostCall& call, std::ostream* out) {
    *out << call.method;
}

class JniHostCallTest : public ToolFixture, public ::testing::WithParamInterface<HostCall> {
  protected:
    // The members are built before this body runs, so the probe is in place before the host is
    // set.
    JniHostCallTest() { Tool::setHost(std::make_unique<JniHost>(JavaMachine::vm())); }

    // The values that the checks in `kHostCalls` expect: loading time 3500 and gift count 7.
    ActivityProbe activity{3500, 7};
};

TEST_P(JniHostCallTest, ReachesItsJavaMethodOnce) {
    GetParam().callAndCheck();
    EXPECT_EQ(activity.callCount(GetParam().method), 1);
    EXPECT_EQ(activity.totalCalls(), 1) << "another host method ran too";
    // A missing method shows itself by a "Tool" line and an ended director, so both must be absent
    // here.
    EXPECT_TRUE(linesTagged("Tool").empty());
    EXPECT_FALSE(director()->isEnded());
}

INSTANTIATE_TEST_SUITE_P(EveryCall, JniHostCallTest, ::testing::ValuesIn(kHostCalls),
                         [](const auto& info) { return std::string(info.param.method); });

// A call on a host that lacks its method, the exact line it must log, and a check of what
// the game does without the answer.
struct MissingCall {
    const char* name;
    // Compared whole, with the trailing newline and the mixed "the" and "The", so the wording must
    // match to the letter.
    const char* logLine;
    void (*callAndCheck)();
};

// The gift count falls back to -1 here, while a method that is there but throws reads as 0.
const MissingCall kMissingCalls[] = {
    {"init", "the getLoadingTime method is not exits!\n",
     [] {
         // 1234 is neither the fixture's 2000 nor a likely fallback, so finding it afterwards
         // shows that nothing was written.
         Tool::loadingMsTime = 1234;
         Tool::init();
         EXPECT_EQ(Tool::loadingMsTime, 1234) << "the old time must stay";
     }},
    {"skipLoadingScence", "The showLoadingAdvertise method is not exits!\n",
     [] {
         int completions = 0;
         Tool::skipLoadingScence([&] { ++completions; });
         EXPECT_EQ(completions, 1) << "the loading screen must still end";
     }},
    {"showAd", "The showAdvertise method is not exits!\n", [] { Tool::showAd(); }},
    {"showBanner", "The showBanner method is not exits!\n", [] { Tool::showBanner(); }},
    {"rateGame", "The rateGame method is not exits!\n", [] { Tool::rateGame(); }},
    {"getGiftCount", "the getGiftCount method is not exits!\n",
     [] { EXPECT_EQ(Tool::getGiftCount(), -1); }},
    {"exitGame", "The exit method is not exits!\n",
     [] {
         // The fixture starts with false; only from true can the test see that the flag is cleared
         // even when the host can't exit.
         Tool::loadingOver = true;
         Tool::exitGame();
         EXPECT_FALSE(Tool::loadingOver);
     }},
};

void PrintTo(const MissingCall& call, std::ostream* out) {
    *out << call.name;
}

// BareActivity has none of the methods (two under other type signatures); the other class
// does not exist at all.
const char* const kBrokenHosts[] = {"org/tavo2/app/BareActivity", "org/tavo2/app/NoActivity"};

// Pairs each broken host class with each call: 2 classes times 7 calls make 14 tests.
class JniHostMissingTest
    : public ToolFixture,
      public ::testing::WithParamInterface<std::tuple<const char*, MissingCall>> {
  protected:
    JniHostMissingTest() {
        Tool::setHost(std::make_unique<JniHost>(JavaMachine::vm(), std::get<0>(GetParam())));
        // Drops whatever was logged up to here, so the test counts only the lines of the call
        // itself.
        logs.clear();
    }
};

TEST_P(JniHostMissingTest, LogsItsLineAndEndsTheDirector) {
    const MissingCall& call = std::get<1>(GetParam());
    call.callAndCheck();
    // Counts the lines under every tag, not just "Tool", and stops the test before the indexing
    // below if there are none.
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(logs.lines()[0].level, engine::LogLevel::Debug);
    EXPECT_EQ(logs.lines()[0].tag, "Tool");
    EXPECT_EQ(logs.lines()[0].text, call.logLine);
    EXPECT_FALSE(JavaMachine::env()->ExceptionCheck()) << "the lookup's error is still pending";
    // A host without the method counts as a broken install, and the game ends for it.
    EXPECT_TRUE(director()->isEnded());
}

INSTANTIATE_TEST_SUITE_P(EveryCall, JniHostMissingTest,
                         ::testing::Combine(::testing::ValuesIn(kBrokenHosts),
                                            ::testing::ValuesIn(kMissingCalls)),
                         [](const auto& info) {
                             // Test names can't hold slashes, so only the last part of the class
                             // path stays: "org/tavo2/app/BareActivity" with "init" gives
                             // "BareActivity_init".
                             std::string host = std::get<0>(info.param);
                             return host.substr(host.rfind('/') + 1) + "_" +
                                    std::get<1>(info.param).name;
                         });

class JniHostTest : public ExitPanelFixture {
  protected:
    JniHostTest() { Tool::setHost(std::make_unique<JniHost>(JavaMachine::vm())); }

    ActivityProbe activity;
};

TEST_F(JniHostTest, ExitGameClearsLoadingOverBeforeExitApp) {
    Tool::loadingOver = true;
    // Without this, a false at the exit could also mean that the activity never sees the flag at
    // all.
    ASSERT_TRUE(activity.peekGameLoadingOver()) << "the activity cannot see the flag";
    Tool::exitGame();
    EXPECT_EQ(activity.callCount("exitApp"), 1);
    EXPECT_FALSE(activity.loadingOverAtExit());
}

TEST_F(JniHostTest, AHostMethodThatThrowsLeavesNothingPending) {
    activity.throwOnAdvertise();
    Tool::showAd();
    EXPECT_FALSE(JavaMachine::env()->ExceptionCheck());
    EXPECT_FALSE(director()->isEnded()) << "the method is there: the install is not broken";
    // A second call after the throw: JNI allows few calls while an exception is pending, so this
    // one must find it cleared.
    Tool::showBanner();
    EXPECT_EQ(activity.callCount("showAdvertise"), 1);
    EXPECT_EQ(activity.callCount("showBanner"), 1);
}

TEST_F(JniHostTest, SkipLoadingFromAJavaThreadRunsOnTheMainThreadInALaterFrame) {
    std::vector<std::thread::id> ranOn;
    std::vector<std::uint64_t> ranInFrame;
    // Refers to locals of this test; the next fixture's constructor sets the hook back to null.
    Tool::onSkipLoading = [&] {
        ranOn.push_back(std::this_thread::get_id());
        ranInFrame.push_back(director()->getTotalFrames());
    };
    driver.step(3);
    long caller = activity.callNativeFromOwnThread("skipLoading");
    // Makes sure that the native really came from another thread, or the checks below would prove
    // little.
    EXPECT_NE(caller, activity.currentThreadId());
    EXPECT_TRUE(ranOn.empty()) << "the native did the work itself";

    // The hook must run within the very first frame after the request.
    EXPECT_EQ(stepUntil([&] { return !ranOn.empty(); }, 10), 1);
    // More frames, to show that one request runs the hook once and is not repeated.
    driver.step(10);
    ASSERT_EQ(ranOn.size(), 1u);
    EXPECT_EQ(ranOn[0], std::this_thread::get_id());
    // Three frames had run before the call, so the hook, running in the fourth, must still read 3:
    // it runs before that frame is counted.
    EXPECT_EQ(ranInFrame[0], 3u) << "not at the start of the next frame";
}

TEST_F(JniHostTest, CppExitFromAJavaThreadShowsThePanelAndExitsFromTheMainThread) {
    long caller = activity.callNativeFromOwnThread("cppExit");
    EXPECT_TRUE(panelNodes().empty()) << "the native touched the scene";

    // The request waits for this frame, which builds the panel on the main thread.
    driver.step();
    EXPECT_EQ(panelNodes().size(), 4u) << "layer, spinner, icon and text";
    // The panel's 0.8 s count the frame that showed it: 48 frames in all.
    EXPECT_EQ(stepUntil([&] { return activity.callCount("exitApp") == 1; }, 100), 47);
    EXPECT_EQ(activity.exitThreadId(), activity.currentThreadId());
    EXPECT_NE(activity.exitThreadId(), caller);
}

}  // namespace

namespace {

// Whatever int the Java side answers reaches the game unchanged; only a missing method or a
// throw changes it.
struct JavaAnswers {
    // Also tried with -1 and 0, which other paths use as fallbacks, so no value may be treated as
    // a special sign.
    int loadingTime;
    int giftCount;
};

class JniHostAnswersTest : public ToolFixture, public ::testing::WithParamInterface<JavaAnswers> {
  protected:
    JniHostAnswersTest() { Tool::setHost(std::make_unique<JniHost>(JavaMachine::vm())); }
    // The parameter is set before the fixture is built, so a member initializer may read it.
    ActivityProbe activity{GetParam().loadingTime, GetParam().giftCount};
};

TEST_P(JniHostAnswersTest, ComeThroughAsTheyAre) {
    Tool::init();
    EXPECT_EQ(Tool::loadingMsTime, GetParam().loadingTime);
    EXPECT_EQ(Tool::getGiftCount(), GetParam().giftCount);
    // Tells a real gift count of -1 from the -1 of a missing method, which would have ended the
    // director.
    EXPECT_FALSE(director()->isEnded());
}

INSTANTIATE_TEST_SUITE_P(Extremes, JniHostAnswersTest,
                         ::testing::Values(JavaAnswers{-1, -1}, JavaAnswers{INT32_MIN, INT32_MIN},
                                           JavaAnswers{INT32_MAX, INT32_MAX}, JavaAnswers{0, -2}));

TEST_F(ToolFixture, AnswersThatThrowReadAsZeroAndTheGameGoesOn) {
    // Needs no probe: the class itself throws, and the log and the director show the outcome.
    Tool::setHost(std::make_unique<JniHost>(JavaMachine::vm(), "org/tavo2/app/ThrowingActivity"));
    Tool::init();
    // A throw overwrites the fixture's 2000 with 0, whereas a missing method leaves the old time.
    EXPECT_EQ(Tool::loadingMsTime, 0);
    EXPECT_EQ(Tool::getGiftCount(), 0);
    int completions = 0;
    Tool::skipLoadingScence([&] { ++completions; });
    // The completion must run although the advertisement call threw, or the loading would never
    // end.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(JavaMachine::env()->ExceptionCheck());
    EXPECT_FALSE(director()->isEnded()) << "the methods are there: the install is not broken";
    // One each from `init`, `getGiftCount` and `skipLoadingScence`.
    EXPECT_EQ(linesTagged("Tool").size(), 3u) << "one warning a throw";
}

}  // namespace
