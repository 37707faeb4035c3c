#include <gtest/gtest.h>

#include <string>

#include "data/DataManager.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "menus/LevelSelectScene.h"
#include "menus/SaveNotice.h"
#include "menus/StartScene.h"
#include "support/MenuFixture.h"

namespace {

class SaveNoticeTest : public MenuFixture {
  protected:
    /// Shows `scene` as the game's navigation does.
    void show(engine::Scene* scene) {
        engine::Director::getInstance()->replaceScene(scene);
        driver.step();
    }
    /// The notice on a new title screen, or null.
    engine::Node* noticeOnTheTitle() {
        show(StartScene::createScene());
        StartScene* title = runningLayer<StartScene>();
        return title ? title->getChildByName(SaveNotice::kName) : nullptr;
    }
    static engine::Label* textOf(engine::Node* notice) {
        return notice && notice->getChildrenCount() == 1
                   ? dynamic_cast<engine::Label*>(notice->getChildren()[0])
                   : nullptr;
    }
};

TEST_F(SaveNoticeTest, TheFirstTitleSaysWhyNothingIsSavedAndWhereTheFilesAre) {
    // A long reason: the text must still fit across the screen.
    const std::string reason =
        "The saved progress could not be read (season0.b: " + std::string(120, 'x') + ").";
    DataManager::stopSaving(reason);
    engine::Node* notice = noticeOnTheTitle();
    engine::Label* text = textOf(notice);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(),
              "This game is not being saved.\n" + reason + "\nSave files: " + saves.path());
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    EXPECT_LE(text->getContentSize().width * text->getScaleX(), visibleWidth);
    // It sits between the start button (the middle) and the switches at the bottom.
    const float bottom = notice->getPositionY();
    EXPECT_GT(bottom, 720 * 0.13f + 112);
    EXPECT_LT(bottom + notice->getContentSize().height, 1280 / 2 - 100);

    // Once is enough: the title shown again, from the level map, does not repeat it.
    show(LevelSelectScene::createScene());
    ASSERT_NE(runningLayer<LevelSelectScene>(), nullptr);
    EXPECT_EQ(noticeOnTheTitle(), nullptr);
}

TEST_F(SaveNoticeTest, ATitleOfAGameThatSavesHasNoNotice) {
    EXPECT_EQ(noticeOnTheTitle(), nullptr);
}

}  // namespace
