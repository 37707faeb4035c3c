#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Director.h"
#include "engine/platform/SdlWindowView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "menus/GameOver.h"
#include "menus/LevelSelectScene.h"
#include "menus/StartScene.h"
#include "play/PlayScene.h"
#include "shell/AppDelegate.h"
#include "support/MenuFixture.h"

// The game in its own window (SDL's offscreen driver makes it), resized by SDL as a player
// drags the border: every screen must stay whole and every button reachable where it is drawn.
namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}

engine::SdlWindowView* window() {
    return dynamic_cast<engine::SdlWindowView*>(director()->getOpenGLView());
}

// The buttons a player sees: shown with all their parents, enabled, centred on screen.
void collectButtons(engine::Node* node, bool shown, engine::Size visible,
                    std::vector<engine::Button*>& found) {
    shown = shown && node->isVisible();
    if (!shown) return;
    if (auto* button = dynamic_cast<engine::Button*>(node); button && button->isEnabled()) {
        engine::Vec2 centre = button->convertToWorldSpaceAR({0, 0});
        if (centre.x > 0 && centre.x < visible.width && centre.y > 0 && centre.y < visible.height)
            found.push_back(button);
    }
    for (engine::Node* child : node->getChildren())
        collectButtons(child, shown, visible, found);
}

// The button's drawn rectangle in design units.
engine::Rect worldRect(const engine::Button* button) {
    engine::Size size = button->getContentSize();
    return button->getNodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
}

// The result panel over the play scene.
engine::Node* resultPanel() {
    for (engine::Node* child : director()->getRunningScene()->getChildren())
        if (dynamic_cast<GameOver*>(child)) return child;
    return nullptr;
}

struct Screen {
    const char* name;
    // Puts the screen up on a running game whose progress is read.
    std::function<void()> show;
    // What the player can reach on it: the running scene, or a panel over it.
    std::function<engine::Node*()> front = [] { return director()->getRunningScene(); };
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

class WindowLetterboxTest : public MenuFixture, public ::testing::WithParamInterface<Screen> {
  protected:
    WindowLetterboxTest() {
        // No view yet: the launch opens the game's own window, as on a desktop.
        director()->setOpenGLView(nullptr);
        app.initGLContextAttrs();
        app.applicationDidFinishLaunching();
        // The loading screen reads the progress after 0.2 seconds.
        step(30);
    }

    /// Runs frames as the game's loop does: the window's events, then the frame.
    static void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            director()->getOpenGLView()->pollEvents();
            director()->mainLoop();
        }
    }

    static void pushMouse(Uint32 type, engine::Vec2 point) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.windowID = window()->getWindowID();
        event.button.x = static_cast<Sint32>(std::lround(point.x));
        event.button.y = static_cast<Sint32>(std::lround(point.y));
        SDL_PushEvent(&event);
    }

    static void resize(int width, int height) {
        SDL_SetWindowSize(SDL_GetWindowFromID(window()->getWindowID()), width, height);
        step(2);
    }

    /// Checks that `button` is drawn inside the window and takes a press at its drawn
    /// centre; the press then ends off it, so that nothing is clicked.
    static void pressAtItsPlace(engine::Button* button, int width, int height) {
        engine::Rect rect = worldRect(button);
        engine::Vec2 low = window()->designToWindow({rect.getMinX(), rect.getMinY()});
        engine::Vec2 high = window()->designToWindow({rect.getMaxX(), rect.getMaxY()});
        const float slack = 1;
        EXPECT_GE(std::min(low.x, high.x), -slack);
        EXPECT_LE(std::max(low.x, high.x), width + slack);
        EXPECT_GE(std::min(low.y, high.y), -slack);
        EXPECT_LE(std::max(low.y, high.y), height + slack);
        pushMouse(SDL_MOUSEBUTTONDOWN, window()->designToWindow({rect.getMidX(), rect.getMidY()}));
        step(1);
        EXPECT_TRUE(button->isHighlighted());
        pushMouse(SDL_MOUSEBUTTONUP, {-5000, -5000});
        step(1);
    }

    AppDelegate app;
};

TEST_P(WindowLetterboxTest, EveryButtonStaysInsideTheWindowAndTakesAClickWhereItIsDrawn) {
    ASSERT_NE(window(), nullptr) << "the launch opened no window";
    const engine::Size visible = director()->getVisibleSize();
    GetParam().show();
    step(120);
    std::vector<engine::Button*> buttons;
    engine::Node* front = GetParam().front();
    ASSERT_NE(front, nullptr);
    collectButtons(front, true, visible, buttons);
    ASSERT_FALSE(buttons.empty());
    struct Size {
        int width, height;
    };
    for (Size size : {Size{400, 400}, Size{1600, 900}, Size{300, 1000}, Size{360, 640}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        resize(size.width, size.height);
        ASSERT_EQ(window()->getFrameSize(),
                  engine::Size(static_cast<float>(size.width), static_cast<float>(size.height)));
        EXPECT_EQ(director()->getVisibleSize(), visible);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            SCOPED_TRACE("button " + std::to_string(i));
            pressAtItsPlace(buttons[i], size.width, size.height);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowLetterboxTest,
    ::testing::Values(Screen{"Title", [] { director()->replaceScene(StartScene::createScene()); }},
                      Screen{"Map",
                             [] { director()->replaceScene(LevelSelectScene::createScene()); }},
                      Screen{"Play", [] { director()->replaceScene(PlayScene::createScene()); }},
                      Screen{"Result",
                             [] {
                                 director()->replaceScene(PlayScene::createScene());
                                 director()->mainLoop();
                                 playScene->showGameOver();
                             },
                             [] { return resultPanel(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
