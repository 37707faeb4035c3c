/*
 * Checks which of two nodes is asked first about a touch. Each case builds nodes "a" and "b" with
 * some mix of parents, local z and global z and names the one in front. One shared test then
 * compares the order of the journal, first without swallowing and then with it. Global z decides
 * first, and within equal global z the order of the tree does. A last test changes the order after
 * registration.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "InputTest.h"

using namespace engine;

namespace {

// Builds two nodes "a" and "b" somewhere in the scene; the case says which is in front.
struct PriorityCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Returns a first and b second, whichever is in front.
    std::function<std::pair<Node*, Node*>(Node* scene)> build;
    // Either "a" or "b", matching a node name, since the recorders write node names.
    const char* front;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the bytes of the
// struct.
void PrintTo(const PriorityCase& c, std::ostream* os) {
    *os << c.name;
}

class TouchPriority : public InputTest, public ::testing::WithParamInterface<PriorityCase> {
  protected:
    std::pair<Node*, Node*> build() { return GetParam().build(scene.get()); }
    std::string front() const { return GetParam().front; }
    // Works only because a case has exactly these two names.
    std::string back() const { return front() == "a" ? "b" : "a"; }
};

TEST_P(TouchPriority, FrontNodeIsAskedFirstAndItsSwallowHidesTheTouchFromTheOther) {
    auto [a, b] = build();
    auto* onA = recordTouchesOn(a);
    auto* onB = recordTouchesOn(b);

    touchDown(0);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{front() + " began 0", back() + " began 0"}));
    touchUp(0);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{front() + " ended 0", back() + " ended 0"}));

    // From here the front listener claims and swallows, so the back one gets neither the began nor
    // the ended. Both are set because the front one differs by case.
    onA->setSwallowTouches(true);
    onB->setSwallowTouches(true);
    touchDown(1);
    touchUp(1);
    EXPECT_EQ(takeJournal(),
              (std::vector<std::string>{front() + " began 1", front() + " ended 1"}));
}

std::pair<Node*, Node*> siblings(Node* scene, int zA, int zB) {
    // a is always added before b, so at equal z the later b is in front.
    Node* a = addNode(scene, "a", zA);
    return {a, addNode(scene, "b", zB)};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchPriority,
    ::testing::Values(
        PriorityCase{"LaterSiblingOfEqualZ", [](Node* s) { return siblings(s, 0, 0); }, "b"},
        PriorityCase{"HigherLocalZAddedFirst", [](Node* s) { return siblings(s, 1, 0); }, "a"},
        PriorityCase{"NegativeLocalZAddedLast", [](Node* s) { return siblings(s, 0, -1); }, "a"},
        PriorityCase{"ChildOverItsParent",
                     [](Node* s) -> std::pair<Node*, Node*> {
                         Node* a = addNode(s, "a");
                         return {a, addNode(a, "b")};
                     },
                     "b"},
        PriorityCase{"ChildWithNegativeZUnderItsParent",
                     [](Node* s) -> std::pair<Node*, Node*> {
                         Node* a = addNode(s, "a");
                         // A negative local z puts a child behind its own parent.
                         return {a, addNode(a, "b", -1)};
                     },
                     "a"},
        PriorityCase{"LaterSiblingOverAnEarlierSiblingsGrandchild",
                     [](Node* s) -> std::pair<Node*, Node*> {
                         // The z values 5 and 9 count only among siblings. At the top, p and b
                         // both have z 0, and b was added later.
                         Node* a = addNode(addNode(addNode(s, "p"), "q", 5), "a", 9);
                         return {a, addNode(s, "b")};
                     },
                     "b"},
        PriorityCase{"GlobalZLiftsAnEarlierNode",
                     [](Node* s) {
                         auto nodes = siblings(s, 0, 0);
                         // Global z 1 beats b's 0, although b comes later in the tree.
                         nodes.first->setGlobalZOrder(1);
                         return nodes;
                     },
                     "a"},
        PriorityCase{"GlobalZBeatsTheParentsLocalZ",
                     [](Node* s) -> std::pair<Node*, Node*> {
                         // a stands under a parent with local z 10 but has global z 0, so b's 0.5
                         // wins.
                         Node* a = addNode(addNode(s, "high", 10), "a");
                         Node* b = addNode(s, "b", 0);
                         b->setGlobalZOrder(0.5f);
                         return {a, b};
                     },
                     "b"},
        PriorityCase{"NegativeGlobalZSendsALaterNodeBack",
                     [](Node* s) {
                         auto nodes = siblings(s, 0, 0);
                         nodes.second->setGlobalZOrder(-1);
                         return nodes;
                     },
                     "a"},
        PriorityCase{"HiddenFrontNodeStillAsked",
                     [](Node* s) {
                         auto nodes = siblings(s, 0, 0);
                         // Being invisible does not take a node out of the order or silence its
                         // listener.
                         nodes.second->setVisible(false);
                         return nodes;
                     },
                     "b"}),
    [](const ::testing::TestParamInfo<PriorityCase>& info) { return info.param.name; });

TEST_F(InputTest, OrderFollowsReorderingAfterRegistration) {
    Node* a = addNode(scene.get(), "a");
    Node* b = addNode(scene.get(), "b");
    recordTouchesOn(a);
    recordTouchesOn(b);
    touchDown(0);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"b began 0", "a began 0"}));

    // Moves a above b without touching the listeners, so the next touch has to use the new order.
    a->setLocalZOrder(3);
    // Uses a new id because touch 0 is still down; a second down on it would add cancelled lines.
    touchDown(1);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"a began 1", "b began 1"}));
}

}  // namespace
