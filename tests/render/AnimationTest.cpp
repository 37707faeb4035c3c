/*
 * Plays a four-picture animation on a sprite and checks which picture shows after each logic step,
 * without drawing a frame. burst() builds the animation and notes its textures in _textures, and
 * shownFrame() looks the sprite's current texture up there, so burst() has to run first. The tests
 * cover storage in the cache, the timing of one pass, restoring the sprite's own picture after two
 * loops, and the refusal of a null animation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/platform/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Animate.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

class AnimationTest : public RenderFixture {
  protected:
    // Four 60 x 60 pictures "effect/1.png".."effect/4.png" in an animation of 0.05 s a frame.
    Animation* burst() {
        Animation* animation = Animation::create(0.05f);
        for (int i = 1; i <= 4; ++i) {
            std::string name = "effect/" + std::to_string(i) + ".png";
            // The file has to exist before the frame is added from it, and the texture is looked
            // up under the same name only after that. The red value runs from 60 to 240 and so
            // fits a byte.
            writePicture(name, 60, 60, Color4B{static_cast<std::uint8_t>(i * 60), 0, 0, 255});
            animation->addSpriteFrameWithFile(name, {0, 0, 60, 60});
            _textures.push_back(TextureCache::getInstance().getTextureForKey(name));
        }
        return animation;
    }
    // Compares texture pointers and counts from 0, so "effect/1.png" is frame 0. The result is -1
    // while the sprite shows a picture that burst() did not make, such as "start.png".
    int shownFrame(const Sprite& sprite) const {
        for (std::size_t i = 0; i < _textures.size(); ++i)
            if (_textures[i] == sprite.getTexture()) return static_cast<int>(i);
        return -1;
    }
    std::vector<Texture2D*> _textures;
};

TEST_F(AnimationTest, TheCacheKeepsNamedAnimations) {
    AnimationCache::getInstance().addAnimation(burst(), "effect_0");
    Animation* stored = AnimationCache::getInstance().getAnimation("effect_0");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getFrames().size(), 4u);
    // Four frames of 0.05 s make 0.2 s for one loop.
    EXPECT_FLOAT_EQ(stored->getDuration(), 0.2f);
    EXPECT_EQ(stored->getFrames().at(2)->getRect(), Rect(0, 0, 60, 60));
    EXPECT_EQ(AnimationCache::getInstance().getAnimation("effect_1"), nullptr);
}

TEST_F(AnimationTest, AnimateShowsEachFrameForItsDelay) {
    Scene* scene = makeScene();
    Sprite* sprite = Sprite::create(writePicture("start.png", 60, 60, kBlue));
    scene->addChild(sprite);
    Director::getInstance()->runWithScene(scene);
    sprite->runAction(Animate::create(burst()));
    // Three 1/60 s steps per 0.05 s frame; the last step ends on the last frame.
    const std::vector<int> expected = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3};
    // After step n the elapsed time is n / 60 s. Step 3 lands on 0.05 s and already shows frame 1,
    // so frame 0 is seen only twice. Step 12 lands on 0.2 s, which would be a fifth frame, and
    // stays on frame 3 instead.
    std::vector<int> shown;
    for (std::size_t step = 0; step < expected.size(); ++step) {
        Director::getInstance()->stepLogic();
        shown.push_back(shownFrame(*sprite));
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getContentSize(), Size(60, 60));
}

TEST_F(AnimationTest, RestoringGivesTheFirstFrameBackAtTheEnd) {
    Scene* scene = makeScene();
    Sprite* sprite = Sprite::create(writePicture("start.png", 30, 30, kBlue));
    // Kept before the action runs, since the animation replaces the sprite's texture. The start
    // picture is 30 x 30 and the frames are 60 x 60, so the size also tells whether the restore
    // was complete.
    Texture2D* original = sprite->getTexture();
    scene->addChild(sprite);
    Director::getInstance()->runWithScene(scene);
    Animation* animation = burst();
    animation->setRestoreOriginalFrame(true);
    animation->setLoops(2);
    sprite->runAction(Animate::create(animation));
    // One loop takes 12 steps, so step 13 is the first of the second loop. The 11 steps further
    // down bring the total to 24, the end of both loops.
    for (int step = 0; step < 13; ++step)
        Director::getInstance()->stepLogic();
    EXPECT_EQ(shownFrame(*sprite), 0) << "the second loop has begun";
    for (int step = 0; step < 11; ++step)
        Director::getInstance()->stepLogic();
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getTexture(), original);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 30));
}

TEST_F(AnimationTest, AnimateNeedsAnAnimation) {
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
