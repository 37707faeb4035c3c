/*
 * Follows the stars of the result panel frame by frame: their order, size, jump, particle bursts
 * and sounds, and the shaking of the panel. The two motion tests wait for the rows, note the
 * resting positions, then sample 150 frames and compare the extremes with the rest. The sound and
 * loss tests run past the whole sequence and look at what it left behind.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ResultFixture.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace {

using ResultStarsTest = ResultFixture;

// What one star did, frame by frame, from the moment the rows came up.
struct StarTrace {
    // -1 until the star is first seen visible; frames count from 1.
    int shownAt = -1;
    float largestScale = 0;
    // Starts far below the screen, so the first sample replaces it.
    float highest = -1e9f;
};

std::vector<std::string> starSounds(const std::vector<std::string>& effects) {
    std::vector<std::string> stars;
    for (const std::string& effect : effects)
        if (effect.starts_with("Audio/star_")) stars.push_back(effect);
    return stars;
}

TEST_F(ResultStarsTest, EachStarJumpsAndGrowsAfterThePreviousOne) {
    // 12345 / 300 is about 41, past the 40 needed for three stars.
    ASSERT_NE(finish(5, 12345, 300), nullptr);
    ASSERT_TRUE(stepUntilRows());
    std::vector<engine::Sprite*> stars;
    for (int index = 0; index < 3; ++index)
        stars.push_back(
            panel->getPanel()->getChildByName<engine::Sprite>("star_" + std::to_string(index)));
    ASSERT_EQ(std::count(stars.begin(), stars.end(), nullptr), 0);
    // Read before the stars move; the jump and the landing are measured against these.
    const std::vector<engine::Vec2> places = {stars[0]->getPosition(), stars[1]->getPosition(),
                                              stars[2]->getPosition()};
    const std::vector<float> scales = {1.0f, 0.8f, 0.8f};

    std::vector<StarTrace> traces(3);
    std::vector<engine::Vec2> bursts;
    for (int frame = 1; frame <= 150; ++frame) {
        driver.step();
        for (std::size_t i = 0; i < stars.size(); ++i) {
            if (!stars[i]->isVisible()) continue;
            if (traces[i].shownAt < 0) traces[i].shownAt = frame;
            traces[i].largestScale = std::max(traces[i].largestScale, stars[i]->getScale());
            traces[i].highest = std::max(traces[i].highest, stars[i]->getPositionY());
        }
        // A burst may stay on the panel for several frames, so it is taken once by its position;
        // the order of first sight is the order of landing.
        for (engine::ParticleSystem* burst : panelChildren<engine::ParticleSystem>())
            if (std::find(bursts.begin(), bursts.end(), burst->getPosition()) == bursts.end())
                bursts.push_back(burst->getPosition());
    }

    // 0.1 s after the rows, then every 0.15 s of delay and 0.4 s of scaling.
    EXPECT_NEAR(traces[0].shownAt, 6, 1);
    // 0.15 s and 0.4 s make 0.55 s, or 33 frames at 60 a second.
    EXPECT_NEAR(traces[1].shownAt - traces[0].shownAt, 33, 1);
    EXPECT_NEAR(traces[2].shownAt - traces[1].shownAt, 33, 1);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // The scale peaks at five times the resting one: 5, 4 and 4.
        EXPECT_NEAR(traces[i].largestScale, 5 * scales[i], 1e-3) << "star " << i;
        EXPECT_NEAR(traces[i].highest - places[i].y, 100, 1) << "star " << i;
        EXPECT_NEAR(stars[i]->getScale(), scales[i], 1e-4) << "star " << i;
        EXPECT_EQ(stars[i]->getPosition(), places[i]) << "star " << i;
        EXPECT_EQ(stars[i]->getOpacity(), 255) << "star " << i;
    }
    EXPECT_EQ(bursts, places) << "a burst where each star lands, in turn";
}

TEST_F(ResultStarsTest, ThePanelShakesAsEachStarLandsAndSettlesBack) {
    // A fixed seed makes the drand48 family repeat its numbers, so a shake drawn from it is the
    // same in each run.
    srand48(14);
    ASSERT_NE(finish(5, 12345, 300), nullptr);
    ASSERT_TRUE(stepUntilRows());
    engine::ImageView* box = panel->getPanel();
    const engine::Vec2 centre = box->getPosition();
    float furthestX = 0, furthestY = 0;
    int shakenFrames = 0;
    for (int frame = 0; frame < 150; ++frame) {
        driver.step();
        const engine::Vec2 offset = box->getPosition() - centre;
        furthestX = std::max(furthestX, std::abs(offset.x));
        furthestY = std::max(furthestY, std::abs(offset.y));
        // Adds 1 for a frame out of place; the comparison is exact.
        shakenFrames += offset != engine::Vec2();
    }
    EXPECT_LE(furthestX, 20);
    EXPECT_LE(furthestY, 20);
    EXPECT_GT(furthestX + furthestY, 5) << "hardly shaken";
    // Three shakes of 0.2 s each, the last frame of each back in place.
    EXPECT_NEAR(shakenFrames, 3 * 11, 3);
    EXPECT_EQ(box->getPosition(), centre);
}

TEST_F(ResultStarsTest, OneSoundForEachStarEarned) {
    struct Case {
        int score;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {2000, {"Audio/star_1.mp3"}},
        {3000, {"Audio/star_1.mp3", "Audio/star_2.mp3"}},
        {4000, {"Audio/star_1.mp3", "Audio/star_2.mp3", "Audio/star_3.mp3"}},
    };
    for (const Case& c : cases) {
        sounds->effects.clear();
        ASSERT_NE(finish(5, c.score, 100), nullptr);
        // 183 frames in all: 6 and three times 33 are the star timing measured above.
        driver.step(48 + 6 + 3 * 33 + 30);
        EXPECT_EQ(starSounds(sounds->effects), c.sounds) << c.score;
        panel->removeFromParent();
    }
}

TEST_F(ResultStarsTest, ALossShowsNoStars) {
    // This score would earn three stars in a win, so it is the loss that keeps them away.
    ASSERT_NE(finish(5, 4000, 100, true), nullptr);
    driver.step(48 + 6 + 3 * 33 + 30);
    EXPECT_TRUE(starSounds(sounds->effects).empty());
    EXPECT_FALSE(panel->isScheduled("playWinStars"));
    EXPECT_TRUE(panelChildren<engine::ParticleSystem>().empty());
}

}  // namespace
