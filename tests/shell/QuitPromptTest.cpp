#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Director.h"
#include "engine/platform/SdlWindowView.h"
#include "engine/scene/Scene.h"
#include "menus/StartScene.h"
#include "shell/DesktopHost.h"
#include "shell/QuitPrompt.h"
#include "shell/Tool.h"
#include "support/LogCapture.h"
#include "support/MenuFixture.h"
#include "support/WindowInput.h"
#include "support/WindowedGameFixture.h"

// On the desktop the title's back keys ask the desktop host for its rating prompt, and it
// answers with the game's own quit prompt. Played in the game's own window (SDL's offscreen
// driver stands in for the display) by its real frame loop, with keys and clicks pushed into
// SDL's event queue on chosen frames. With TAVO_QUIT_PROMPT_SCREENSHOT set to a file name the
// prompt over the title is also written there as a PNG, to be looked at.
namespace {

using WindowInput::pushClick;
using WindowInput::pushKey;

engine::Director* director() {
    return engine::Director::getInstance();
}

QuitPrompt* prompt() {
    engine::Scene* scene = director()->getRunningScene();
    return scene ? dynamic_cast<QuitPrompt*>(scene->getChildByName(QuitPrompt::kName)) : nullptr;
}

// The design point where the prompt's button `name` is drawn.
engine::Vec2 buttonPlace(const char* name) {
    if (!prompt()) {
        ADD_FAILURE() << "no prompt to press " << name << " on";
        return {};
    }
    for (engine::Node* part : prompt()->getChildren())
        if (engine::Node* button = part->getChildByName(name))
            return part->convertToWorldSpace(button->getPosition());
    ADD_FAILURE() << "no button " << name;
    return {};
}

class QuitPromptTest : public WindowedGameFixture {
  protected:
    // The title comes up well before this frame.
    static constexpr std::uint64_t kTitleUp = 40;

    QuitPromptTest() {
        // The desktop's own host with no loading time.
        Tool::setHost(std::make_unique<DesktopHost>(0));
        host = nullptr;
    }

    LogCapture logs;
};

// How the player answers the prompt once the title's back key has opened it.
struct Answer {
    const char* name;
    std::function<void()> give;
    bool quits;
};

void PrintTo(const Answer& answer, std::ostream* out) {
    *out << answer.name;
}

class QuitPromptAnswerTest : public QuitPromptTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(QuitPromptAnswerTest, QuitEndsThroughTheGoodbyePanelAndCancelLeavesTheTitle) {
    bool onTitle = false, shown = false, gone = false;
    int panelParts = -1;
    onFrame[kTitleUp] = [&] {
        onTitle = layerOf<StartScene>(running()) != nullptr && !prompt();
        pushKey(SDLK_ESCAPE);
    };
    onFrame[kTitleUp + 10] = [&] {
        shown = prompt() != nullptr && exitPanelParts() == 0;
        GetParam().give();
    };
    onFrame[kTitleUp + 20] = [&] {
        gone = !prompt();
        panelParts = exitPanelParts();
    };
    const std::uint64_t frames = play(300);
    ASSERT_NE(window(), nullptr) << "the launch opened no window";
    EXPECT_TRUE(onTitle);
    EXPECT_TRUE(shown) << "the back key did not open the prompt";
    EXPECT_TRUE(gone);
    if (GetParam().quits) {
        EXPECT_EQ(panelParts, 4) << "layer, spinner, icon and text";
        // The panel's 0.8 s, then the host closes the window.
        EXPECT_LE(frames, kTitleUp + 70);
        EXPECT_TRUE(logs.has(engine::LogLevel::Info, {"exitApp: the window closes"}));
    } else {
        EXPECT_EQ(panelParts, 0);
        EXPECT_EQ(frames, 300u);
        EXPECT_NE(layerOf<StartScene>(running()), nullptr);
        EXPECT_TRUE(window()->isOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QuitPromptAnswerTest,
    ::testing::Values(Answer{"Enter", [] { pushKey(SDLK_RETURN); }, true},
                      Answer{"QuitButton", [] { pushClick(buttonPlace("quit")); }, true},
                      Answer{"Escape", [] { pushKey(SDLK_ESCAPE); }, false},
                      Answer{"Backspace", [] { pushKey(SDLK_BACKSPACE); }, false},
                      Answer{"CancelButton", [] { pushClick(buttonPlace("cancel")); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// While the prompt is up it keeps every key and click from the title; once cancelled, the
// title's back key opens it again, and only one.
TEST_F(QuitPromptTest, ThePromptKeepsTheInputFromTheTitleUntilCancelled) {
    engine::Scene* title = nullptr;
    bool stillTitle = false, reopened = false;
    int prompts = 0;
    onFrame[kTitleUp] = [&] {
        title = running();
        pushKey(SDLK_BACKSPACE);
    };
    // The start button lies under the panel; a click there, and keys the title would act on.
    onFrame[kTitleUp + 10] = [&] {
        pushClick(
            {director()->getVisibleSize().width / 2, director()->getVisibleSize().height / 2});
        pushKey(SDLK_SPACE);
        pushKey(SDLK_q);
    };
    onFrame[kTitleUp + 20] = [&] {
        stillTitle = running() == title && prompt() != nullptr;
        pushKey(SDLK_ESCAPE);
    };
    // The title's back key opens it again, the next closes it, and one more opens it.
    onFrame[kTitleUp + 30] = [&] { pushKey(SDLK_ESCAPE); };
    onFrame[kTitleUp + 31] = [&] { pushKey(SDLK_ESCAPE); };
    onFrame[kTitleUp + 32] = [&] { pushKey(SDLK_BACKSPACE); };
    onFrame[kTitleUp + 40] = [&] {
        reopened = prompt() != nullptr;
        for (engine::Node* child : running()->getChildren())
            prompts += dynamic_cast<QuitPrompt*>(child) != nullptr;
    };
    play(kTitleUp + 50, true);
    EXPECT_TRUE(stillTitle) << "the title acted on input meant for the prompt";
    EXPECT_TRUE(reopened);
    EXPECT_EQ(prompts, 1);

    // The panel is drawn over the title: cream where the start button was.
    const std::vector<std::uint8_t>& frame = window()->getLastFrame();
    const engine::Size pixels = window()->getFrameSize();
    ASSERT_EQ(frame.size(), static_cast<std::size_t>(pixels.width * pixels.height * 4));
    const std::size_t centre =
        (static_cast<std::size_t>(pixels.height / 2) * static_cast<std::size_t>(pixels.width) +
         static_cast<std::size_t>(pixels.width / 2)) *
        4;
    EXPECT_GT(frame[centre], 230);
    EXPECT_GT(frame[centre + 1], 190);
    EXPECT_GT(frame[centre + 2], 140);
    if (const char* file = std::getenv("TAVO_QUIT_PROMPT_SCREENSHOT")) {
        EXPECT_TRUE(window()->writePNG(frame, file));
    }
}

// Another host (the phone's activity) shows its own prompt: the game asks it and draws
// nothing of its own.
using PhoneHostTest = MenuFixture;

TEST_F(PhoneHostTest, TheBackKeyOnlyAsksThatHost) {
    loadProgress();
    run(StartScene::createScene());
    driver.step();
    driver.pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    driver.step();
    EXPECT_EQ(host->count("rateGame"), 1);
    EXPECT_EQ(running()->getChildByName(QuitPrompt::kName), nullptr);
}

}  // namespace
