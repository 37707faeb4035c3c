/*
 * Runs the image preload against the built assets and checks that it fills the digit series and
 * the animation cache, then that a repeated call leaves both alone. The caches are shared by the
 * process, so the test reaches the results through their singletons and compares pointers between
 * the two calls.
 */
#include <gtest/gtest.h>

#include "engine/base/FileUtils.h"
#include "engine/platform/FrameDriver.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/AnimationCache.h"
#include "menus/ImageManager.h"
#include "menus/Number.h"

using namespace engine;

namespace {

TEST(ImageManager, PreloadsTheSheetsAndTheBurstOncePerProcess) {
    FrameDriver driver;
    FileUtils& files = FileUtils::getInstance();
    files.setDefaultResourceRootPath(TAVO_BINARY_DIR "/assets");
    files.addSearchPath("res");
    // Clearing the flag makes the first call load even if something in this process has loaded
    // before.
    ImageManager::_load = false;

    ImageManager::preLoad();
    ASSERT_TRUE(ImageManager::_load);
    for (const char* series : {"number_4", "number_6", "number_7", "number_8"}) {
        NumberSeries* digits = Number::getInstance()->getSeries(series);
        ASSERT_NE(digits, nullptr) << series;
        for (int d = 0; d < 10; ++d)
            EXPECT_NE(digits->at(d), nullptr) << series << " " << d;
    }
    Animation* burst = AnimationCache::getInstance().getAnimation("effect_0");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getFrames().size(), 4u);
    EXPECT_FLOAT_EQ(burst->getDuration(), 0.2f);
    EXPECT_EQ(burst->getFrames().front()->getRect(), Rect(0, 0, 60, 60));

    // A second call (the loading screen shown again) changes nothing.
    NumberSeries* before = Number::getInstance()->getSeries("number_7");
    // Equal pointers show that the stored objects were kept, which equal contents alone would not
    // prove.
    ImageManager::preLoad();
    EXPECT_EQ(Number::getInstance()->getSeries("number_7"), before);
    EXPECT_EQ(AnimationCache::getInstance().getAnimation("effect_0"), burst);
}

}  // namespace
