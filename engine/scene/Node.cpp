/*
 * Keeps a tree of nodes with their transforms, tint and running state, and passes actions and
 * schedules to the managers of the current SceneHost with the node as target. Each change to a
 * child list must keep the z-order sorting and the child's _parent in step. onEnter() and onExit()
 * carry the running state down the tree and resume or pause the node's work, while cleanup() drops
 * its actions and schedules. Geometry setters only mark the transform dirty; the next read
 * rebuilds it.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/SceneHost.h"

namespace engine {
namespace {
std::uint64_t nextOrderOfArrival() {
    // One counter serves all parents, so of two nodes the one with the larger number was inserted
    // later.
    static std::uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Node::Node() = default;

Node* Node::create() {
    return createAutoreleased<Node>();
}

Node::~Node() {
    // A child can outlive this node if something else holds a reference to it, so its back pointer
    // must not be left dangling.
    for (Node* child : _children)
        child->_parent = nullptr;
    // Without a host nothing can have been scheduled, run or registered for the node.
    SceneHost* host = SceneHost::find();
    if (!host) return;
    // The managers know the node by its address, which is about to become invalid. Its entries are
    // dropped here even if cleanup() never ran.
    host->getActionManager()->removeAllActionsFromTarget(this);
    host->getScheduler()->unscheduleAllForTarget(this);
    host->getEventDispatcher()->removeEventListenersForTarget(this);
}

bool Node::init() {
    return true;
}

// --- Tree ---

void Node::addChild(Node* child) {
    addChild(child, child->_localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
    assert(child && !child->_parent && "a child can have one parent only");
    // In builds where assert is compiled out, this test turns a bad call into one that does
    // nothing.
    if (!child || child->_parent) return;
    insertChild(child, localZOrder);
    child->_parent = this;
    // By now the child is in the list and knows its parent, so its onEnter() can already use the
    // tree. Under a parent that is not running, the child enters later, through the parent's own
    // onEnter().
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the add, so that the tag is in place when the child's onEnter() runs.
    child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->_localZOrder = localZOrder;
    // reorderChild() comes through here too, so a moved child counts as newly arrived.
    child->_orderOfArrival = nextOrderOfArrival();
    // Children stay sorted by z-order; a newcomer goes after the siblings of its z-order.
    auto& list = _children.data();
    // For siblings of z 0, 1, 1, 3 and a newcomer of z 1, upper_bound stops at the 3 and the
    // newcomer goes in at index 3.
    auto at = std::upper_bound(list.begin(), list.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->_localZOrder; });
    _children.insert(static_cast<std::size_t>(at - list.begin()), child);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = _children[index];
    // The exit calls and the cleanup run while the child is still linked to its parent. The erase
    // comes last because it may let go of the last reference to the child.
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->_parent = nullptr;
    _children.erase(index);
}

void Node::removeChild(Node* child, bool cleanup) {
    long index = _children.getIndex(child);
    if (index >= 0) detachChild(static_cast<std::size_t>(index), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Working from the back means no remaining sibling has to move up.
    while (!_children.empty())
        detachChild(_children.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    long index = _children.getIndex(child);
    if (index < 0) return;
    // Erasing may release the list's reference, so this one keeps the child alive until it is
    // inserted again. The child neither exits nor enters, and its _parent stays.
    RefPtr<Node> keep(child);
    _children.erase(static_cast<std::size_t>(index));
    insertChild(child, localZOrder);
}

void Node::setLocalZOrder(int z) {
    // Under a parent the change goes through the parent's list to keep it sorted. Without one the
    // value simply waits for addChild(), which uses it when no z-order is given.
    if (_parent) {
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

// --- Geometry ---

void Node::setPosition(const Vec2& position) {
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    // The anchor is a fraction of the size, so a new size moves the pivot and the transform is out
    // of date.
    _contentSize = size;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (_transformDirty) {
        // position * rotation (clockwise) * scale * (-anchor)
        float radians = _rotation * std::numbers::pi_v<float> / 180.0f;
        float cosR = _rotation == 0 ? 1.0f : std::cos(radians);
        float sinR = _rotation == 0 ? 0.0f : std::sin(radians);
        AffineTransform t;
        // At 90 degrees and scale 1, a is 0 and b is -1, so the point (1, 0) goes to (0, -1): a
        // clockwise quarter turn with y up.
        t.a = cosR * _scaleX;
        t.b = -sinR * _scaleX;
        t.c = sinR * _scaleY;
        t.d = cosR * _scaleY;
        Vec2 anchor = getAnchorPointInPoints();
        Vec2 origin = _position;
        if (_ignoreAnchorPointForPosition) origin += anchor;
        // The translation makes the anchor land on origin. For a size of 100 by 50, a middle
        // anchor, position (10, 20) and scale 2, it is (-90, -30). When the anchor is ignored for
        // the position, origin becomes (60, 45) and the result (-40, -5); at scale 1 the corner
        // would then sit exactly at the position.
        t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
        _transform = t;
        _transformDirty = false;
    }
    return _transform;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // The walk goes up from the parent, and each ancestor's transform is multiplied on the left of
    // those below it.
    for (const Node* p = _parent; p; p = p->_parent)
        t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect({0, 0, _contentSize.width, _contentSize.height});
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The result counts from the anchor instead of the corner: with a middle anchor in a node 100
    // wide, x 70 becomes 20.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// --- Look ---

std::uint8_t Node::getDisplayedOpacity() const {
    unsigned opacity = _opacity;
    // The walk ends at the first ancestor that does not cascade, so nodes above that one have no
    // effect either. Opacity 128 under a cascading parent of 128 gives 128 * 128 / 255 = 64.
    for (const Node* p = _parent; p && p->_cascadeOpacity; p = p->_parent)
        opacity = opacity * p->_opacity / 255;
    return static_cast<std::uint8_t>(opacity);
}

Color3B Node::getDisplayedColor() const {
    unsigned r = _color.r, g = _color.g, b = _color.b;
    for (const Node* p = _parent; p && p->_cascadeColor; p = p->_parent) {
        r = r * p->_color.r / 255;
        g = g * p->_color.g / 255;
        b = b * p->_color.b / 255;
    }
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
            static_cast<std::uint8_t>(b)};
}

// --- Life cycle ---

void Node::onEnter() {
    _running = true;
    resume();
    // A copy: a child's onEnter may add or remove siblings.
    RefVector<Node> children = _children;
    for (Node* child : children) {
        // An earlier sibling's onEnter() may have removed this child, or removed and added it
        // again. In the second case addChild() has already entered it, because _running was set
        // before the loop.
        if (child->_parent == this && !child->_running) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    RefVector<Node> children = _children;
    for (Node* child : children) {
        if (child->_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    RefVector<Node> children = _children;
    for (Node* child : children) {
        if (child->_parent == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    // The work is paused, not dropped, so a node removed without cleanup goes on where it was at
    // its next onEnter().
    pause();
    _running = false;
    RefVector<Node> children = _children;
    for (Node* child : children) {
        if (child->_parent == this && child->_running) child->onExit();
    }
}

// Covers the whole subtree, running or not. Event listeners are not touched here; the destructor
// removes them.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    RefVector<Node> children = _children;
    for (Node* child : children)
        child->cleanup();
}

// --- Actions ---

Action* Node::runAction(Action* action) {
    // An action given to a node that is not running starts paused, and the resume() in onEnter()
    // sets it going. Schedules are handled the same way.
    SceneHost::current().getActionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    SceneHost::current().getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    SceneHost::current().getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    SceneHost::current().getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return SceneHost::current().getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return SceneHost::current().getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- Schedules ---

void Node::schedule(const ScheduleCallback& callback, const std::string& key) {
    schedule(callback, 0, kRepeatForever, 0, key);
}

void Node::schedule(const ScheduleCallback& callback, float interval, const std::string& key) {
    schedule(callback, interval, kRepeatForever, 0, key);
}

void Node::schedule(const ScheduleCallback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    SceneHost::current().getScheduler()->schedule(callback, this, interval, repeat, delay,
                                                  !_running, key);
}

void Node::scheduleOnce(const ScheduleCallback& callback, float delay, const std::string& key) {
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    SceneHost::current().getScheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    SceneHost::current().getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return SceneHost::current().getScheduler()->isScheduled(key, this);
}

// Halts this node's schedules, actions and listeners together. Children are not reached from here,
// only through onExit(), and _running keeps its value.
void Node::pause() {
    SceneHost& host = SceneHost::current();
    host.getScheduler()->pauseTarget(this);
    host.getActionManager()->pauseTarget(this);
    host.getEventDispatcher()->pauseEventListenersForTarget(this);
}

// Does not look at _running, so a call by hand also sets the work of a node outside the running
// tree going.
void Node::resume() {
    SceneHost& host = SceneHost::current();
    host.getScheduler()->resumeTarget(this);
    host.getActionManager()->resumeTarget(this);
    host.getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- Drawing ---

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
