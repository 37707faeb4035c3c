/*
 * Pushes made-up SDL events into SDL's queue and checks what the view's pollEvents turns them
 * into: touches, hovers, key codes, hook calls or a closed window. SetUp registers listeners that
 * append a short text to `_seen` for what they hear, so an input test can compare one ordered
 * list. Events wait in the queue until polled, so a test pushes its whole sequence first and then
 * polls once.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerMouse.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"

using namespace engine;

namespace {

class ViewEventTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Drops whatever is already waiting, such as events about the window itself, which
        // pollEvents would otherwise handle along with the test's own.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        auto* touches = EventListenerTouchOneByOne::create();
        // Returning true claims the touch, so that its moves and its end come to this listener
        // too.
        touches->onTouchBegan = [this](Touch* t, Event*) {
            record("began", t);
            return true;
        };
        touches->onTouchMoved = [this](Touch* t, Event*) { record("moved", t); };
        touches->onTouchEnded = [this](Touch* t, Event*) { record("ended", t); };
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](EventKeyboard::KeyCode code, Event*) {
            _seen.push_back("key " + std::to_string(static_cast<int>(code)));
        };
        auto* pointer = EventListenerMouse::create();
        pointer->onMouseMove = [this](EventMouse* event) {
            _seen.push_back("hover " + std::to_string(static_cast<int>(event->getLocation().x)) +
                            "," + std::to_string(static_cast<int>(event->getLocation().y)));
        };
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        // Fixed priorities tie the listeners to no node, so these tests need no scene.
        dispatcher->addEventListenerWithFixedPriority(touches, 1);
        dispatcher->addEventListenerWithFixedPriority(keys, 1);
        dispatcher->addEventListenerWithFixedPriority(pointer, 1);
    }
    // The view is shared between tests and a hook may hold references to a test's local variables,
    // so the hooks are cleared before a later event could call them.
    void TearDown() override {
        view().onHidden = nullptr;
        view().onShown = nullptr;
        RenderFixture::TearDown();
    }
    // Gives texts such as "began 1 30,100": phase, touch id, then the position with its fractions
    // cut off.
    void record(const char* phase, Touch* t) {
        _seen.push_back(std::string(phase) + " " + std::to_string(t->getId()) + " " +
                        std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                        std::to_string(static_cast<int>(t->getLocation().y)));
    }
    // SDL copies the event into its queue, so the address of this parameter need not outlive the
    // call.
    static void push(SDL_Event event) { SDL_PushEvent(&event); }
    // SDL_Event is a union in which motion and button events keep their coordinates in different
    // members, so the type decides which one is filled.
    static void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
    // SDL gives finger positions as fractions of the window with y down. In this 120 x 200 view
    // (0.5, 0.25) arrives as x 60 and y 200 - 50 = 150.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    // Must build the same text as the onKeyPressed listener in SetUp.
    static std::string keySeen(EventKeyboard::KeyCode code) {
        return "key " + std::to_string(static_cast<int>(code));
    }
    static void key(SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        push(e);
    }
    // Carries the id of the view's own window, so that the event belongs to it.
    static void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = view().getWindowID();
        push(e);
    }
    std::vector<std::string> _seen;
};

// Window pixels have y down; design units y up (one unit a pixel here, the view 200 high).
TEST_F(ViewEventTest, TheLeftMouseButtonIsThePointersTouchAndAFreePointerHovers) {
    mouse(SDL_MOUSEMOTION, 5, 5);  // no button held: a hover, no touch
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouse(SDL_MOUSEMOTION, 30, 40);
    mouse(SDL_MOUSEBUTTONUP, 50, 60);
    mouse(SDL_MOUSEMOTION, 70, 80);
    // The right button is reported as a key code and starts no touch.
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT);
    view().pollEvents();
    const std::string pointer = std::to_string(Touch::kPointerId);
    EXPECT_EQ(_seen, (std::vector<std::string>{"hover 5,195", "began " + pointer + " 10,180",
                                               "moved " + pointer + " 30,160",
                                               "ended " + pointer + " 50,140", "hover 70,120",
                                               keySeen(EventKeyboard::KeyCode::KEY_MOUSE_RIGHT)}));
}

TEST_F(ViewEventTest, FingersAreTouchesOfTheirOwn) {
    finger(SDL_FINGERDOWN, 1234, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 99, 0.5f, 0.25f);
    finger(SDL_FINGERMOTION, 1234, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 99, 0.5f, 0.25f);
    finger(SDL_FINGERUP, 1234, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 5, 0.1f, 0.1f);  // never down: ignored
    view().pollEvents();
    // Six events give five texts, as the unknown finger adds none. The size is asserted first
    // because the lines below index into the list.
    ASSERT_EQ(_seen.size(), 5u);
    // "began " is six characters long, so the id is the single digit at index 6. The test does not
    // fix the ids: it asks only that the two differ and that each finger keeps its own to the end.
    std::string first = _seen[0].substr(6, 1), second = _seen[1].substr(6, 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(_seen[0], "began " + first + " 30,100");
    EXPECT_EQ(_seen[1], "began " + second + " 60,150");
    EXPECT_EQ(_seen[2], "moved " + first + " 60,100");
    EXPECT_EQ(_seen[3], "ended " + second + " 60,150");
    EXPECT_EQ(_seen[4], "ended " + first + " 60,100");
}

TEST_F(ViewEventTest, KeysBecomeTheGamesKeyCodes) {
    // Caps Lock has no code: nothing.
    for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_RETURN, SDLK_CAPSLOCK, SDLK_a})
        key(code);
    view().pollEvents();
    // Five keys give four texts. The first three are written as plain numbers, so renumbering
    // those codes fails here.
    EXPECT_EQ(_seen, (std::vector<std::string>{"key 6", "key 7", "key 10",
                                               keySeen(EventKeyboard::KeyCode::KEY_A)}));
}

TEST_F(ViewEventTest, MinimisingAndRestoringCallTheHooks) {
    std::vector<std::string> calls;
    // The hooks run inside pollEvents, while `calls` is still in scope.
    view().onHidden = [&calls] { calls.push_back("hidden"); };
    view().onShown = [&calls] { calls.push_back("shown"); };
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_RESTORED);
    view().pollEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden", "shown"}));
}

// The shared view stays closed afterwards: nothing else here reads isOpen().
TEST_F(ViewEventTest, ClosingTheWindowEndsIt) {
    EXPECT_TRUE(view().isOpen());
    window(SDL_WINDOWEVENT_CLOSE);
    view().pollEvents();
    EXPECT_FALSE(view().isOpen());
}

TEST_F(ViewEventTest, TheFrameSizeIsTheDrawableSize) {
    EXPECT_EQ(view().getFrameSize(), Size(kWidth, kHeight));
    EXPECT_EQ(view().getVisibleSize(), Size(kWidth, kHeight));
}

}  // namespace
