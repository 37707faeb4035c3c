/*
 * Checks the exit panel that `Tool::showExitLayer` puts on the running scene: which parts it adds
 * and where, that it keeps input from other screens, how its spinner turns and on which frame the
 * game ends. The tests show the panel on a scene of 960 x 1280 and then move time on by whole
 * frames, sixty to the second, with `driver` or `stepUntil`. `ExitPanelTest` finds the parts again
 * by their type and tells the two pictures apart by height. Layout variants and exit times come
 * from the tables `PartsCase` and `TimingCase`.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "ExitPanelFixture.h"
#include "data/PointPrinting.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Transition.h"
#include "shell/Tool.h"

namespace {

using engine::Vec2;

engine::Director* director() {
    return engine::Director::getInstance();
}

engine::EventDispatcher& dispatcher() {
    return *director()->getEventDispatcher();
}

// What the host's cppExit shows, with a fade-in chosen by the test.
void showGameExiting(bool fadeIn = false) {
    Tool::showExitLayer("icon.png", "circle.png", "Game is exiting...", {0, 0, 0, 192}, fadeIn,
                        engine::TextureResType::LOCAL);
}

// Counts the back key and the touches that reach a screen.
struct ScreenInput {
    // The listeners keep `this`, so the object must stay in place as long as they can be called.
    // The touch listener is tied to `screen`, the key listener to no node, so back keys count even
    // when `screen` is in no scene.
    explicit ScreenInput(engine::Node* screen) {
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBegun;
            return true;
        };
        touches->onTouchEnded = [this](engine::Touch*, engine::Event*) { ++touchesEnded; };
        dispatcher().addEventListenerWithSceneGraphPriority(touches, screen);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
            if (code == engine::EventKeyboard::KeyCode::KEY_BACK) ++backKeys;
        };
        dispatcher().addEventListenerWithFixedPriority(keys, 1);
    }

    // Sends one whole back key press and one whole touch at the centre. Only the key's release is
    // counted, so a single call adds 1 to `backKeys`, not 2.
    void pressBackAndTouch() const {
        dispatcher().handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
        dispatcher().handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
        dispatcher().handleTouchesBegin({0}, {Vec2(480, 640)});
        dispatcher().handleTouchesEnd({0}, {Vec2(480, 640)});
    }

    int touchesBegun = 0;
    int touchesEnded = 0;
    int backKeys = 0;
};

// `screen` is in no scene here, so only the back key is checked. The 300 frames are 5 s, well past
// the slowest exit in this file (66 frames), and `stepUntil` gives -1 when its condition never
// came true.
TEST_F(ToolFixture, ExitPanelWithoutARunningSceneDoesNothing) {
    engine::RefPtr<engine::Node> screen(engine::Node::create());
    ScreenInput input(screen.get());
    showGameExiting();
    input.pressBackAndTouch();
    EXPECT_EQ(input.backKeys, 1) << "the listeners were removed";
    EXPECT_EQ(stepUntil([] { return director()->isEnded(); }, 300), -1) << "it exited";
}

class ExitPanelTest : public ExitPanelFixture {
  protected:
    // Gives the first panel node of type `T` that `which` accepts, or null; without `which` the
    // type alone decides. Only direct children of the scene are searched.
    template <class T>
    T* panelNode(const std::function<bool(T*)>& which = nullptr) const {
        for (engine::Node* node : panelNodes()) {
            auto* found = dynamic_cast<T*>(node);
            if (found && (!which || which(found))) return found;
        }
        return nullptr;
    }
    // Height is all that tells the icon from the spinner, so the pictures of a test must differ in
    // it. The comparison is exact, which whole pixel sizes allow.
    engine::Sprite* spriteOfHeight(float height) const {
        return panelNode<engine::Sprite>(
            [height](engine::Sprite* s) { return s->getContentSize().height == height; });
    }
};

TEST_F(ExitPanelTest, NoKeyOrTouchReachesAnyScreen) {
    engine::Node* screen = engine::Node::create();
    screen->setContentSize({960, 1280});
    scene->addChild(screen);
    ScreenInput input(screen);
    // A first round without the panel shows that the counters work; otherwise the unchanged counts
    // below would prove nothing.
    input.pressBackAndTouch();
    ASSERT_EQ(input.backKeys, 1);
    ASSERT_EQ(input.touchesBegun, 1);

    showGameExiting();
    // Tried at once, before any frame has run, and again after ten frames: the block must begin
    // with the call itself and last.
    input.pressBackAndTouch();
    driver.step(10);
    input.pressBackAndTouch();
    EXPECT_EQ(input.backKeys, 1);
    EXPECT_EQ(input.touchesBegun, 1);
    EXPECT_EQ(input.touchesEnded, 1);
}

TEST_F(ExitPanelTest, LaysItsPartsOutOnTheSceneAboveEverything) {
    Tool::showExitLayer("icon.png", "circle.png", "Bye", {10, 20, 30, 192}, false,
                        engine::TextureResType::LOCAL);
    // The dimming layer, the icon, the spinner and the label.
    ASSERT_EQ(panelNodes().size(), 4u);
    EXPECT_EQ(panelNodes().size(), scene->getChildrenCount()) << "a part without z 10000";

    auto* layer = panelNode<engine::LayerColor>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getBoundingBox().origin, Vec2(0, 0));
    EXPECT_EQ(layer->getContentSize(), engine::Size(960, 1280));
    EXPECT_EQ(layer->getColor(), (engine::Color3B{10, 20, 30}));
    EXPECT_EQ(layer->getOpacity(), 192);
    EXPECT_EQ(layer->getChildrenCount(), 0u) << "the pictures would be dimmed";

    engine::Sprite* spinner = spriteOfHeight(kSpinnerHeight);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getPosition(), Vec2(480, 640));
    engine::Sprite* icon = spriteOfHeight(kIconHeight);
    ASSERT_NE(icon, nullptr);
    // The icon sits at three quarters of the height: 1280 * 3 / 4 = 960.
    EXPECT_EQ(icon->getPosition(), Vec2(480, 960));
    auto* label = panelNode<engine::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Bye");
    // The text moves down from the centre by the spinner's full height: 640 - 40 = 600.
    EXPECT_EQ(label->getPosition(), Vec2(480, 640 - kSpinnerHeight));
    // The system font at size 64: one line is a little taller than the size.
    EXPECT_GE(label->getContentSize().height, 64);
    EXPECT_LT(label->getContentSize().height, 96);
}

// Which parts a call names, which pictures must show, and where the text must land (none:
// no text).
struct PartsCase {
    const char* name;
    const char* icon;
    const char* spinner;
    const char* text;
    bool iconShown;
    bool spinnerShown;
    // The centre is 640; a spinner 40 high lowers the text to 600, while an icon leaves it where
    // it is.
    std::optional<float> textY;
};

// GoogleTest finds this through the argument's type and would otherwise print a failing case as
// raw bytes.
void PrintTo(const PartsCase& parts, std::ostream* out) {
    *out << parts.name;
}

class ExitPanelPartsTest : public ExitPanelTest, public ::testing::WithParamInterface<PartsCase> {};

TEST_P(ExitPanelPartsTest, LeavesOutWhatIsNotNamed) {
    const PartsCase& parts = GetParam();
    Tool::showExitLayer(parts.icon, parts.spinner, parts.text, {0, 0, 0, 192}, false,
                        engine::TextureResType::LOCAL);
    EXPECT_EQ(spriteOfHeight(kIconHeight) != nullptr, parts.iconShown);
    EXPECT_EQ(spriteOfHeight(kSpinnerHeight) != nullptr, parts.spinnerShown);
    // The layer is there in every case, hence the 1; each `true` adds one. "SpinnerPushesTextDown"
    // gives 1 + 0 + 1 + 1 = 3.
    EXPECT_EQ(panelNodes().size(),
              1u + parts.iconShown + parts.spinnerShown + parts.textY.has_value());
    auto* label = panelNode<engine::Label>();
    ASSERT_EQ(label != nullptr, parts.textY.has_value());
    if (label) {
        EXPECT_EQ(label->getPosition(), Vec2(480, *parts.textY));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, ExitPanelPartsTest,
    ::testing::Values(
        PartsCase{"Nothing", "", "", "", false, false, std::nullopt},
        PartsCase{"TextOnlyAtTheCentre", "", "", "Bye", false, false, 640.f},
        PartsCase{"IconAndTextAtTheCentre", "icon.png", "", "Bye", true, false, 640.f},
        PartsCase{"SpinnerPushesTextDown", "", "circle.png", "Bye", false, true, 600.f},
        PartsCase{"PicturesWithoutText", "icon.png", "circle.png", "", true, true, std::nullopt},
        // A broken install: the panel still shows its text, at the centre.
        PartsCase{"MissingPictureFiles", "none.png", "none.png", "Bye", false, false, 640.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExitPanelTest, TakesSpriteFramesWhenTold) {
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage("icon.png");
    ASSERT_NE(texture, nullptr);
    auto& frames = engine::SpriteFrameCache::getInstance();
    // Both frames are cut from the one icon texture, with heights of 20 and 70 so that
    // `spriteOfHeight` can tell them apart.
    frames.addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, {0, 0, 30, 20}), "spin");
    frames.addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, {0, 0, 50, 70}), "logo");
    Tool::showExitLayer("logo", "spin", "Bye", {0, 0, 0, 192}, false,
                        engine::TextureResType::PLIST);
    // The cache is shared by the whole program, so the names are taken out again once the panel
    // has its sprites.
    frames.removeSpriteFrames();

    engine::Sprite* spinner = spriteOfHeight(20);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getPosition(), Vec2(480, 640));
    engine::Sprite* icon = spriteOfHeight(70);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getPosition(), Vec2(480, 960));
    auto* label = panelNode<engine::Label>();
    ASSERT_NE(label, nullptr);
    // The offset follows the frame's height, not the texture's: 640 - 20 = 620.
    EXPECT_EQ(label->getPosition(), Vec2(480, 620));
}

TEST_F(ExitPanelTest, SpinnerTurnsOnceASecond) {
    showGameExiting();
    engine::Sprite* spinner = spriteOfHeight(kSpinnerHeight);
    ASSERT_NE(spinner, nullptr);
    // 15 frames are a quarter of a second, so a quarter turn; 30 more make 45 frames and 270
    // degrees.
    driver.step(15);
    EXPECT_NEAR(spinner->getRotation(), 90, 0.01);
    driver.step(30);
    EXPECT_NEAR(spinner->getRotation(), 270, 0.01);
}

// The exit follows after 0.8 s, or the 0.3 s fade-in and then 0.8 s.
struct TimingCase {
    bool fadeIn;
    // Frames counted from the call: 0.8 s are 48, and the fade-in's 0.3 s add 18, which makes 66.
    int exitFrame;
    std::uint8_t opacityAtStart;
};

void PrintTo(const TimingCase& timing, std::ostream* out) {
    *out << (timing.fadeIn ? "fade-in" : "plain");
}

class ExitPanelTimingTest : public ExitPanelTest,
                            public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ExitPanelTimingTest, ExitsOnItsFrame) {
    // Set to true first, so that finding it false at the end shows that the exit cleared it.
    Tool::loadingOver = true;
    showGameExiting(GetParam().fadeIn);
    auto* layer = panelNode<engine::LayerColor>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getOpacity(), GetParam().opacityAtStart);
    // 18 frames are the length of the fade-in, which ends fully opaque at 255; without it the
    // layer keeps the 192 it was given.
    driver.step(18);
    EXPECT_EQ(layer->getOpacity(), GetParam().fadeIn ? 255 : 192);

    // `stepUntil` counts only its own frames, so the 18 already run are added: the plain panel
    // needs 30 more, the fading one 48.
    EXPECT_EQ(18 + stepUntil([] { return director()->isEnded(); }, 200), GetParam().exitFrame);
    EXPECT_FALSE(Tool::loadingOver) << "the exit did not go through exitGame";
}

INSTANTIATE_TEST_SUITE_P(FadeIn, ExitPanelTimingTest,
                         ::testing::Values(TimingCase{false, 48, 192}, TimingCase{true, 66, 0}),
                         [](const auto& info) {
                             return std::string(info.param.fadeIn ? "WithFadeIn" : "Plain");
                         });

TEST_F(ExitPanelTest, DuringATransitionItStaysWithTheSceneComingIn) {
    engine::RefPtr<engine::Scene> next(engine::Scene::create());
    director()->replaceScene(engine::TransitionFade::create(0.3f, next.get()));
    // One frame lets the director take up the transition before the panel is asked for.
    driver.step();
    ASSERT_TRUE(director()->isInTransition());

    showGameExiting();
    // The panel hangs on `next`, not on the transition, which lasts 18 frames and is over long
    // before the exit on frame 48.
    EXPECT_EQ(next->getChildrenCount(), 4u);
    EXPECT_EQ(stepUntil([] { return director()->isEnded(); }, 200), 48);
    EXPECT_EQ(director()->getRunningScene(), next.get());
}

}  // namespace
