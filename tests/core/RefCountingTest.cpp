#include <gtest/gtest.h>

#include <type_traits>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/platform/FrameDriver.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// Counts live instances so tests can see exactly when objects die.
struct Tracked : Ref {
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    bool init(bool succeed) { return succeed; }
};

TEST(RefCounting, CreateAutoreleasesOrReturnsNullWhenInitFails) {
    FrameDriver driver;
    Tracked* made = createAutoreleased<Tracked>(true);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(made));
    EXPECT_EQ(createAutoreleased<Tracked>(false), nullptr);
    EXPECT_EQ(Tracked::alive, 1) << "a failed init must not leak its object";
    driver.step();
    EXPECT_EQ(Tracked::alive, 0) << "the pool gives up its reference after the frame";
}

TEST(RefCounting, HandlesAndListsKeepObjectsAcrossFrames) {
    FrameDriver driver;
    RefPtr<Tracked> handle(createAutoreleased<Tracked>(true));
    RefVector<Tracked> list;
    list.pushBack(createAutoreleased<Tracked>(true));
    list.pushBack(handle.get());
    driver.step();
    EXPECT_EQ(Tracked::alive, 2);
    EXPECT_EQ(handle->getReferenceCount(), 2u);

    list.eraseObject(handle.get());
    EXPECT_EQ(handle->getReferenceCount(), 1u);
    list.clear();
    EXPECT_EQ(Tracked::alive, 1);
    handle = nullptr;
    EXPECT_EQ(Tracked::alive, 0);
}

// A reference is taken only where a handle is made on purpose, and a raw pointer is got
// only by asking: neither happens as a side effect of passing an argument.
TEST(RefCounting, HandlesAndRawPointersNeverTurnIntoEachOtherUnasked) {
    static_assert(!std::is_convertible_v<Tracked*, RefPtr<Tracked>>);
    static_assert(!std::is_convertible_v<RefPtr<Tracked>, Tracked*>);
    static_assert(std::is_constructible_v<RefPtr<Tracked>, Tracked*>);
    FrameDriver driver;
    Tracked* made = createAutoreleased<Tracked>(true);
    const RefPtr<Tracked> handle(made);
    EXPECT_EQ(handle.get(), made);
    EXPECT_TRUE(handle == made);
    EXPECT_EQ(made->getReferenceCount(), 2u) << "comparing takes no reference";
}

TEST(RefCounting, SelfAssignmentThroughOwnedObjectIsSafe) {
    FrameDriver driver;
    // The new target is kept alive only by the object the handle is about to release.
    RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    driver.step();
    RefPtr<Node> handle = parent;
    parent = nullptr;
    handle = handle->getChildren().front();
    EXPECT_EQ(handle.get(), child);
    EXPECT_EQ(child->getReferenceCount(), 1u);
}

TEST(RefCounting, DestructorsThatAutoreleaseAreDrainedInTheSameFrame) {
    FrameDriver driver;
    struct Owner : Ref {
        ~Owner() override { createAutoreleased<Tracked>(true); }
        bool init() { return true; }
    };
    createAutoreleased<Owner>();
    driver.step();
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
}

}  // namespace
