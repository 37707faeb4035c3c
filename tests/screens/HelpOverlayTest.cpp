// The desktop's help overlay: every action of the table with its keys, inside the panel, drawn
// over the title screen in the game's window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Director.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "menus/HelpOverlay.h"
#include "menus/StartScene.h"
#include "shell/DesktopControls.h"
#include "support/DesktopWindow.h"
#include "support/MenuFixture.h"

namespace {

// A real renderer works in the window here, which gives set-up and tear-down an order: the window
// with its GL context comes first, the renderer next, and the window goes last, as a member that
// outlives TearDown().
class HelpOverlayTest : public MenuFixture {
  protected:
    void SetUp() override {
        // Stops before a renderer is created without a window; a fatal failure here also keeps the
        // test body from running.
        ASSERT_TRUE(window.isValid());
        engine::Director::getInstance()->setRenderer(std::make_unique<engine::Renderer>());
        loadProgress();
        run(StartScene::createScene());
    }

    void TearDown() override {
        // Every GL object goes while its context lives.
        engine::Director* director = engine::Director::getInstance();
        // The running scene goes first, so that its nodes are done with the textures and programs
        // released after it; the renderer is dropped last.
        director->reset();
        for (engine::Texture2D* texture : engine::Texture2D::getLiveTextures())
            texture->releaseGLTexture();
        engine::ProgramCache::getInstance().removeAllPrograms();
        director->setRenderer(nullptr);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            window.poll();
            driver.step();
        }
    }

    HelpOverlay* overlay() const {
        // Looked up anew on each call: null means closed, and a kept pointer might dangle once the
        // overlay is gone.
        return dynamic_cast<HelpOverlay*>(running()->getChildByName(HelpOverlay::kName));
    }

    DesktopWindow window;
};

TEST_F(HelpOverlayTest, ListsEveryActionWithItsKeysInsideThePanel) {
    window.tapKey(SDLK_F1);
    frames(1);
    ASSERT_NE(overlay(), nullptr);

    engine::ImageView* panel = nullptr;
    // The panel is found by its type; with several images the last one would be taken.
    for (engine::Node* child : overlay()->getChildren())
        if (auto* image = dynamic_cast<engine::ImageView*>(child)) panel = image;
    ASSERT_NE(panel, nullptr);
    std::string shown;
    const engine::Size box = panel->getContentSize();
    for (engine::Node* child : panel->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (!label) continue;
        // The line break keeps a search from matching across two labels.
        shown += label->getString() + "\n";
        // The box is in the panel's own space, so 0 and the content size are its edges.
        const engine::Rect area = label->getBoundingBox();
        EXPECT_GE(area.getMinX(), 0) << label->getString();
        EXPECT_LE(area.getMaxX(), box.width) << label->getString() << " runs out of the panel";
        EXPECT_GE(area.getMinY(), 0) << label->getString();
        EXPECT_LE(area.getMaxY(), box.height) << label->getString();
    }
    // The table drives the check, so a new binding has to show up in the overlay without a change
    // here.
    for (const DesktopBinding& binding : DesktopControls::table()) {
        EXPECT_NE(shown.find(binding.what), std::string::npos) << binding.what;
        for (engine::EventKeyboard::KeyCode key : binding.keys)
            EXPECT_NE(shown.find(DesktopControls::keyName(key)), std::string::npos)
                << binding.what << ": " << DesktopControls::keyName(key);
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_LE(box.height, visible.height) << "the panel is taller than the screen";

    if (const char* folder = std::getenv("TAVO_HELP_SCREENSHOT")) {
        // Keeping has to be on before the frame that is to be saved is drawn.
        window.view().setKeepFrames(true);
        frames(1);
        window.view().writePNG(window.view().getLastFrame(), std::string(folder) + "/help.png");
    }

    // A touch closes it, and the title screen hears nothing of it.
    window.click({360, 640});
    frames(1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_NE(runningLayer<StartScene>(), nullptr);
    EXPECT_EQ(host->count("showAdvertise"), 0);
}

TEST_F(HelpOverlayTest, KeepsTheKeysFromTheScreenAndEscapeClosesIt) {
    // Typed as text, another way in besides F1.
    window.type("?");
    frames(1);
    ASSERT_NE(overlay(), nullptr);
    window.tapKey(SDLK_RETURN);
    frames(2);
    EXPECT_NE(runningLayer<StartScene>(), nullptr) << "Enter started the game under the help";
    // On the title alone Escape calls rateGame, so a count of 0 shows that the overlay used the
    // key up.
    window.tapKey(SDLK_ESCAPE);
    frames(1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(host->count("rateGame"), 0) << "the Escape that closed the help went on";
}

}  // namespace
