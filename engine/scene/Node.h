#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/Scheduler.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Action;
class Renderer;

/// An element of the scene graph. Children are drawn (and asked for touches, front-most
/// first) in order of their local z-order, then of their addition; a non-zero global z-order
/// overrides the tree order. Positions are in the parent's space; rotation is in degrees,
/// clockwise.
class Node : public Ref {
  public:
    /// A function scheduled on a node; receives the seconds since its previous call.
    using ScheduleCallback = std::function<void(float)>;

    static Node* create();
    Node();
    ~Node() override;
    /// Initialises the node; subclasses call the base first. Returns false on failure.
    virtual bool init();

    // --- Tree ---
    /// Adds `child` at the given local z-order (and tag / name); the child must have no parent.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    /// Detaches `child`; with `cleanup` its actions and schedules stop too (recursively).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    /// Detaches this node from its parent, stopping its actions and schedules.
    /// A subclass that leaves things beside itself in the parent (a shadow) takes them along.
    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    /// Moves `child` to a new local z-order; it goes after its new siblings of that z-order.
    void reorderChild(Node* child, int localZOrder);

    Node* getParent() const { return _parent; }
    const RefVector<Node>& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }
    /// The first child with that tag or name, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    /// Draw and touch order across the whole scene; 0 keeps the tree order.
    void setGlobalZOrder(float z) { _globalZOrder = z; }
    float getGlobalZOrder() const { return _globalZOrder; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }

    // --- Geometry ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    /// The point of the content (0..1 of its size) that sits at the position and that
    /// rotation and scale turn around.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    /// When set, the position places the bottom-left corner instead of the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, _scaleY); }
    void setScaleY(float scaleY) { setScale(_scaleX, scaleY); }
    /// The x scale (the usual single scale of a uniformly scaled node).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    /// Rotation in degrees, clockwise.
    /// A subclass may turn parts of itself instead (rotation actions call this too).
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    /// The content rectangle in the parent's space (axis-aligned around any rotation).
    Rect getBoundingBox() const;
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    /// World point -> this node's space (origin at the content's bottom-left corner).
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    /// This node's space -> world.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// The same, with the origin at the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // --- Look ---
    void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    virtual void setOpacity(std::uint8_t opacity) { _opacity = opacity; }
    std::uint8_t getOpacity() const { return _opacity; }
    virtual void setColor(const Color3B& color) { _color = color; }
    const Color3B& getColor() const { return _color; }
    /// When enabled, this node's opacity / colour multiply into its children's.
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled) { _cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    /// Opacity and colour after the cascade from the ancestors.
    std::uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // --- Life cycle ---
    /// Whether the node is part of the running scene.
    bool isRunning() const { return _running; }
    /// Called when the node joins the running scene (after its parent, before its children
    /// finish); overrides call the base.
    virtual void onEnter();
    /// Called when a transition into the scene has finished.
    virtual void onEnterTransitionDidFinish();
    /// Called when a transition out of the scene starts.
    virtual void onExitTransitionDidStart();
    /// Called when the node leaves the running scene; overrides call the base.
    virtual void onExit();
    /// Stops every action and schedule of this node and its children.
    virtual void cleanup();

    // --- Actions ---
    /// Runs `action` on this node; it starts on the next frame step.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- Schedules ---
    /// Calls `callback` every frame under `key`; scheduling the key again replaces it.
    void schedule(const ScheduleCallback& callback, const std::string& key);
    /// Calls it every `interval` seconds (0 = every frame).
    void schedule(const ScheduleCallback& callback, float interval, const std::string& key);
    /// Calls it `repeat` + 1 times (repeat = kRepeatForever: until unscheduled), first after
    /// `delay` seconds, then every `interval` seconds.
    void schedule(const ScheduleCallback& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    /// Calls it once, `delay` seconds from now.
    void scheduleOnce(const ScheduleCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    /// Pauses / resumes this node's actions, schedules and listeners.
    void pause();
    void resume();

    // --- Drawing ---
    /// Draws this node alone (not its children); `transform` maps its space to the world.
    virtual void draw(Renderer& renderer, const AffineTransform& transform);

  protected:
    /// Local transform; recomputed only after a geometry change.
    void markTransformDirty() { _transformDirty = true; }

  private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(std::size_t index, bool cleanup);

    Node* _parent = nullptr;
    RefVector<Node> _children;
    int _localZOrder = 0;
    // The order of addition among siblings; breaks ties of the local z-order.
    std::uint64_t _orderOfArrival = 0;
    float _globalZOrder = 0;
    int _tag = -1;
    std::string _name;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1;
    float _scaleY = 1;
    float _rotation = 0;
    bool _ignoreAnchorPointForPosition = false;
    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;

    bool _visible = true;
    std::uint8_t _opacity = 255;
    Color3B _color = Color3B::WHITE;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;

    bool _running = false;
};

}  // namespace engine
