/*
 * Pins down in which frame the scheduler runs a callback and when it must not run one. The fixture
 * puts one node into a running scene, a test schedules callbacks on that node or on the Director,
 * and stepping the driver moves time forward while the callbacks record frame numbers or counts.
 * Nothing runs between steps, so a test can change the schedule there and check the effect
 * afterwards. The last tests post work from a second thread and let the stepping thread run it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/base/Scheduler.h"
#include "engine/platform/Director.h"
#include "engine/platform/FrameDriver.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Runs a scene with one node and counts frames, so a callback can record when it ran.
class SchedulerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        Director::getInstance()->runWithScene(scene);
    }
    // During a callback the total still counts only finished frames, so one is added to name the
    // frame in progress. Between steps, frame() - 1 is the number of frames already run.
    int frame() const { return static_cast<int>(Director::getInstance()->getTotalFrames()) + 1; }

    FrameDriver driver;
    // Raw pointers take no reference. The node stays alive across frames because its parent scene
    // holds it.
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(SchedulerTest, OnceAfterADelayRunsInTheExactFrame) {
    struct Case {
        float delay;
        int expectedFrame;
    };
    // The expected frames follow from 60 frames a second: 0.2 s is frame 12 and 1.5 s is frame 90.
    // A delay of 0 still waits for the next step, frame 1.
    for (Case c : {Case{0, 1}, Case{0.2f, 12}, Case{0.5f, 30}, Case{1.5f, 90}, Case{2.0f, 120}}) {
        std::vector<int> frames;
        node->scheduleOnce([&](float) { frames.push_back(frame()); }, c.delay, "loadData");
        // Earlier cases have already used up frames, so each result is measured from here. The
        // five extra steps below would expose a second call.
        int start = frame() - 1;
        driver.step(c.expectedFrame + 5);
        ASSERT_EQ(frames.size(), 1u) << "delay " << c.delay;
        EXPECT_EQ(frames[0] - start, c.expectedFrame) << "delay " << c.delay;
        EXPECT_FALSE(node->isScheduled("loadData"));
    }
}

TEST_F(SchedulerTest, IntervalsAndRepeats) {
    std::vector<int> every, limited;
    node->schedule([&](float) { every.push_back(frame()); }, 1.0f, "adSchedule");
    node->schedule([&](float) { limited.push_back(frame()); }, 0.1f, 2, 0.5f, "limited");
    driver.step(200);
    // One second is 60 frames, so the fourth call would come at 240, after the 200 steps. The
    // limited one starts at 0.5 s, frame 30, and its 0.1 s interval adds 6 frames each time.
    EXPECT_EQ(every, (std::vector<int>{60, 120, 180}));
    // First call after the delay, then two repeats one interval apart.
    EXPECT_EQ(limited, (std::vector<int>{30, 36, 42}));
}

TEST_F(SchedulerTest, ReschedulingAKeyReplacesIt) {
    int first = 0, second = 0;
    node->schedule([&](float) { ++first; }, "myUpdate");
    driver.step(2);
    node->schedule([&](float) { ++second; }, "myUpdate");
    driver.step(3);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 3);
}

TEST_F(SchedulerTest, UnschedulingInsideItsOwnCallStopsIt) {
    int calls = 0;
    node->schedule(
        [&](float) {
            ++calls;
            node->unschedule("myUpdate");
        },
        "myUpdate");
    driver.step(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, ScheduledDuringAStepWaitsForTheNext) {
    std::vector<int> order;
    node->schedule(
        [&](float) {
            order.push_back(1);
            node->schedule([&](float) { order.push_back(2); }, "later");
            node->unschedule("first");
        },
        "first");
    driver.step();
    EXPECT_EQ(order, (std::vector<int>{1}));
    driver.step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(SchedulerTest, AnotherKeyUnscheduledMidStepIsNotCalled) {
    int b = 0;
    // "a" was scheduled first and runs first, so "b" is removed before its turn within the very
    // first step.
    node->schedule([&](float) { node->unschedule("b"); }, "a");
    node->schedule([&](float) { ++b; }, "b");
    driver.step(3);
    EXPECT_EQ(b, 0);
}

TEST_F(SchedulerTest, PausedWhileItsNodeIsNotInTheRunningScene) {
    // No parent holds this node yet, so the handle must keep it alive over the first three frames.
    // Those frames are not made up for later: the count ends at 3, not 6.
    RefPtr<Node> loose(Node::create());
    int calls = 0;
    loose->schedule([&](float) { ++calls; }, "tick");
    driver.step(3);
    EXPECT_EQ(calls, 0);
    scene->addChild(loose.get());
    driver.step(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, DirectorTargetsAreNeverPaused) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    int checks = 0;
    scheduler->schedule([&](float) { ++checks; }, Director::getInstance(), 0, kRepeatForever, 0,
                        false, "loadingadcheck");
    driver.step(4);
    scheduler->unschedule("loadingadcheck", Director::getInstance());
    driver.step(2);
    EXPECT_EQ(checks, 4);
}

TEST_F(SchedulerTest, MainThreadQueueRunsPostsFromOtherThreadsInOrder) {
    std::vector<int> seen;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) {
            // i is copied because the function runs after the loop has ended. seen is touched only
            // by the stepping thread, so it needs no lock.
            Director::getInstance()->getScheduler()->performFunctionInMainThread(
                [&seen, i] { seen.push_back(i); });
        }
    });
    poster.join();
    EXPECT_TRUE(seen.empty()) << "nothing runs until the next frame";
    driver.step();
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(seen[i], i);
}

TEST_F(SchedulerTest, MainThreadQueueUnderConcurrentPosting) {
    std::atomic<bool> stop{false};
    int ran = 0;
    std::thread poster([&] {
        while (!stop) {
            Director::getInstance()->getScheduler()->performFunctionInMainThread([&ran] { ++ran; });
        }
    });
    while (ran < 1000)
        driver.step();
    stop = true;
    poster.join();
    // Runs what the poster queued last while ran, a local of this test, still exists.
    driver.step();
    EXPECT_GE(ran, 1000);
}

}  // namespace
