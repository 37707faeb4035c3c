/*
 * Checks the order of a node's children, lookup by tag and name, and what entering and leaving the
 * running scene does to nodes and their schedules. Probe nodes write their enter and exit calls to
 * a journal owned by the test, which shows the order of calls down the tree. Nodes that spend time
 * outside the tree are held in a RefPtr, because removal gives up the parent's reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Director.h"
#include "engine/platform/FrameDriver.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Records its life-cycle calls into a shared journal.
class Probe : public Node {
  public:
    // The journal is attached after construction, so a probe has to be made through here before it
    // can enter a scene.
    static Probe* create(std::vector<std::string>* journal, const std::string& name) {
        auto* p = createAutoreleased<Probe>();
        p->_journal = journal;
        p->setName(name);
        return p;
    }
    // Logged before the base call, which goes on to the children.
    void onEnter() override {
        _journal->push_back("enter " + getName());
        Node::onEnter();
    }
    void onExit() override {
        // As on entering, the parent's line comes ahead of its children's.
        _journal->push_back("exit " + getName());
        Node::onExit();
    }

  private:
    std::vector<std::string>* _journal = nullptr;
};

// Lists the names in the order in which getChildren holds them, so a test can compare the sorted
// order directly.
std::vector<std::string> childNames(const Node& node) {
    std::vector<std::string> names;
    for (Node* child : node.getChildren())
        names.push_back(child->getName());
    return names;
}

TEST(NodeTree, ChildrenOrderedByZThenArrival) {
    FrameDriver driver;
    RefPtr<Node> root(Node::create());
    // Added out of z-order on purpose; "b1" and "b2" share a z-order and must keep their order of
    // arrival.
    root->addChild(Node::create(), 1, "b1");
    root->addChild(Node::create(), 0, "a");
    root->addChild(Node::create(), 1, "b2");
    root->addChild(Node::create(), -1, "neg");
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"neg", "a", "b1", "b2"}));

    // A reordered child goes after the siblings already at its new z-order.
    root->reorderChild(root->getChildByName("b1"), 1);
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"neg", "a", "b2", "b1"}));
    // Changing the z-order on the child itself also moves it among its siblings, here from first
    // to last.
    root->getChildByName("neg")->setLocalZOrder(5);
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"a", "b2", "b1", "neg"}));
}

TEST(NodeTree, LookUpByTagAndName) {
    FrameDriver driver;
    RefPtr<Node> root(Node::create());
    Node* tagged = Node::create();
    // The third argument is a tag when it is an integer and a name when it is a string.
    root->addChild(tagged, 0, 34);
    root->addChild(Node::create(), 0, "coinValue");
    EXPECT_EQ(root->getChildByTag(34), tagged);
    EXPECT_EQ(root->getChildByTag(35), nullptr);
    EXPECT_NE(root->getChildByName("coinValue"), nullptr);
    EXPECT_EQ(root->getChildByName("missing"), nullptr);
    root->removeChildByTag(34);
    EXPECT_EQ(root->getChildByTag(34), nullptr);
    EXPECT_EQ(tagged->getParent(), nullptr);
}

TEST(NodeTree, EnterAndExitFollowTheRunningScene) {
    // Declared before the driver so that it is destroyed after it: the probe is back in the scene
    // at the end and may still write here.
    std::vector<std::string> journal;
    FrameDriver driver;
    Scene* scene = Scene::create();
    Probe* parent = Probe::create(&journal, "parent");
    parent->addChild(Probe::create(&journal, "child"));
    scene->addChild(parent);
    EXPECT_TRUE(journal.empty()) << "nothing enters before the scene runs";

    Director::getInstance()->runWithScene(scene);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter parent", "enter child"}));
    EXPECT_TRUE(parent->isRunning());

    journal.clear();
    RefPtr<Probe> keep(parent);
    parent->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"exit parent", "exit child"}));
    // The child is still attached to its parent, but it stops running along with it.
    EXPECT_FALSE(parent->getChildren().front()->isRunning());

    journal.clear();
    scene->addChild(parent);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter parent", "enter child"}));
}

TEST(NodeTree, RemovingWithCleanupStopsSchedulesButKeepingDoesNot) {
    FrameDriver driver;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    RefPtr<Node> kept(Node::create());
    RefPtr<Node> cleaned(Node::create());
    scene->addChild(kept.get());
    scene->addChild(cleaned.get());
    int keptCalls = 0, cleanedCalls = 0;
    // Both nodes use the key "tick" without a clash, since a schedule belongs to its node.
    kept->schedule([&](float) { ++keptCalls; }, "tick");
    cleaned->schedule([&](float) { ++cleanedCalls; }, "tick");
    driver.step();
    // Passing false keeps the schedule, which only pauses. The plain removeFromParent below cleans
    // up and so drops it.
    kept->removeFromParentAndCleanup(false);
    cleaned->removeFromParent();
    // These three frames run with both nodes outside the scene, so neither count may grow.
    driver.step(3);
    EXPECT_EQ(keptCalls, 1) << "paused while out of the scene";
    EXPECT_EQ(cleanedCalls, 1);
    scene->addChild(kept.get());
    scene->addChild(cleaned.get());
    // The kept node goes from 1 to 3 calls; the frames it missed are not made up.
    driver.step(2);
    EXPECT_EQ(keptCalls, 3) << "resumes when it comes back";
    EXPECT_EQ(cleanedCalls, 1) << "cleanup dropped the schedule for good";
}

}  // namespace
