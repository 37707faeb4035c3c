// Every hint drawn on the play screen: the plaque in the game's plum and gold with its picture
// and words in the game's white lettering. Each frame is written under the build folder
// ("hint-screens"), to be looked at.
#include <filesystem>
#include <string>

#include "DrawnPlayFixture.h"
#include "engine/scene/Label.h"
#include "play/HintCatalogue.h"
#include "play/HintGuide.h"
#include "play/HintPanel.h"
#include "shell/DesktopControls.h"

namespace {

// With the desktop controls on, the words name the keys too.
class HintPictureTest : public DrawnPlayTest, public ::testing::WithParamInterface<bool> {
  protected:
    HintPictureTest() : DrawnPlayTest(720, 1280) {}
};

TEST_P(HintPictureTest, EveryHintIsAPlumPlaqueWithWhiteWords) {
    const bool desktop = GetParam();
    if (desktop) DesktopControls::install();
    const std::string folder =
        std::string(TAVO_BINARY_DIR "/hint-screens/") + (desktop ? "desktop/" : "touch/");
    std::filesystem::create_directories(folder);
    writeLevel(kSnakeSet, {task(30, 1, 2)});
    ASSERT_NE(play(), nullptr);
    step(100);
    scene->hints->review();
    for (HintId id : HintCatalogue::all()) {
        ASSERT_TRUE(scene->hints->showing());
        ASSERT_EQ(*scene->hints->showing(), id);
        HintPanel* panel = scene->hints->panel();
        const engine::Vec2 centre = panel->getParent()->convertToWorldSpace(panel->getPosition());
        const engine::Size size = panel->getContentSize();
        const Frame frame = draw("hint");
        view->writePNG(frame, folder + HintCatalogue::name(id) + ".png");

        // Between the picture and the words: the plaque's plum.
        const engine::Color4B plum = pixel(frame, {centre.x - size.width / 2 + 104, centre.y + 30});
        EXPECT_LT(std::max({plum.r, plum.g, plum.b}), 100) << HintCatalogue::name(id);
        EXPECT_GT(plum.b, plum.g) << HintCatalogue::name(id);
        // The words: white letters along the plaque.
        int white = 0;
        for (float x = centre.x - size.width / 2 + 110; x < centre.x + size.width / 2 - 30; x += 1)
            for (float y = centre.y - 40; y < centre.y + 40; y += 2) {
                const engine::Color4B c = pixel(frame, {x, y});
                white += c.r > 235 && c.g > 235 && c.b > 235;
            }
        EXPECT_GT(white, 200) << HintCatalogue::name(id);
        // Its words stay on the plaque.
        float widest = 0;
        for (engine::Node* child : panel->getChildren())
            if (dynamic_cast<engine::Label*>(child))
                widest = std::max(widest, child->getBoundingBox().getMaxX());
        EXPECT_LE(widest, size.width - 20) << HintCatalogue::name(id);
        driver.tap(centre);
        step(1);
    }
    EXPECT_FALSE(scene->hints->showing());
}

TEST_P(HintPictureTest, AReviewAskedFromThePausePanelIsDrawnOverIt) {
    if (GetParam()) DesktopControls::install();
    const std::string folder =
        std::string(TAVO_BINARY_DIR "/hint-screens/") + (GetParam() ? "desktop/" : "touch/");
    std::filesystem::create_directories(folder);
    writeLevel(kSnakeSet, {task(30, 1, 2)});
    ASSERT_NE(play(), nullptr);
    step(100);
    driver.tap({720 - 70, 1280 - 49});
    step(20);
    view->writePNG(draw("pause"), folder + "pause.png");
    driver.touchBegan({200, 640});
    step(60);
    driver.touchEnded({200, 640});
    ASSERT_TRUE(scene->hints->showing());
    HintPanel* panel = scene->hints->panel();
    const engine::Vec2 centre = panel->getParent()->convertToWorldSpace(panel->getPosition());
    const Frame frame = draw("pause-review");
    view->writePNG(frame, folder + "pause-review.png");
    // Not dimmed by the panel beneath: the plaque's own plum.
    const engine::Color4B plum =
        pixel(frame, {centre.x - panel->getContentSize().width / 2 + 104, centre.y + 30});
    EXPECT_LT(std::max({plum.r, plum.g, plum.b}), 100);
    EXPECT_GT(plum.b, plum.g + 10);
}

INSTANTIATE_TEST_SUITE_P(Controls, HintPictureTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Desktop" : "Touch";
                         });

}  // namespace
