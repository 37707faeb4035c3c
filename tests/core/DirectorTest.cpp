/*
 * Exercises the Director's scene replacement, its fade and slide transitions, the stopping of
 * animation and the mapping from screen size to visible size. The scene tests build a FrameDriver,
 * hand scenes to the Director singleton, advance frame by frame with step and then look at the
 * journal, the running scene or the transition's state. JournalScene writes to that journal
 * through a plain pointer, from its life-cycle hooks and its destructor. The size tests run no
 * scene and read sizes and viewports from the Director or from a HeadlessView.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Director.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/View.h"
#include "engine/scene/Transition.h"

using namespace engine;

namespace {

// A scene that writes its life cycle and its death into a journal.
class JournalScene : public Scene {
  public:
    // The journal is attached after construction and is used without a null check, so it must be a
    // valid pointer that outlives the scene.
    static JournalScene* create(std::vector<std::string>* journal, const std::string& name) {
        auto* s = createAutoreleased<JournalScene>();
        s->_journal = journal;
        s->setName(name);
        return s;
    }
    // The name belongs to a base class, which is still intact while this destructor body runs.
    ~JournalScene() override { _journal->push_back("delete " + getName()); }
    void onEnter() override {
        // In each hook the base call comes first, so an entry is written once the scene's own
        // handling of that stage is done.
        Scene::onEnter();
        _journal->push_back("enter " + getName());
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        _journal->push_back("entered " + getName());
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        _journal->push_back("leaving " + getName());
    }
    void onExit() override {
        Scene::onExit();
        _journal->push_back("exit " + getName());
    }

  private:
    std::vector<std::string>* _journal = nullptr;
};

TEST(Director, ReplacementTakesEffectAfterTheFrameLogicAndReleasesTheOldScene) {
    std::vector<std::string> journal;  // outlives the driver, whose end exits the scene
    FrameDriver driver;
    Director* director = Director::getInstance();
    JournalScene* a = JournalScene::create(&journal, "a");
    director->runWithScene(a);
    driver.step();
    // Drops the entries from starting "a", so the final comparison covers the replacement alone.
    journal.clear();

    // Replaced from inside a scheduled callback: the callback still sees the old scene.
    Scene* seenInCallback = nullptr;
    // With a delay of 0 the callback fires in the next step. It captures locals by reference,
    // which works because that step runs inside this test body.
    a->scheduleOnce(
        [&](float) {
            director->replaceScene(JournalScene::create(&journal, "b"));
            seenInCallback = director->getRunningScene();
        },
        0, "switch");
    driver.step();
    // By now "a" has been deleted, as the journal shows, so only its address is compared; it must
    // not be dereferenced.
    EXPECT_EQ(seenInCallback, a);
    EXPECT_EQ(director->getRunningScene()->getName(), "b");
    // The old scene exits completely before the new one enters, and it is deleted last.
    EXPECT_EQ(journal, (std::vector<std::string>{"leaving a", "exit a", "enter b", "entered b",
                                                 "delete a"}));
}

TEST(Director, FadeTransitionEntersTheNewSceneFirstAndEndsTheOldOneOnTime) {
    std::vector<std::string> journal;  // outlives the driver, whose end exits the scene
    FrameDriver driver;
    Director* director = Director::getInstance();
    director->runWithScene(JournalScene::create(&journal, "loading"));
    driver.step();
    journal.clear();

    director->replaceScene(TransitionFade::create(0.3f, JournalScene::create(&journal, "title")));
    driver.step();
    EXPECT_TRUE(director->isInTransition());
    // Unlike a direct replacement, the new scene has entered while the old one has not yet exited.
    // "entered title" is held back until the fade ends.
    EXPECT_EQ(journal, (std::vector<std::string>{"leaving loading", "enter title"}));

    journal.clear();
    driver.step(17);  // it runs 0.3 s (18 frames) from the frame after it entered
    EXPECT_TRUE(director->isInTransition());
    EXPECT_TRUE(journal.empty());
    // During the transition the running scene is the transition itself, hence the cast. The new
    // scene is visible because 17 of 18 frames is past the half.
    auto* fade = dynamic_cast<TransitionFade*>(director->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getVisibleScene()->getName(), "title");

    // The 18th frame ends the fade: the old scene exits, the new one is told that the transition
    // finished, and the old one is then deleted.
    driver.step();
    EXPECT_FALSE(director->isInTransition());
    EXPECT_EQ(director->getRunningScene()->getName(), "title");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"exit loading", "entered title", "delete loading"}));
}

TEST(Director, FadeCoversFullyAtHalfTime) {
    std::vector<std::string> journal;  // outlives the driver, whose end exits the scene
    FrameDriver driver;
    Director* director = Director::getInstance();
    director->runWithScene(JournalScene::create(&journal, "old"));
    auto* fade = TransitionFade::create(1.0f, JournalScene::create(&journal, "new"));
    director->replaceScene(fade);
    // One frame starts the fade and 15 of its 60 follow, a quarter of the way. Covering takes the
    // first half, so opacity is 0.25 / 0.5 * 255 = 127.5, which the tolerance of 2 allows for.
    driver.step(1 + 15);
    EXPECT_EQ(fade->getVisibleScene()->getName(), "old");
    EXPECT_NEAR(fade->getFadeOpacity(), 128, 2);
    // At 30 of 60 frames the cover is complete, the moment at which the scenes can be swapped
    // unseen.
    driver.step(15);
    EXPECT_EQ(fade->getFadeOpacity(), 255);
    // At 45 of 60 frames the cover is half gone again, now over the new scene.
    driver.step(15);
    EXPECT_EQ(fade->getVisibleScene()->getName(), "new");
    EXPECT_NEAR(fade->getFadeOpacity(), 128, 2);
}

TEST(Director, SlideInFromTheLeftMovesTheNewSceneToTheOrigin) {
    std::vector<std::string> journal;  // outlives the driver, whose end exits the scene
    FrameDriver driver;
    Director* director = Director::getInstance();
    director->runWithScene(JournalScene::create(&journal, "loading"));
    JournalScene* title = JournalScene::create(&journal, "title");
    director->replaceScene(TransitionSlideInL::create(0.2f, title));
    driver.step(7);  // the transition starts in frame 1, then 6 of its 12 frames
    // Halfway through, the new scene has covered half of the 720 units from its start at the left.
    EXPECT_NEAR(title->getPositionX(), -360, 1);
    driver.step(6);
    EXPECT_EQ(director->getRunningScene(), title);
    EXPECT_EQ(title->getPosition(), Vec2(0, 0));
}

TEST(Director, StoppedAnimationRunsNoFrames) {
    std::vector<std::string> journal;  // outlives the driver, whose end exits the scene
    FrameDriver driver;
    Director* director = Director::getInstance();
    Scene* scene = JournalScene::create(&journal, "play");
    director->runWithScene(scene);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "myUpdate");
    director->stopAnimation();
    // These ten steps must add no tick, so the count below is 2 and not 12.
    driver.step(10);
    director->startAnimation();
    driver.step(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(director->getRunningScene(), scene);
}

// A frame size in pixels and the visible width expected for it, 1280 * width / height. For 1080 x
// 2340 that is 1280 * 1080 / 2340 = 590.77.
struct ScreenCase {
    float width, height;
    float visibleWidth;
};

class VisibleSize : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(VisibleSize, FixedHeightPolicyKeeps1280AndFollowsTheAspect) {
    const ScreenCase& c = GetParam();
    FrameDriver driver({c.width, c.height});
    Size visible = Director::getInstance()->getVisibleSize();
    EXPECT_FLOAT_EQ(visible.height, 1280);
    EXPECT_NEAR(visible.width, c.visibleWidth, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Screens, VisibleSize,
                         ::testing::Values(ScreenCase{1080, 1920, 720}, ScreenCase{1536, 2048, 960},
                                           ScreenCase{1080, 2340, 590.77f},
                                           ScreenCase{360, 640, 720}, ScreenCase{720, 1280, 720}),
                         [](const auto& info) {
                             // Test names must be unique and can't hold a decimal point, so the
                             // sizes are cut to whole numbers, as in "1080x1920".
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

// Screens are laid out once for the visible size: a resize keeps it and letterboxes the frame.
TEST(VisibleSizeResize, AResizeKeepsTheVisibleSizeAndCentresTheFrame) {
    FrameDriver driver({360, 640});
    View* view = Director::getInstance()->getOpenGLView();
    // Laid out afresh, 768 x 1024 would be 960 units wide. The width of 720 from the first frame
    // size stays instead.
    view->setFrameSize(768, 1024);
    EXPECT_EQ(Director::getInstance()->getVisibleSize(), Size(720, 1280));
    // 0.8 pixels a unit: 576 x 1024, with bars of 96 pixels on either side.
    EXPECT_EQ(view->getViewport(), Rect(96, 0, 576, 1024));
    // Screen y runs down from the top and design y up from the bottom, so screen y 0 becomes 1280.
    // For x the bar comes off first: (384 - 96) / 0.8 = 360.
    Vec2 design = view->screenToDesign({384, 0});
    EXPECT_NEAR(design.x, 360, 0.01);
    EXPECT_NEAR(design.y, 1280, 0.01);
    Vec2 pixel = view->designToScreen({0, 0});
    EXPECT_NEAR(pixel.x, 96, 0.01);
    EXPECT_NEAR(pixel.y, 1024, 0.01);
}

TEST(VisibleSizeResize, AspectLimitsKeepTheVisibleWidthAndAddBars) {
    struct Case {
        float width, height, visibleWidth;
    };
    // The first frame has an aspect of 1 and is held to 3/4, giving 960. The second has 0.3 and is
    // raised to 9/21, giving about 548.6. The third, at 0.5625, lies between the limits and is
    // left as it is.
    for (const Case& c :
         {Case{1000, 1000, 960}, Case{300, 1000, 1280.0f * 9 / 21}, Case{720, 1280, 720}}) {
        HeadlessView view(c.width, c.height);
        view.setVisibleAspectLimits(9.0f / 21, 3.0f / 4);
        view.setDesignResolutionSize(720, 1280, ResolutionPolicy::FIXED_HEIGHT);
        EXPECT_NEAR(view.getVisibleSize().width, c.visibleWidth, 0.01) << c.width;
        Rect viewport = view.getViewport();
        EXPECT_NEAR(viewport.size.width / viewport.size.height, c.visibleWidth / 1280, 0.01);
        // The viewport must fit inside the frame, so the limits produce bars and never cut off
        // content.
        EXPECT_LE(viewport.getMaxX(), c.width);
        EXPECT_LE(viewport.getMaxY(), c.height);
    }
}

}  // namespace
