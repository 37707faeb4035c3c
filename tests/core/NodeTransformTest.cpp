/*
 * Checks how position, anchor, size, scale and rotation combine to map points between a node's
 * space and the spaces around it. The parameterised cases send one point out to the world and back
 * again. The later tests cover nested nodes, anchor-relative conversion, bounding boxes and
 * positioning that ignores the anchor. Top nodes are held in a RefPtr, while children are plain
 * pointers kept alive by their parent.
 */
#include <gtest/gtest.h>

#include "engine/platform/FrameDriver.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// One transform and one point traced through it. The expected result is position + rotation(scale
// * (local - anchor * size)).
struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    Vec2 scale;
    float rotation;
    Vec2 local;     // a point in the node's space
    Vec2 expected;  // where it lands in the parent's space
};

class NodeTransform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(NodeTransform, MapsLocalPointsIntoTheParentAndBack) {
    FrameDriver driver;
    const TransformCase& c = GetParam();
    // The parent keeps its default transform, so world space and parent space coincide.
    RefPtr<Node> parent(Node::create());
    Node* node = Node::create();
    parent->addChild(node);
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setContentSize(c.size);
    node->setScale(c.scale.x, c.scale.y);
    node->setRotation(c.rotation);

    Vec2 world = node->convertToWorldSpace(c.local);
    EXPECT_NEAR(world.x, c.expected.x, 1e-3);
    EXPECT_NEAR(world.y, c.expected.y, 1e-3);
    Vec2 back = node->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3);
    EXPECT_NEAR(back.y, c.local.y, 1e-3);
}

// In "scaledAroundAnchor" the anchor lies at (20, 10), so local (0, 0) is (-20, -10) from it,
// scales to (-40, -30) and lands at (60, 70). "scaleThenRotate" fixes the order: (1, 0) is doubled
// to (2, 0) and then turned to (0, -2).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransform,
    ::testing::Values(
        TransformCase{"plain", {10, 20}, {0, 0}, {100, 50}, {1, 1}, 0, {5, 5}, {15, 25}},
        TransformCase{
            "centreAnchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, {1, 1}, 0, {20, 10}, {100, 100}},
        TransformCase{
            "scaledAroundAnchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, {2, 3}, 0, {0, 0}, {60, 70}},
        // Rotation is clockwise: the +x axis of the node points down the parent's -y.
        TransformCase{
            "quarterTurnClockwise", {50, 50}, {0, 0}, {10, 10}, {1, 1}, 90, {10, 0}, {50, 40}},
        TransformCase{
            "rotatedAroundCentre", {0, 0}, {0.5f, 0.5f}, {20, 20}, {1, 1}, 180, {20, 10}, {-10, 0}},
        TransformCase{"scaleThenRotate", {0, 0}, {0, 0}, {10, 10}, {2, 1}, 90, {1, 0}, {0, -2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NodeTransformChain, NestedNodesCombineTransforms) {
    FrameDriver driver;
    RefPtr<Node> root(Node::create());
    Node* outer = Node::create();
    Node* inner = Node::create();
    root->addChild(outer);
    outer->addChild(inner);
    outer->setPosition(100, 0);
    outer->setScale(2);
    outer->setRotation(90);
    inner->setPosition(10, 0);

    // The inner origin is (10, 0) in outer's space. Scale makes it (20, 0), the clockwise quarter
    // turn (0, -20), and outer's position moves it to (100, -20).
    Vec2 world = inner->convertToWorldSpace({0, 0});
    EXPECT_NEAR(world.x, 100, 1e-3);
    EXPECT_NEAR(world.y, -20, 1e-3);
    // Between sibling spaces: convert out to the world and into the other node.
    Node* other = Node::create();
    root->addChild(other);
    other->setPosition(100, -20);
    Vec2 inOther = other->convertToNodeSpace(world);
    EXPECT_NEAR(inOther.x, 0, 1e-3);
    EXPECT_NEAR(inOther.y, 0, 1e-3);
}

TEST(NodeTransformChain, AnchorRelativeConversionsAndBoundingBox) {
    FrameDriver driver;
    RefPtr<Node> node(Node::create());
    node->setContentSize({125, 160});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(360, 200);
    // The AR variants measure from the anchor, not the lower left corner, so the node's own
    // position maps to zero.
    Vec2 ar = node->convertToNodeSpaceAR({360, 200});
    EXPECT_NEAR(ar.x, 0, 1e-4);
    EXPECT_NEAR(ar.y, 0, 1e-4);
    // 80 is half the height of 160, so this point is the middle of the top edge: 200 + 80 = 280.
    Vec2 muzzle = node->convertToWorldSpaceAR({0, 80});
    EXPECT_NEAR(muzzle.y, 280, 1e-3);

    // The box starts half a size from the position: 360 - 62.5 = 297.5 and 200 - 80 = 120.
    EXPECT_EQ(node->getBoundingBox(), Rect(297.5f, 120, 125, 160));
    // A quarter turn swaps width and height, and the middle stays put because the anchor is the
    // centre.
    node->setRotation(90);
    Rect turned = node->getBoundingBox();
    EXPECT_NEAR(turned.size.width, 160, 1e-3);
    EXPECT_NEAR(turned.size.height, 125, 1e-3);
    EXPECT_NEAR(turned.getMidX(), 360, 1e-3);
    EXPECT_NEAR(turned.getMidY(), 200, 1e-3);
}

TEST(NodeTransformChain, IgnoringTheAnchorPlacesTheCorner) {
    FrameDriver driver;
    RefPtr<Node> node(Node::create());
    node->setContentSize({100, 100});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setIgnoreAnchorPointForPosition(true);
    node->setPosition(10, 10);
    EXPECT_EQ(node->convertToWorldSpace({0, 0}), Vec2(10, 10));
    node->setScale(0.5f);  // still scales around the centre
    Vec2 corner = node->convertToWorldSpace({0, 0});
    // The centre is at 10 + 50 = 60. At half scale the corner is 25 away from it, not 50, hence
    // 35.
    EXPECT_NEAR(corner.x, 35, 1e-3);
    EXPECT_NEAR(corner.y, 35, 1e-3);
}

}  // namespace
