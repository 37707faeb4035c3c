/*
 * Draws small scenes of coloured layers and sprites and reads single pixels back to check
 * blending, draw order, visibility and tinting. The blend and order tests take their scenes from
 * tables of cases, whose expected colours are worked out by hand. Each test builds its scene,
 * draws it once and samples points chosen so that a wrong order or a wrong opacity changes the
 * colour found there.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "RenderFixture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

struct Blend {
    const char* name;
    Color4B under;
    Color4B over;
    // Opacity of a cascading parent of the upper layer (255: none).
    std::uint8_t parentOpacity;
    Color4B expected;
};

void PrintTo(const Blend& c, std::ostream* os) {
    *os << c.name;
}

class LayerBlendTest : public RenderFixture, public ::testing::WithParamInterface<Blend> {};

// Straight alpha: result = over * a + under * (1 - a), with a the displayed opacity.
TEST_P(LayerBlendTest, BlendsWithStraightAlpha) {
    const Blend& b = GetParam();
    Scene* scene = makeScene();
    scene->addChild(LayerColor::create(b.under));
    Node* parent = Node::create();
    // Without the cascade the parent's opacity would stop at the parent, which draws nothing
    // itself. At 255 it leaves the child's opacity as it is.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(b.parentOpacity);
    scene->addChild(parent);
    // This layer spans 60 x 100 from the origin, so (30, 50) is its middle and (90, 150) lies
    // outside it.
    parent->addChild(LayerColor::create(b.over, 60, 100));
    draw(*scene);
    EXPECT_TRUE(pixelIs(30, 50, b.expected));
    EXPECT_TRUE(pixelIs(90, 150, b.under)) << "outside the upper layer";
}

// In the cascaded case black at 80 covers white, which leaves 255 - 80 = 175 in each channel.
INSTANTIATE_TEST_SUITE_P(
    Layers, LayerBlendTest,
    ::testing::Values(
        // 255 x 160 / 255 = 160 of red, 255 x 95 / 255 = 95 of the blue under it.
        Blend{"alpha160", kBlue, {255, 0, 0, 160}, 255, {160, 0, 95, 255}},
        Blend{"opaque", kBlue, {10, 200, 30, 255}, 255, {10, 200, 30, 255}},
        Blend{"transparent", kGreen, {255, 0, 0, 0}, 255, kGreen},
        // The parent's 128 cascades: 160 x 128 / 255 = 80.
        Blend{"cascaded", kWhite, {0, 0, 0, 160}, 128, {175, 175, 175, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

using DrawOrderTest = RenderFixture;

// Two overlapping squares: red added first, green second.
struct Order {
    const char* name;
    int redLocalZ, greenLocalZ;
    float redGlobalZ, greenGlobalZ;
    // Whether red is expected where the two overlap.
    bool redInFront;
};

void PrintTo(const Order& c, std::ostream* os) {
    *os << c.name;
}

class DrawOrderCaseTest : public RenderFixture, public ::testing::WithParamInterface<Order> {};

TEST_P(DrawOrderCaseTest, DecidesWhatIsInFront) {
    const Order& o = GetParam();
    Scene* scene = makeScene();
    // The two in different parents, so that the global z-order must beat the tree order.
    Node* first = Node::create();
    Node* second = Node::create();
    scene->addChild(first);
    scene->addChild(second);
    LayerColor* red = LayerColor::create(kRed, 60, 60);
    LayerColor* green = LayerColor::create(kGreen, 60, 60);
    // Red spans 20 to 80 and green 40 to 100 on both axes. They share 40 to 80, so (60, 60) tests
    // the order, while (25, 25) is red alone and (95, 95) green alone.
    red->setPosition(20, 20);
    green->setPosition(40, 40);
    red->setGlobalZOrder(o.redGlobalZ);
    green->setGlobalZOrder(o.greenGlobalZ);
    // Local z-order ranks siblings, so the cases without a global z-order put both squares
    // straight into the scene. In the others green sits in the later parent and would win by tree
    // order.
    if (o.redGlobalZ == 0 && o.greenGlobalZ == 0) {
        scene->addChild(red, o.redLocalZ);
        scene->addChild(green, o.greenLocalZ);
    } else {
        first->addChild(red, o.redLocalZ);
        second->addChild(green, o.greenLocalZ);
    }
    draw(*scene);
    EXPECT_TRUE(pixelIs(60, 60, o.redInFront ? kRed : kGreen));
    EXPECT_TRUE(pixelIs(25, 25, kRed));
    EXPECT_TRUE(pixelIs(95, 95, kGreen));
}

// Green is added last and wins a tie, so only the first case expects it in front; each of the
// others needs its z-orders to be obeyed to bring red forward.
INSTANTIATE_TEST_SUITE_P(Orders, DrawOrderCaseTest,
                         ::testing::Values(Order{"orderOfAddition", 0, 0, 0, 0, false},
                                           Order{"localZ", 1, 0, 0, 0, true},
                                           Order{"negativeLocalZ", 0, -1, 0, 0, true},
                                           Order{"globalZBeatsTreeOrder", 0, 0, 5, 0, true},
                                           Order{"globalZBeatsLocalZ", -3, 3, 2, 1, true},
                                           Order{"lowerGlobalZBehind", 0, 0, 0, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawOrderTest, HiddenNodesAndTheirChildrenAreNotDrawn) {
    Scene* scene = makeScene();
    LayerColor* red = LayerColor::create(kRed, 60, 60);
    red->addChild(LayerColor::create(kGreen, 20, 20));
    red->setVisible(false);
    scene->addChild(red);
    draw(*scene);
    // The first point lies in both the hidden square and its child, the second in the hidden
    // square alone.
    EXPECT_TRUE(pixelIs(10, 10, kBlack));
    EXPECT_TRUE(pixelIs(40, 40, kBlack));
}

TEST_F(DrawOrderTest, ColourAndOpacityTintASpritesPicture) {
    Scene* scene = makeScene();
    Node* parent = Node::create();
    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 128, 255});
    scene->addChild(parent);
    Sprite* sprite = Sprite::create(writePicture("white.png", 40, 40, kWhite));
    sprite->setColor({200, 255, 100});
    sprite->setPosition(60, 100);
    parent->addChild(sprite);
    draw(*scene);
    // The vertex colour multiplies the picture: (200, 255 x 128 / 255, 100).
    EXPECT_TRUE(pixelIs(60, 100, {200, 128, 100, 255}));
}

}  // namespace
