/*
 * Sends key presses to a window view and checks the window's size and fullscreen state afterwards.
 * A test first opens a view, which the Director then owns while the fixture keeps a plain pointer
 * to it. Events are pushed into SDL's queue and handled when the view polls, so their effect can
 * be checked as soon as the poll returns. The size steps are driven by a table of cases; switching
 * fullscreen has tests of its own, one of which listens for keys as a game would.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/platform/Director.h"
#include "engine/platform/SdlWindowView.h"
#include "support/MesaLeaks.h"

// The window's own keys on a real SDL window (the offscreen driver makes it), pressed through
// SDL's event queue.
namespace {

struct Press {
    SDL_Keycode key;
    Uint16 mod;
};

struct StepCase {
    const char* name;
    int width, height;  // the window it opens as
    std::vector<Press> presses;
    int expectedW, expectedH;
};

// GoogleTest finds this overload by its argument type and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowKeysTest : public ::testing::TestWithParam<StepCase> {
  protected:
    // A separate step rather than a constructor, because each case has its own size and
    // ASSERT_TRUE can only be used in a function that returns void.
    void open(int width, int height) {
        engine::SdlWindowView::Options options;
        options.width = width;
        options.height = height;
        auto made = std::make_unique<engine::SdlWindowView>(options);
        ASSERT_TRUE(made->isValid());
        // Closing the window unloads the GL libraries, which Mesa's leaks need kept.
        pinLoadedLibraries();
        // The pointer has to be taken before the move, which leaves `made` empty.
        view = made.get();
        engine::Director::getInstance()->setOpenGLView(std::move(made));
        // Opening a window can queue events of its own; dropping them leaves only the test's key
        // presses for the next poll.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // The Director is shared by the tests, so it is reset and its view is taken away here;
    // otherwise this window would stay with it after the test.
    ~WindowKeysTest() override {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setOpenGLView(nullptr);
    }

    // Queues the key going down and coming up with the same modifiers, then polls once, so both
    // have been handled when this returns.
    void press(Press press) const {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            // Zeroed, so the fields not set below, such as the repeat flag, read as 0 and the
            // press counts as a fresh one.
            SDL_Event event{};
            event.type = type;
            event.key.windowID = view->getWindowID();
            event.key.keysym.sym = press.key;
            event.key.keysym.mod = press.mod;
            SDL_PushEvent(&event);
        }
        view->pollEvents();
    }
    SDL_Window* sdlWindow() const { return SDL_GetWindowFromID(view->getWindowID()); }

    engine::SdlWindowView* view = nullptr;
};

// A step is 90 x 160, a quarter of 360 x 640. A window between steps goes to the next step in the
// direction pressed, not a full quarter on: from 300 x 500, plus gives 360 x 640 and minus gives
// 270 x 480. Three presses of minus from 360 x 640 stop at 180 x 320 after the second.
TEST_P(WindowKeysTest, CtrlPlusAndMinusStepByQuartersOfTheFirstWindow) {
    const StepCase& c = GetParam();
    open(c.width, c.height);
    for (Press p : c.presses)
        press(p);
    int width = 0, height = 0;
    SDL_GetWindowSize(sdlWindow(), &width, &height);
    EXPECT_EQ(width, c.expectedW);
    EXPECT_EQ(height, c.expectedH);
    // The view's own idea of its size has to follow the window that SDL reports.
    EXPECT_EQ(view->getFrameSize(),
              engine::Size(static_cast<float>(c.expectedW), static_cast<float>(c.expectedH)));
}

// The offscreen display is 1024 x 768: four quarters of 640 fit in its height, five do not.
INSTANTIATE_TEST_SUITE_P(
    Presses, WindowKeysTest,
    ::testing::Values(
        StepCase{"CtrlEqualsGrows", 270, 480, {{SDLK_EQUALS, KMOD_LCTRL}}, 360, 640},
        StepCase{"CtrlPlusGrows", 270, 480, {{SDLK_PLUS, KMOD_RCTRL | KMOD_SHIFT}}, 360, 640},
        StepCase{"KeypadPlusGrows", 270, 480, {{SDLK_KP_PLUS, KMOD_LCTRL}}, 360, 640},
        StepCase{"NotBeyondTheDisplay", 360, 640, {{SDLK_EQUALS, KMOD_LCTRL}}, 360, 640},
        StepCase{"CtrlMinusShrinks", 360, 640, {{SDLK_MINUS, KMOD_LCTRL}}, 270, 480},
        StepCase{"KeypadMinusShrinks", 360, 640, {{SDLK_KP_MINUS, KMOD_LCTRL}}, 270, 480},
        StepCase{"NotBelowHalf",
                 360,
                 640,
                 {{SDLK_MINUS, KMOD_LCTRL}, {SDLK_MINUS, KMOD_LCTRL}, {SDLK_MINUS, KMOD_LCTRL}},
                 180,
                 320},
        StepCase{"FromBetweenStepsToTheNextUp", 300, 500, {{SDLK_EQUALS, KMOD_LCTRL}}, 360, 640},
        StepCase{"FromBetweenStepsToTheNextDown", 300, 500, {{SDLK_MINUS, KMOD_LCTRL}}, 270, 480},
        StepCase{"WithoutCtrlNothing", 270, 480, {{SDLK_EQUALS, KMOD_NONE}}, 270, 480}),
    [](const auto& info) { return std::string(info.param.name); });

// Derives from a fixture with parameters but is used with TEST_F, so GetParam must not be called
// in these tests.
class FullscreenKeysTest : public WindowKeysTest {};

TEST_F(FullscreenKeysTest, F11AndAltEnterSwitchFullscreenAndTheWindowedSizeIsKept) {
    open(450, 800);
    // Each shortcut has to lead both into fullscreen and back out, so the second round starts from
    // a windowed state again.
    for (Press toggle : {Press{SDLK_F11, KMOD_NONE}, Press{SDLK_RETURN, KMOD_LALT}}) {
        press(toggle);
        engine::SdlWindowView::Placement placement = view->getPlacement();
        EXPECT_TRUE(placement.fullscreen);
        // Even in fullscreen the placement reports the windowed size, the one the window returns
        // to.
        EXPECT_EQ(placement.width, 450);
        EXPECT_EQ(placement.height, 800);
        // No stepping while fullscreen.
        press({SDLK_MINUS, KMOD_LCTRL});
        EXPECT_TRUE(view->getPlacement().fullscreen);
        press(toggle);
        placement = view->getPlacement();
        EXPECT_FALSE(placement.fullscreen);
        int width = 0, height = 0;
        SDL_GetWindowSize(sdlWindow(), &width, &height);
        EXPECT_EQ(width, 450);
        EXPECT_EQ(height, 800);
    }
}

// Alt let go of before Enter: the Enter of Alt+Enter never reaches the game as a release.
TEST_F(FullscreenKeysTest, TheEnterOfAltEnterIsNotTheGamesEvenWhenAltIsLetGoFirst) {
    open(450, 800);
    int enters = 0;
    auto* keys = engine::EventListenerKeyboard::create();
    // Plays the part of the game: it counts the Enter releases that get past the window's own
    // keys.
    keys->onKeyReleased = [&enters](engine::EventKeyboard::KeyCode code, engine::Event*) {
        enters += code == engine::EventKeyboard::KeyCode::KEY_ENTER ? 1 : 0;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keys,
                                                                                             1);
    // The key goes down with Alt and comes up without it, which press() cannot do because it gives
    // both events the same modifiers. The release by itself looks like that of a plain Enter; only
    // the press before it tells them apart.
    for (auto [type, mod] : {std::pair{SDL_KEYDOWN, KMOD_LALT}, std::pair{SDL_KEYUP, KMOD_NONE}}) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = SDLK_RETURN;
        event.key.keysym.mod = mod;
        SDL_PushEvent(&event);
    }
    view->pollEvents();
    EXPECT_TRUE(view->getPlacement().fullscreen);
    EXPECT_EQ(enters, 0);
}

}  // namespace
