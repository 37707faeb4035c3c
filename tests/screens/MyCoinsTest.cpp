/*
 * Checks the coin counter against the balance in `DataManager`, the digits it draws, the sounds it
 * asks for and the save file. The fixture runs a scene with one layer and a balance of 120; each
 * test puts counters on that layer and moves time on with `driver.step`, one frame at a time
 * unless given a count. A gain changes the balance at once but the digits only when the floating
 * amount lands, while spending changes both at once. Coins added to a hidden counter wait in the
 * static `delayAddCoins` until a visible counter pays them out.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScreenHelpers.h"
#include "data/DataManager.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "menus/MyCoins.h"
#include "support/MenuFixture.h"

namespace {

class MyCoinsTest : public MenuFixture {
  protected:
    // The balance is set after the load, so each test starts from 120 whatever the load brought.
    MyCoinsTest() {
        loadProgress();
        DataManager::setMyCoins(120);
        layer = engine::Layer::create();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        run(scene);
    }

    /// A new counter at (160, 150) on the layer.
    MyCoins* addCounter() {
        MyCoins* counter = MyCoins::create();
        counter->setPosition(160, 150);
        layer->addChild(counter);
        return counter;
    }

    // The number in the counter's digits, which can lag behind the balance; -1 when the
    // "coinValue" child is absent or unreadable.
    static long shown(const MyCoins* counter) {
        return shownNumber(counter->getChildByName("coinValue"), "number_6");
    }

    /// The floating amount on `counter`, or null.
    static engine::Label* floating(const MyCoins* counter) {
        for (engine::Node* child : counter->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
        return nullptr;
    }

    engine::Layer* layer = nullptr;
};

TEST_F(MyCoinsTest, ShowsTheSavedBalanceOnThePlaque) {
    for (int balance : {0, 7, 120, 12345}) {
        DataManager::setMyCoins(balance);
        MyCoins* counter = addCounter();
        EXPECT_EQ(counter->getContentSize(), engine::Size(252, 111));
        engine::Node* numeral = counter->getChildByName("coinValue");
        ASSERT_NE(numeral, nullptr);
        EXPECT_EQ(shown(counter), balance);
        // `shown` adds up digit values, so it reads 007 as 7; the child count rules out leading
        // zeros, and asks for one digit at balance 0.
        EXPECT_EQ(numeral->getChildrenCount(), std::to_string(balance).size());
        EXPECT_FLOAT_EQ(numeral->getScale(), 0.7f);
        EXPECT_EQ(numeral->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        // 0.6 of the plaque each way: 252 x 0.6 = 151.2 and 111 x 0.6 = 66.6.
        EXPECT_FLOAT_EQ(numeral->getPositionX(), 151.2f);
        EXPECT_FLOAT_EQ(numeral->getPositionY(), 66.6f);
        counter->removeFromParent();
    }
}

TEST_F(MyCoinsTest, AVisibleCounterAddsAtOnceAndShowsItWhenTheAmountLands) {
    MyCoins* counter = addCounter();
    counter->addCoins(5);
    EXPECT_EQ(DataManager::getMyCoins(), 125);
    EXPECT_EQ(sounds->effects, std::vector<std::string>({"Audio/getcoin.mp3"}));
    engine::Label* amount = floating(counter);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), "+5");
    EXPECT_EQ(amount->getPosition(), engine::Vec2(160, 160));
    EXPECT_FLOAT_EQ(amount->getScale(), 1.3f);

    // The amount takes 48 frames to land. One frame before that the digits still read 120, though
    // the balance is already 125.
    driver.step(47);
    EXPECT_EQ(shown(counter), 120) << "the balance showed before the amount landed";
    ASSERT_EQ(floating(counter), amount);
    driver.step();
    EXPECT_EQ(shown(counter), 125);
    EXPECT_EQ(floating(counter), nullptr);
}

TEST_F(MyCoinsTest, TheGainingAmountFloatsDownAndShrinks) {
    MyCoins* counter = addCounter();
    counter->playAddCoins(3);
    engine::Label* amount = floating(counter);
    ASSERT_NE(amount, nullptr);
    // Half of the 48 frames: the amount has gone from 160 down to 110 and its scale from 1.3 to
    // 1.1.
    driver.step(24);
    EXPECT_FLOAT_EQ(amount->getPositionY(), 110);
    EXPECT_FLOAT_EQ(amount->getScale(), 1.1f);
    EXPECT_EQ(DataManager::getMyCoins(), 120) << "playing the amount changed the balance";
}

TEST_F(MyCoinsTest, SpendingShowsTheNewBalanceAtOnceAndFloatsTheAmountUp) {
    struct Case {
        int n;
        const char* text;
        int balance;
    };
    // Zero takes the spending path: it plays the spending sound and floats up as "0", without a
    // sign.
    for (Case c : {Case{-12, "-12", 108}, Case{0, "0", 120}}) {
        sounds->effects.clear();
        // Needed for the second case, as the first leaves the balance at 108.
        DataManager::setMyCoins(120);
        MyCoins* counter = addCounter();
        counter->addCoins(c.n);
        EXPECT_EQ(DataManager::getMyCoins(), c.balance);
        EXPECT_EQ(shown(counter), c.balance);
        EXPECT_EQ(sounds->effects, std::vector<std::string>({"Audio/outcoin.mp3"}));
        engine::Label* amount = floating(counter);
        ASSERT_NE(amount, nullptr) << c.n;
        EXPECT_EQ(amount->getString(), c.text);
        EXPECT_FLOAT_EQ(amount->getScale(), 0.8f);
        // The counter's own place in its parent, used as a place on it.
        EXPECT_EQ(amount->getPosition(), engine::Vec2(160, 150));
        // The rise is 100 units in 36 frames at an even speed, so after 35 frames y is about
        // 247.2; the next frame removes the label.
        driver.step(35);
        EXPECT_FLOAT_EQ(amount->getPositionY(), 150 + 100.0f * 35 / 36) << c.n;
        driver.step();
        EXPECT_EQ(floating(counter), nullptr) << c.n;
        counter->removeFromParent();
    }
}

TEST_F(MyCoinsTest, AHiddenCounterHoldsTheCoinsBackForTheNextOne) {
    MyCoins* hidden = addCounter();
    hidden->setVisible(false);
    hidden->addCoins(5);
    EXPECT_EQ(DataManager::getMyCoins(), 120);
    EXPECT_EQ(MyCoins::delayAddCoins, 5);
    EXPECT_EQ(floating(hidden), nullptr);
    EXPECT_TRUE(sounds->effects.empty());
    // With the hidden counter gone, only `next` is left to pay the five coins.
    hidden->removeFromParent();

    MyCoins* next = addCounter();
    // A new counter pays what is held back on its 30th frame, not as it is created.
    driver.step(29);
    EXPECT_EQ(DataManager::getMyCoins(), 120);
    driver.step();
    EXPECT_EQ(DataManager::getMyCoins(), 125);
    EXPECT_EQ(MyCoins::delayAddCoins, 0);
    ASSERT_NE(floating(next), nullptr);
    EXPECT_EQ(floating(next)->getString(), "+5");
}

// Coins held back must survive a counter that is itself hidden when it would pay them.
TEST_F(MyCoinsTest, HeldBackCoinsStayHeldWhileTheNextCounterIsHidden) {
    MyCoins::delayAddCoins = 5;
    MyCoins* next = addCounter();
    next->setVisible(false);
    driver.step(30);
    EXPECT_EQ(DataManager::getMyCoins(), 120);
    EXPECT_EQ(MyCoins::delayAddCoins, 5);
}

TEST_F(MyCoinsTest, TearingTheCounterDownSavesTheBalance) {
    DataManager::saveData();
    MyCoins* counter = addCounter();
    counter->addCoins(5);
    // Adding coins does not write the file: the entry for the new balance is absent until the
    // counter is removed.
    EXPECT_EQ(saves.read("season5.b").find("\"coins\":\"MTI1\""), std::string::npos);
    counter->removeFromParent();
    driver.step();
    // Resetting and loading before the check makes the 125 come from the save and not from memory.
    DataManager::resetForTests();
    DataManager::loadConfig();
    EXPECT_EQ(DataManager::getMyCoins(), 125);
}

TEST_F(MyCoinsTest, ACounterSavesAsItLeavesTheScreenEvenWhileItIsStillHeld) {
    DataManager::saveData();
    // `held` keeps the counter alive through the removal, so the save cannot come from its
    // destructor. The file is read with no frame in between: the write happens within
    // `removeFromParent`.
    const engine::RefPtr<MyCoins> held(addCounter());
    held->addCoins(5);
    held->removeFromParent();
    EXPECT_NE(saves.read("season5.b").find("\"coins\":\"MTI1\""), std::string::npos);
}

}  // namespace
