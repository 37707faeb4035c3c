#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventMouse.h"
#include "engine/input/EventTouch.h"
#include "engine/input/TouchTracker.h"
#include "engine/input/ViewInput.h"
#include "engine/math/Vec2.h"
#include "engine/scene/SceneWalk.h"

namespace engine {

class EventCustom;
class Node;
class Scene;

/// Delivers touches, keys, pointer moves and custom events to listeners.
///
/// Order: fixed-priority listeners below 0 first (lowest value first), then the listeners on
/// nodes, the node drawn in front first (several on one node: in order of addition), then
/// fixed priorities of 0 and above (lowest first). Equal fixed priorities keep the order of
/// addition. A listener on a node hears nothing while the node is not running or is paused;
/// running nodes that the running scene's walk does not reach (the scenes inside a
/// transition) come after the nodes it reaches.
///
/// Changes during a delivery: each delivery works on the listeners that could hear the
/// event when it started. A listener added during a delivery (or one whose node enters then)
/// first hears the next event; a listener removed, or whose node is paused or leaves, is not
/// called again, not even by the delivery in progress. A listener is kept alive, and so is
/// its node, while it is being called, so either may be removed from inside the call.
class EventDispatcher {
  public:
    /// An empty dispatcher (the director owns the one in use).
    EventDispatcher();
    /// Unregisters what is left, so listeners kept elsewhere know they are free.
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // --- Listeners ---
    /// Registers `listener` on `node`: it is asked in the node's drawing order, front first.
    /// A listener that is already registered, or a null node, is refused.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Registers `listener` with a fixed priority (lower first; below 0 before the nodes'
    /// listeners, 0 and above after them). A listener already registered is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    /// Unregisters `listener`; a touch listener also gives up the touches it holds.
    void removeEventListener(EventListener* listener);
    /// Unregisters every listener attached to `target` (the node is going away).
    void removeEventListenersForTarget(Node* target);
    /// Unregisters every custom listener for `eventName`.
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    /// Listeners attached to `target` get nothing until resumed (the node left the scene).
    void pauseEventListenersForTarget(Node* target);
    void resumeEventListenersForTarget(Node* target);

    /// The scene being run (by the director, which tells each change): node listeners are
    /// ranked by its walk, and while it is a transition the views' input is held back.
    void setRunningScene(Scene* scene) { _runningScene = scene; }

    // --- Delivery ---
    /// Delivers `event` to the listeners of its type.
    void dispatchEvent(Event* event);
    /// Delivers one phase of `touches`: each touch is offered to the listeners in turn.
    void dispatchTouchEvent(EventTouch::EventCode code, const std::vector<Touch*>& touches);
    void dispatchKeyEvent(EventKeyboard::KeyCode code, bool pressed);
    /// Delivers the custom event `eventName`; `userData` stays owned by the caller.
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // --- Input from the views (design coordinates) ---
    /// The custom event of a controller's left stick; its user data is a `const Vec2*`, each
    /// axis from -1 to 1, x to the right and y up.
    static constexpr const char* kEventLeftStick = "event_left_stick";
    /// Every view input below is first offered to `observer` (null: none), which may hold it
    /// back; the dispatcher does not own it.
    void setViewInputObserver(ViewInputObserver* observer) { _viewInputObserver = observer; }
    /// Offers `input` to the observer, then handles it as its kind's call below does.
    void handle(const ViewInput& input);
    /// Handles `input` without asking the observer: a replay's recorded input.
    void deliver(const ViewInput& input);
    // While a transition scene runs nothing is delivered: touches that come down then are
    // ignored to their end, and touches that end then just lose their claims.
    /// Fingers `ids` came down at `points` (pairs by index). An id that is already down is
    /// cancelled first: its release was lost.
    void handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& points);
    /// Fingers that are down moved; unknown ids are ignored.
    void handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& points);
    /// A key went down (`pressed`) or up.
    void handleKey(EventKeyboard::KeyCode code, bool pressed);
    /// The pointer moved to `location` with no button held.
    void handleMouseMove(const Vec2& location);
    /// A controller's left stick is at `stick`: delivered as `kEventLeftStick`.
    void handleLeftStick(const Vec2& stick);

  private:
    // A listener as a delivery found it, with the registration it had then.
    struct Candidate {
        RefPtr<EventListener> listener;
        std::uint64_t registration;
    };

    void addListener(EventListener* listener, Node* node, int fixedPriority);
    template <class Predicate>
    void removeListenersIf(Predicate predicate);
    static void unregister(EventListener& listener);
    bool canHear(const EventListener& listener) const;
    bool isCurrent(const Candidate& candidate) const;
    std::vector<Candidate> collect(Event::Type type, const std::string* customName);
    /// Ranks the nodes in `ranks` by the running scene's walk (0 is asked first) and returns
    /// the rank of nodes it does not reach.
    long rankByWalk(std::unordered_map<const Node*, long>& ranks);
    template <class Call>
    void callListener(const Candidate& candidate, Event& event, Call&& call);

    void dispatchTouches(EventTouch& event);
    void offerTouch(Touch* touch, const std::vector<Candidate>& candidates, EventTouch& event);
    void followTouch(Touch* touch, const std::vector<Candidate>& candidates, EventTouch& event);
    void releaseClaims(const std::vector<Touch*>& touches);
    void dispatchKeyboard(EventKeyboard& event);
    void dispatchMouse(EventMouse& event);
    void dispatchCustom(EventCustom& event);
    void finishTouches(EventTouch::EventCode code, const TouchTracker::Touches& touches);
    bool inTransition() const;
    void touchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void touchesMove(const std::vector<int>& ids, const std::vector<Vec2>& points);

    // In order of addition.
    std::vector<RefPtr<EventListener>> _listeners;
    std::uint64_t _lastRegistration = 0;
    std::unordered_set<const Node*> _pausedTargets;
    TouchTracker _touchTracker;
    // Reused by each delivery to rank the nodes.
    std::vector<WalkEntry> _walk;
    // Not held: the director holds it and tells its replacement before letting it go.
    Scene* _runningScene = nullptr;
    ViewInputObserver* _viewInputObserver = nullptr;
};

}  // namespace engine
