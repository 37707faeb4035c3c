/*
 * Fills the shared texture, sprite frame and animation caches and registers the digit series, so
 * that later code can ask for them by name.
 */
#include "ImageManager.h"

#include "data/StringUtil.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "menus/Number.h"

bool ImageManager::_load = false;

void ImageManager::preLoad() {
    // The caches outlive a scene, so repeated calls would only load the same pictures again.
    if (_load) return;

    auto& textures = engine::TextureCache::getInstance();
    for (int i = 0; i < 5; ++i)
        textures.addImage(StringUtil::numbered("bg/level_select_bg%d.jpg", i));

    struct Sheet {
        const char* file;
        const char* series;
        const char* pattern;
    };
    static constexpr Sheet kSheets[] = {
        {"fonts/number/7.plist", "number_7", "number_7_%d.png"},
        {"fonts/number/6.plist", "number_6", "number_6_%d.png"},
        {"fonts/number/8.plist", "number_8", "number_8_%d.png"},
        {"fonts/number/4.plist", "number_4", "number_4_%d.png"},
    };
    for (const Sheet& sheet : kSheets) {
        // The sheet's frames go into the cache before its digit series is registered.
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet.file);
        Number::getInstance()->loadNumber(sheet.series, sheet.pattern, 0);
    }

    // Four frames of 0.05 s make a burst of 0.2 s.
    engine::Animation* burst = engine::Animation::create(0.05f);
    for (int i = 1; i <= 4; ++i) {
        burst->addSpriteFrameWithFile(StringUtil::numbered("effect/%d.png", i), {0, 0, 60, 60});
    }
    engine::AnimationCache::getInstance().addAnimation(burst, "effect_0");

    // Set last, so the flag stands only for finished loading.
    _load = true;
}
