#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/platform/Director.h"

using namespace engine;

// F5 loses the GL context on purpose, and every texture and program is rebuilt: that takes
// long. Presses that come while it runs (a key hammered, or held on a slow machine) must not
// each cost a rebuild: the requests of a frame are one, and a frame gets at most one.
namespace {

void pushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void pressF5(int times) {
    for (int i = 0; i < times; ++i) {
        pushKey(SDL_KEYDOWN, SDLK_F5);
        pushKey(SDL_KEYUP, SDLK_F5);
    }
}

// What arrives before a turn of the loop, whether the director steps a frame after it, and
// the rebuilds counted by the end of the turn.
struct Turn {
    int presses;
    bool newFrame;
    int rebuildsSoFar;
};

struct PressesCase {
    const char* name;
    std::vector<Turn> turns;
};

void PrintTo(const PressesCase& c, std::ostream* out) {
    *out << c.name;
}

class ContextLossKeyTest : public RenderFixture,
                           public ::testing::WithParamInterface<PressesCase> {};

TEST_P(ContextLossKeyTest, RebuildsAtMostOnceAFrame) {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Director* director = Director::getInstance();
    director->runWithScene(makeScene());
    int rebuilds = 0;
    director->getEventDispatcher()->addEventListenerWithFixedPriority(
        EventListenerCustom::create(Renderer::kEventRendererRecreated,
                                    [&rebuilds](EventCustom*) { ++rebuilds; }),
        1);
    // A frame of its own first: the shared view may have been rebuilt at frame 0 before.
    director->mainLoop();
    for (std::size_t i = 0; i < GetParam().turns.size(); ++i) {
        const Turn& turn = GetParam().turns[i];
        pressF5(turn.presses);
        view().pollEvents();
        if (turn.newFrame) director->mainLoop();
        EXPECT_EQ(rebuilds, turn.rebuildsSoFar) << "after turn " << i;
    }
    EXPECT_TRUE(view().isValid());
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ContextLossKeyTest,
    ::testing::Values(PressesCase{"EightyAtOnce", {{80, true, 1}, {0, true, 1}}},
                      PressesCase{"OneEachFrame", {{1, true, 1}, {1, true, 2}, {1, true, 3}}},
                      // Two turns of the loop in one frame: the later presses wait for the next.
                      PressesCase{"TwoTurnsOfOneFrame",
                                  {{1, false, 1}, {40, true, 1}, {0, true, 2}}},
                      PressesCase{"NoPress", {{0, true, 0}, {0, true, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
