#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/LevelPack.h"
#include "data/LevelResults.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "menus/LevelSelectScene.h"
#include "support/MenuFixture.h"

namespace {

class PackMapTest : public MenuFixture {};

// The map shows one place per level of the pack, on the pages it fills, each where the
// game's own level of that number is; it scrolls no further than its top page.
TEST_F(PackMapTest, ShowsAsManyPlacesAsThePackHasLevelsOnThePagesTheyFill) {
    struct Case {
        int levels;
        int lowestY;  // the scroll range's bottom end: 1280 less the filled pages
    };
    const Case cases[] = {{1, 1280 - 1705},
                          {3, 1280 - 1705},
                          {15, 1280 - 1705},
                          {16, 1280 - 2 * 1705},
                          {70, 1280 - 5 * 1705}};
    std::vector<engine::Vec2> seventy;
    run(LevelSelectScene::createScene());
    for (engine::Sprite* icon : runningLayer<LevelSelectScene>()->getLevelIcons())
        seventy.push_back(icon->getPosition());
    ASSERT_EQ(seventy.size(), 70u);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levels) + " levels");
        LevelPack::Description pack;
        pack.name = "Pack";
        pack.levels = c.levels;
        LevelPack::install(saves.path() + "no-pack", pack);
        engine::Director::getInstance()->replaceScene(LevelSelectScene::createScene());
        driver.step(1);
        const auto& icons = runningLayer<LevelSelectScene>()->getLevelIcons();
        ASSERT_EQ(icons.size(), static_cast<std::size_t>(c.levels));
        for (std::size_t i = 0; i < icons.size(); ++i)
            EXPECT_EQ(icons.at(i)->getPosition(), seventy[i]) << "level " << i + 1;
        EXPECT_EQ(LevelSelectScene::adjustY(-100000), c.lowestY);
        EXPECT_EQ(LevelSelectScene::adjustY(100), 0);
    }
}

TEST(PackLevels, AWinOfTheLastLevelLeadsBackToTheFirst) {
    struct Case {
        int level, count, next;
    };
    const Case cases[] = {{0, 1, 0}, {0, 3, 1}, {1, 3, 2}, {2, 3, 0}, {68, 70, 69}, {69, 70, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelResults::nextLevelAfter(c.level, c.count), c.next)
            << "level " << c.level << " of " << c.count;
    }
}

}  // namespace
