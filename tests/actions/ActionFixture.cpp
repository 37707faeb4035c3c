/*
 * Gives the action tests a running scene whose frames pass only when a test steps them. The
 * Director is one object shared by all tests, so it is reset before and after each of them. A
 * node's visible state can be read into a Look, put onto another node and printed when a
 * comparison fails.
 */
#include "ActionFixture.h"

#include "engine/platform/Director.h"

using namespace engine;

void ActionFixture::SetUp() {
    Director::getInstance()->reset();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    node = Node::create();
    scene->addChild(node);
}

void ActionFixture::TearDown() {
    Director::getInstance()->reset();
}

void ActionFixture::step(int frames) {
    for (int i = 0; i < frames; ++i)
        Director::getInstance()->mainLoop();
}

int ActionFixture::frameNow() {
    // The total counts finished frames: inside a callback of the 12th frame it is 11, which gives
    // 12.
    return static_cast<int>(Director::getInstance()->getTotalFrames()) + 1;
}

Look Look::of(const Node* node) {
    return {node->getPosition(), node->getScaleX(),  node->getScaleY(),
            node->getRotation(), node->getOpacity(), node->isVisible()};
}

void Look::applyTo(Node* node) const {
    node->setPosition(position);
    node->setScale(scaleX, scaleY);
    node->setRotation(rotation);
    node->setOpacity(opacity);
    node->setVisible(visible);
}

std::ostream& operator<<(std::ostream& out, const Look& look) {
    // Nine digits are enough to tell any two different floats apart.
    out.precision(9);
    return out << "{pos (" << look.position.x << ", " << look.position.y << "), scale ("
               << look.scaleX << ", " << look.scaleY << "), rotation " << look.rotation
               << ", opacity " << int(look.opacity) << (look.visible ? ", shown}" : ", hidden}");
}

WatchedNode* WatchedNode::create(bool* destroyed) {
    auto* node = createAutoreleased<WatchedNode>();
    // The flag must outlive the node, whose destructor writes to it.
    node->_destroyed = destroyed;
    return node;
}
