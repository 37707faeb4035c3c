/*
 * Drives a button with synthetic touches sent through the director's event dispatcher and compares
 * the events its handler reports with an expected list. The fixture puts a second listener behind
 * the button that counts the touches reaching it, so each case can tell whether the button took
 * the touch or let it through. A table of step sequences covers clicks, drags, cancels and the
 * disabled and hidden states. Separate tests then change the picture, the transform or the
 * handler. The scene must be running and the button attached before the first touch is played.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseName.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/platform/FrameDriver.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "support/AssetFolder.h"

using namespace engine;

namespace {

using Type = Button::TouchEventType;

struct Step {
    enum Kind { DOWN, MOVE, UP, CANCEL } kind;
    Vec2 point;
};

struct TouchCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<Type> heard;
    // True when the button is expected to let the first touch through to the listener behind it.
    bool behindHearsBegan;
    bool disabled = false;
    bool hiddenParent = false;
};

// A running scene: a listener behind everything, then a 100 x 60 button centred at
// (200, 300) inside a holder node.
class ButtonScene : public ::testing::Test {
  protected:
    void SetUp() override {
        assets.writePng("button/a.png", 100, 60, [](int, int) { return Color4B{}; });
        assets.writePng("button/b.png", 40, 20, [](int, int) { return Color4B{}; });
        Director::getInstance()->runWithScene(scene.get());
        Node* back = Node::create();
        scene->addChild(back);
        auto* listener = EventListenerTouchOneByOne::create();
        // Returning true claims the touch, so this listener is a valid taker in its own right. The
        // counter therefore stays at 0 only when the button in front has swallowed the touch.
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++behindBegan;
            return true;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, back);
        scene->addChild(holder.get());
        button = Button::create("button/a.png");
        ASSERT_NE(button, nullptr);
        button->setPosition(200, 300);
        // Each event is recorded in order, so a test can compare the whole sequence and not just
        // the last event.
        button->addTouchEventListener([this](Ref* sender, Type type) {
            EXPECT_EQ(sender, button);
            heard.push_back(type);
        });
        holder->addChild(button);
    }

    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    void play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            switch (step.kind) {
                case Step::DOWN:
                    // The steps all use touch id 1, so a sequence has to close with UP or CANCEL
                    // before another DOWN can count as a new touch.
                    dispatcher()->handleTouchesBegin({1}, {step.point});
                    break;
                case Step::MOVE:
                    dispatcher()->handleTouchesMove({1}, {step.point});
                    break;
                case Step::UP:
                    dispatcher()->handleTouchesEnd({1}, {step.point});
                    break;
                case Step::CANCEL:
                    dispatcher()->handleTouchesCancel({1}, {step.point});
                    break;
            }
            // A frame step follows each event, so the sequence is spread over frames as real input
            // would be.
            driver.step(1);
        }
    }

    AssetFolder assets;
    FrameDriver driver;
    RefPtr<Scene> scene{Scene::create()};
    RefPtr<Node> holder{Node::create()};
    // Not an owning pointer: the holder's child list keeps the button alive, so this dangles once
    // the holder drops its children.
    Button* button = nullptr;
    std::vector<Type> heard;
    int behindBegan = 0;
};

class ButtonTouches : public ButtonScene, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(ButtonTouches, TakesTouchesThatBeginOnItAndClicksOnlyInside) {
    const TouchCase& c = GetParam();
    // Both states are set before the first DOWN, because the cases test whether a touch may begin
    // at all. The hidden case hides the parent and leaves the button's own visible flag alone.
    button->setEnabled(!c.disabled);
    holder->setVisible(!c.hiddenParent);
    play(c.steps);
    EXPECT_EQ(heard, c.heard);
    // The sequences contain one DOWN each, so the count can only be 0 or 1.
    EXPECT_EQ(behindBegan, c.behindHearsBegan ? 1 : 0);
    // Holds for every case, so a drag outside or a cancel must also clear the pressed look.
    EXPECT_FALSE(button->isHighlighted());
}

// The button covers x 150..250, y 270..330.
const Vec2 kInside(210, 320), kInsideToo(155, 275), kOutside(260, 300);

// The release point decides between ENDED and CANCELED, while moves are reported wherever they go.
// In EndedOutside the finger goes to x = 260, past the right edge at 250: the move is still heard
// as MOVED, and the UP there becomes CANCELED. Coming back to (155, 275) before the UP gives ENDED
// again. A touch that begins outside stays with the listener behind, even if it ends on the
// button.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonTouches,
    ::testing::Values(
        TouchCase{"Click",
                  {{Step::DOWN, kInside}, {Step::UP, kInsideToo}},
                  {Type::BEGAN, Type::ENDED},
                  false},
        TouchCase{"EndedOutside",
                  {{Step::DOWN, kInside}, {Step::MOVE, kOutside}, {Step::UP, kOutside}},
                  {Type::BEGAN, Type::MOVED, Type::CANCELED},
                  false},
        TouchCase{"LeftAndCameBack",
                  {{Step::DOWN, kInside},
                   {Step::MOVE, kOutside},
                   {Step::MOVE, kInsideToo},
                   {Step::UP, kInsideToo}},
                  {Type::BEGAN, Type::MOVED, Type::MOVED, Type::ENDED},
                  false},
        TouchCase{"ReleasedOutsideWithoutAMove",
                  {{Step::DOWN, kInside}, {Step::UP, kOutside}},
                  {Type::BEGAN, Type::CANCELED},
                  false},
        TouchCase{"Cancelled",
                  {{Step::DOWN, kInside}, {Step::CANCEL, kInside}},
                  {Type::BEGAN, Type::CANCELED},
                  false},
        TouchCase{
            "BeganOutsideEndsInside", {{Step::DOWN, kOutside}, {Step::UP, kInside}}, {}, true},
        TouchCase{"Disabled", {{Step::DOWN, kInside}, {Step::UP, kInside}}, {}, true, true},
        TouchCase{
            "HiddenParent", {{Step::DOWN, kInside}, {Step::UP, kInside}}, {}, true, false, true}),
    CaseName());

TEST_F(ButtonScene, ANewPictureChangesItsSizeAndWhereItCanBeTouched) {
    button->loadTextureNormal("button/b.png");
    EXPECT_EQ(button->getContentSize(), Size(40, 20));
    play({{Step::DOWN, kInsideToo}, {Step::UP, kInsideToo}});  // inside the old picture only
    EXPECT_TRUE(heard.empty());
    // The 40 x 20 picture covers x 180..220 and y 290..310 around the unchanged centre, so (215,
    // 305) hits while (155, 275) above did not.
    play({{Step::DOWN, {215, 305}}, {Step::UP, {215, 305}}});
    EXPECT_EQ(heard, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
    // A picture that does not exist leaves the one it has.
    button->loadTextureNormal("button/missing.png");
    EXPECT_EQ(button->getContentSize(), Size(40, 20));
}

TEST_F(ButtonScene, HitsFollowScaleRotationAndTheParentsPlace) {
    // The holder's offset moves the button's centre from (200, 300) to (300, 300), so a hit test
    // that ignored the parent would miss.
    holder->setPosition(100, 0);
    button->setScale(2);
    button->setRotation(90);
    // Now 120 wide and 200 high around (300, 300).
    EXPECT_TRUE(button->hitTest({300 + 55, 300 + 95}));
    // 65 is beyond the half width of 60, yet within the 100 it would be without the rotation. The
    // hit at 95 up works the other way round: it needs the rotated half height of 100.
    EXPECT_FALSE(button->hitTest({300 + 65, 300}));
    EXPECT_FALSE(button->hitTest({300, 300 + 105}));
}

TEST_F(ButtonScene, AHandlerMayRemoveTheButtonOrChangeItsOwnHandler) {
    int removals = 0;
    button->addTouchEventListener([this, &removals](Ref*, Type type) {
        if (type != Type::ENDED) return;
        ++removals;
        // This replaces the handler while it is running, and the next line still reads the
        // captured `this`. The button must therefore keep the callable alive until the call
        // returns.
        button->addTouchEventListener(nullptr);
        holder->removeAllChildren();  // the last reference goes, as in a scene change
    });
    play({{Step::DOWN, kInside}, {Step::UP, kInside}});
    // From here on `button` may not be used, so the checks look only at the counter, the holder
    // and the listener behind.
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    // Nothing is left to take the next touch.
    play({{Step::DOWN, kInside}, {Step::UP, kInside}});
    // The first touch was swallowed by the button and the second found it gone, which makes one in
    // total.
    EXPECT_EQ(behindBegan, 1);
}

TEST_F(ButtonScene, APictureThatCannotBeLoadedMakesNoButton) {
    // A missing file and an empty path both give a null pointer instead of a button without a
    // picture.
    EXPECT_EQ(Button::create("button/none.png"), nullptr);
    EXPECT_EQ(Button::create(""), nullptr);
}

}  // namespace
