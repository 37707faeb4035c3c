/*
 * Checks how the result panel looks and moves: where its parts stand, what they show for a given
 * result, and when they arrive. finish() sets up a result and returns the panel, which starts off
 * screen; the driver then steps frames until the box and after it the rows have slid in. Timings
 * are counted in frames at 60 a second, so 0.8 s is 48 steps. Tests that loop over cases remove
 * the panel at the end of each pass, so that the next one starts without it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ResultFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "play/PlayScene.h"

namespace {

using ResultPanelTest = ResultFixture;

// The picture a sprite shows, as its file name under the asset root's "res" folder.
std::string pictureOf(const engine::Sprite* sprite) {
    const std::string& path = sprite->getTexture()->getPath();
    // The last "/res/" counts, and its five characters are cut off with all that stands before:
    // "/a/assets/res/over/win.png" gives "over/win.png". A path without it is returned whole.
    const std::size_t res = path.rfind("/res/");
    return res == std::string::npos ? path : path.substr(res + 5);
}

std::vector<engine::Sprite*> starsOf(const std::vector<engine::Sprite*>& sprites) {
    std::vector<engine::Sprite*> stars;
    for (engine::Sprite* sprite : sprites)
        if (sprite->getName().starts_with("star_")) stars.push_back(sprite);
    return stars;
}

TEST_F(ResultPanelTest, ThePanelSlidesInFromTheLeftThenTheRowsFollow) {
    ASSERT_NE(finish(2, 5000, 100), nullptr);
    engine::ImageView* box = panel->getPanel();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), panel);
    EXPECT_EQ(box->getLocalZOrder(), 10);
    // The box starts beyond the left edge and ends at (360, 640), the middle of the 720 by 1280
    // screen.
    EXPECT_EQ(box->getPosition(), engine::Vec2(-620, 640));
    EXPECT_EQ(box->getContentSize(), engine::Size(540, 400));
    EXPECT_TRUE(box->isScale9Enabled());
    EXPECT_EQ(box->getCapInsets().origin, engine::Vec2(60, 55));
    EXPECT_EQ(box->getCapInsets().size, engine::Size(1, 1));
    EXPECT_EQ(rowLabel("Score : "), nullptr) << "rows before the panel has arrived";

    const int frames = stepUntil([this] { return rowLabel("Score : ") != nullptr; }, 120);
    // The slide takes 0.8 s, 48 frames; one more is allowed for the rows to be added after it.
    EXPECT_GE(frames, 48);
    EXPECT_LE(frames, 49);
    EXPECT_EQ(box->getPosition(), engine::Vec2(360, 640));
}

TEST_F(ResultPanelTest, TheOutcomeStarsAndButtonsFollowTheResult) {
    struct Case {
        const char* name;
        int score;
        bool lost;
        const char* outcome;
        std::size_t stars;
        std::vector<float> buttons;
    };
    // Over 100 balls: 4000 gives three stars, 3000 two, 2000 one.
    const Case cases[] = {
        {"three stars", 4000, false, "over/win.png", 3, {70, 270, 470}},
        {"two stars", 3000, false, "over/win.png", 2, {70, 270, 470}},
        {"one star", 2000, false, "over/win.png", 1, {70, 270, 470}},
        {"a loss", 4000, true, "over/fail.png", 0, {70, 470}},
    };
    // The loss has the same 4000 points over 100 balls that earn three stars in the first case, so
    // its lack of stars comes from losing and not from the score.
    for (const Case& c : cases) {
        ASSERT_NE(finish(5, c.score, 100, c.lost), nullptr) << c.name;
        const std::vector<engine::Sprite*> sprites = panelChildren<engine::Sprite>();
        // The outcome picture is found by its place, centred on the box 540 wide and level with
        // its top at 400, which leaves the picture itself free to be checked.
        const auto outcome = std::find_if(sprites.begin(), sprites.end(), [](auto* sprite) {
            return sprite->getPosition() == engine::Vec2(270, 400);
        });
        ASSERT_NE(outcome, sprites.end()) << c.name;
        EXPECT_EQ(pictureOf(*outcome), c.outcome) << c.name;
        EXPECT_EQ(starsOf(sprites).size(), c.stars) << c.name;

        std::vector<float> xs;
        for (engine::Button* button : panelChildren<engine::Button>()) {
            EXPECT_EQ(button->getPositionY(), -80) << c.name;
            xs.push_back(button->getPositionX());
        }
        // The children come in the order they were added, which need not run from left to right,
        // so the positions are sorted before the comparison.
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, c.buttons) << c.name;
        panel->removeFromParent();
    }
}

TEST_F(ResultPanelTest, TheStarsWaitHiddenInTheirPlaces) {
    // 12345 points over 300 balls are about 41 a ball, above the 40 that give three stars, so all
    // three must exist.
    ASSERT_NE(finish(5, 12345, 300), nullptr);
    struct Place {
        float x, y, rotation, scale;
    };
    // The index is not the order from left to right: star 0 is the large one in the middle, 1 the
    // left and 2 the right, the outer two smaller and tilted opposite ways.
    const Place places[] = {{270, 445, 0, 1.0f}, {90, 390, -22, 0.8f}, {450, 390, 22, 0.8f}};
    for (int index = 0; index < 3; ++index) {
        const std::string name = "star_" + std::to_string(index);
        auto* star = panel->getPanel()->getChildByName<engine::Sprite>(name);
        ASSERT_NE(star, nullptr) << name;
        EXPECT_EQ(pictureOf(star), "over/star.png");
        EXPECT_FALSE(star->isVisible()) << name;
        EXPECT_EQ(star->getPosition(), engine::Vec2(places[index].x, places[index].y)) << name;
        EXPECT_FLOAT_EQ(star->getRotation(), places[index].rotation) << name;
        EXPECT_FLOAT_EQ(star->getScale(), places[index].scale) << name;
    }
}

TEST_F(ResultPanelTest, TheRowsShowBestScoreScoreAndRewardAsThreeDigits) {
    struct Case {
        const char* name;
        int storedScore, score, progressTotal;
        bool lost;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"a loss above the best", 500, 800, 100, true, {"800", "800", "  0"}},
        {"a reward of 7", 0, 3500, 100, false, {"3500", "3500", "  7"}},
        {"five digits", 20000, 12345, 300, false, {"20000", "12345", " 24"}},
    };
    // The best score shown already takes in this result, even a lost one: 800 replaces the stored
    // 500, while 12345 leaves 20000 standing. The reward is padded with spaces to three
    // characters, so 7 becomes "  7" and a loss shows "  0".
    for (const Case& c : cases) {
        // Has to come before finish(), so that the result is measured against this stored best.
        storeResult(8, 0, c.storedScore);
        ASSERT_NE(finish(8, c.score, c.progressTotal, c.lost), nullptr) << c.name;
        ASSERT_TRUE(stepUntilRows()) << c.name;
        const char* const texts[] = {"Best Score : ", "Score : ", "Reward : "};
        const float ys[] = {225, 155, 85};
        std::vector<engine::Label*> values;
        // Names and values are both labels on the panel and are told apart by their anchor: a name
        // ends at x 290 and a value starts from its left edge. The values are found in the order
        // of the rows, best score first, which the indexing below relies on.
        for (engine::Label* label : panelChildren<engine::Label>())
            if (label->getAnchorPoint() == engine::Vec2(0, 0.5f)) values.push_back(label);
        ASSERT_EQ(values.size(), 3u) << c.name;
        for (int row = 0; row < 3; ++row) {
            engine::Label* text = rowLabel(texts[row]);
            ASSERT_NE(text, nullptr) << texts[row];
            EXPECT_EQ(text->getPosition(), engine::Vec2(290, ys[row])) << texts[row];
            EXPECT_EQ(text->getAnchorPoint(), engine::Vec2(1, 0.5f)) << texts[row];
            EXPECT_FLOAT_EQ(text->getScale(), 0.9f) << texts[row];
            EXPECT_EQ(values[row]->getString(), c.values[row]) << c.name << ", " << texts[row];
            EXPECT_FLOAT_EQ(values[row]->getPositionY(), ys[row]) << texts[row];
            EXPECT_FLOAT_EQ(values[row]->getScale(), 0.9f) << texts[row];
        }
        panel->removeFromParent();
    }
}

TEST_F(ResultPanelTest, TheValuesAndTheCoinSlideInFromTheRight) {
    ASSERT_NE(finish(8, 3500, 100), nullptr);
    // This stops on the frame on which the rows appear, so the values and the coin are still at x
    // 720, where their slide begins.
    ASSERT_TRUE(stepUntilRows());
    std::vector<engine::Label*> values;
    for (engine::Label* label : panelChildren<engine::Label>())
        if (label->getAnchorPoint() == engine::Vec2(0, 0.5f)) values.push_back(label);
    ASSERT_EQ(values.size(), 3u);
    engine::Sprite* coin = nullptr;
    engine::ImageView* shadow = nullptr;
    for (engine::Sprite* sprite : panelChildren<engine::Sprite>())
        if (pictureOf(sprite) == "over/coin.png") coin = sprite;
    for (engine::ImageView* view : panelChildren<engine::ImageView>())
        shadow = view;
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getPosition(), engine::Vec2(270, 160));
    EXPECT_EQ(shadow->getContentSize(), engine::Size(720, 220));
    EXPECT_TRUE(shadow->isScale9Enabled());
    EXPECT_EQ(shadow->getCapInsets().origin, engine::Vec2(360, 2));
    EXPECT_FLOAT_EQ(coin->getScale(), 0.75f);
    for (engine::Label* value : values)
        EXPECT_FLOAT_EQ(value->getPositionX(), 720);
    EXPECT_FLOAT_EQ(coin->getPositionX(), 720);

    // The coin arrives after 48 frames, when the values are still under way; the 12 frames that
    // follow complete their 60, which is 1.0 s.
    driver.step(48);
    EXPECT_EQ(coin->getPosition(), engine::Vec2(310, 85)) << "the coin takes 0.8 s";
    EXPECT_GT(values[0]->getPositionX(), 290) << "the values take 1.0 s";
    driver.step(12);
    EXPECT_EQ(values[0]->getPosition(), engine::Vec2(290, 225));
    EXPECT_EQ(values[1]->getPosition(), engine::Vec2(290, 155));
    EXPECT_EQ(values[2]->getPosition(), engine::Vec2(340, 85)) << "the reward makes room";
}

TEST_F(ResultPanelTest, NothingBelowThePanelHearsATouch) {
    int heard = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    // The comma expression counts the touch and then returns true, which claims it for this
    // listener.
    below->onTouchBegan = [&heard](engine::Touch*, engine::Event*) { return ++heard, true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        below, play);
    // A control tap: it shows that the listener works at this point, so the silence at the same
    // point later is the panel's doing.
    driver.tap({360, 1100});
    ASSERT_EQ(heard, 1) << "the play layer hears touches before the panel";

    ASSERT_NE(finish(3, 100, 100, true), nullptr);
    engine::LayerColor* blocker = nullptr;
    // The blocker is a child of the scene and not of the panel, so it is looked for there.
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<engine::LayerColor*>(child)) blocker = layer;
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->getColor(), (engine::Color3B{100, 100, 100}));
    EXPECT_EQ(blocker->getOpacity(), 100);
    EXPECT_EQ(blocker->getContentSize(), engine::Size(720, 1280));
    driver.step();
    // Both points lie outside the panel's box, the first above it and the second near the bottom
    // right corner, so it takes the full-screen blocker to keep these touches from the play layer.
    driver.tap({360, 1100});
    driver.tap({700, 20});
    EXPECT_EQ(heard, 1);
}

}  // namespace
