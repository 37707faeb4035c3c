/*
 * Keeps the registered listeners and passes events to them, both events sent directly and raw
 * input from the views. View input runs through `handle` and `deliver`, where touches pass the
 * tracker, and then joins the same per-type dispatch that direct events use. A dispatch takes a
 * sorted snapshot from `collect` and checks each candidate again with `isCurrent` just before
 * calling it, since callbacks may add, remove or pause listeners. Touches are offered once; only
 * listeners that claimed one hear its later phases, and its end releases the claims.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/input/EventCustom.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerMouse.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace engine {
namespace {

constexpr const char* kTag = "EventDispatcher";

EventListener::Type listenerTypeFor(Event::Type type) {
    switch (type) {
        case Event::Type::TOUCH:
            return EventListener::Type::TOUCH_ONE_BY_ONE;
        case Event::Type::KEYBOARD:
            return EventListener::Type::KEYBOARD;
        case Event::Type::MOUSE:
            return EventListener::Type::MOUSE;
        case Event::Type::CUSTOM:
            break;
    }
    return EventListener::Type::CUSTOM;
}

// The result owns nothing, so the caller must keep `touches` alive for as long as the raw pointers
// are in use.
std::vector<Touch*> rawTouches(const std::vector<RefPtr<Touch>>& touches) {
    std::vector<Touch*> raw;
    raw.reserve(touches.size());
    for (const RefPtr<Touch>& touch : touches)
        raw.push_back(touch.get());
    return raw;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // Listeners that outlive the dispatcher must not believe they are still registered.
    std::vector<RefPtr<EventListener>> listeners = std::move(_listeners);
    // The list must be empty before `listeners` lets go at the end of the body: a node destroyed
    // by that release may call back and must find nothing to remove.
    _listeners.clear();
    for (const RefPtr<EventListener>& listener : listeners)
        unregister(*listener);
}

// --- Listeners ---

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // `addListener` reads a null node as a request for a fixed priority, so without this check the
    // listener would be registered at priority 0 and hear events whatever scene runs.
    if (!node) {
        ENGINE_LOG_WARN(kTag, "a scene-graph listener needs a node");
        return;
    }
    addListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    addListener(listener, nullptr, fixedPriority);
}

void EventDispatcher::addListener(EventListener* listener, Node* node, int fixedPriority) {
    if (!listener) return;
    // A listener has room for one node, one priority and one serial, so a second registration
    // would overwrite the first while the list held it twice.
    if (listener->isRegistered()) {
        ENGINE_LOG_WARN(kTag, "the listener is registered already");
        return;
    }
    listener->_node = node;
    listener->_fixedPriority = node ? 0 : fixedPriority;
    // Incremented before use, so serials start at 1 and 0 stays free to mean unregistered.
    listener->_registration = ++_lastRegistration;
    _listeners.emplace_back(listener);
}

template <class Predicate>
void EventDispatcher::removeListenersIf(Predicate predicate) {
    // The removed ones are released only once the list is whole again: the last release may
    // destroy a node, whose destructor comes back here.
    std::vector<RefPtr<EventListener>> removed;
    // `kept` marks the next slot to fill. With A, B, C and B removed, C moves into B's slot and
    // the erase cuts off the one slot left at the end.
    auto kept = _listeners.begin();
    for (RefPtr<EventListener>& listener : _listeners) {
        if (predicate(*listener)) {
            // Zeroing the serial here is what makes a delivery in progress skip the listener,
            // although its snapshot still holds it.
            unregister(*listener);
            removed.push_back(std::move(listener));
        } else {
            *kept++ = std::move(listener);
        }
    }
    _listeners.erase(kept, _listeners.end());
}

// Resets the listener to its unregistered state, so it can be added again later, on another node
// or with a priority. Claims go too; otherwise a touch listener added again would still follow
// touches from its earlier registration.
void EventDispatcher::unregister(EventListener& listener) {
    listener._registration = 0;
    listener._node = nullptr;
    listener._fixedPriority = 0;
    if (listener.getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne&>(listener)._claimedTouches.clear();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered()) return;
    // The pointer is only compared, so the predicate stays valid whatever happens to the
    // listener's references.
    removeListenersIf([listener](const EventListener& l) { return &l == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Node* target) {
    if (!target) return;
    removeListenersIf([target](const EventListener& l) { return l._node == target; });
    // Forgets a dead node. A live one that is not running is resumed when it enters; a
    // running one keeps the pause it was given.
    if (!target->isRunning()) _pausedTargets.erase(target);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    // The type is tested first because the cast is valid for custom listeners only. `eventName`
    // may be the name stored in a listener being removed: `removed` keeps that listener alive
    // until the scan is over.
    removeListenersIf([&eventName](const EventListener& l) {
        return l.getType() == EventListener::Type::CUSTOM &&
               static_cast<const EventListenerCustom&>(l).getEventName() == eventName;
    });
}

void EventDispatcher::removeAllEventListeners() {
    removeListenersIf([](const EventListener&) { return true; });
}

void EventDispatcher::pauseEventListenersForTarget(Node* target) {
    // A set, not a count: pausing a node twice is undone by one resume.
    if (target) _pausedTargets.insert(target);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target) {
    // Null needs no check, since pausing never inserts it and erasing a missing key does nothing.
    _pausedTargets.erase(target);
}

// Decides both who enters a snapshot and who may still be called from it. Pausing and running
// matter only for listeners on a node; a fixed-priority one hears events as long as it is
// registered.
bool EventDispatcher::canHear(const EventListener& listener) const {
    if (!listener.isRegistered()) return false;
    const Node* node = listener._node;
    return !node || (node->isRunning() && !_pausedTargets.contains(node));
}

// Comparing serials catches a listener that was removed and added again during the delivery. If
// the snapshot holds serial 4 and the listener now has 9, it counts as new and waits for the next
// event.
bool EventDispatcher::isCurrent(const Candidate& candidate) const {
    return candidate.listener->_registration == candidate.registration &&
           canHear(*candidate.listener);
}

long EventDispatcher::rankByWalk(std::unordered_map<const Node*, long>& ranks) {
    // Nodes the walk does not reach rank behind every node it does.
    long unreached = 0;
    if (Scene* scene = _runningScene) {
        // Hidden nodes are walked as well, because `canHear` does not look at visibility and their
        // listeners need a rank too.
        walkScene(*scene, /*visibleOnly=*/false, _walk);
        unreached = static_cast<long>(_walk.size());
        // With five entries in the walk, the last gets rank 0, the first gets rank 4, and the
        // value returned for unreached nodes is 5.
        for (std::size_t i = 0; i < _walk.size(); ++i) {
            auto it = ranks.find(_walk[i].node);
            // Drawn last is asked first.
            if (it != ranks.end()) it->second = unreached - 1 - static_cast<long>(i);
        }
        // Emptied but not freed, so the next delivery can reuse the memory. Sharing one buffer
        // works with nested deliveries because ranking is over before any listener is called.
        _walk.clear();
    }
    return unreached;
}

// Takes the snapshot a delivery works on. Priorities -5, 0 and 3 plus one node listener come out
// as -5, the node, 0, 3: the group decides first, and the key only within a group.
std::vector<EventDispatcher::Candidate> EventDispatcher::collect(Event::Type type,
                                                                 const std::string* customName) {
    // Groups: fixed priorities below 0, the nodes' listeners, fixed priorities from 0 on.
    struct Ranked {
        Candidate candidate;
        int group;
        long key;
    };
    EventListener::Type wanted = listenerTypeFor(type);
    std::vector<Ranked> ranked;
    std::unordered_map<const Node*, long> nodeRanks;
    for (const RefPtr<EventListener>& listener : _listeners) {
        if (listener->getType() != wanted || !canHear(*listener)) continue;
        // Only the custom dispatch passes a name, so the cast is reached for custom listeners
        // alone.
        if (customName &&
            static_cast<const EventListenerCustom&>(*listener).getEventName() != *customName)
            continue;
        Candidate candidate{listener, listener->_registration};
        if (listener->_node) {
            // -1 means not seen by the walk. Several listeners on one node share a single entry,
            // so they end up with equal keys.
            nodeRanks.emplace(listener->_node, -1);
            ranked.push_back({std::move(candidate), 1, 0});
        } else {
            int priority = listener->_fixedPriority;
            ranked.push_back({std::move(candidate), priority < 0 ? 0 : 2, priority});
        }
    }
    // The scene is walked only if a node listener takes part; events heard by fixed priorities
    // alone skip that cost.
    if (!nodeRanks.empty()) {
        const long unreached = rankByWalk(nodeRanks);
        for (Ranked& r : ranked) {
            if (r.group != 1) continue;
            long rank = nodeRanks[r.candidate.listener->_node];
            // Without a running scene `unreached` is 0 and no rank is set, so all node listeners
            // tie and keep the order of addition.
            r.key = rank < 0 ? unreached : rank;
        }
    }
    // Stable: equal keys stay in the order of addition.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.group != b.group ? a.group < b.group : a.key < b.key;
    });
    std::vector<Candidate> candidates;
    candidates.reserve(ranked.size());
    for (Ranked& r : ranked)
        candidates.push_back(std::move(r.candidate));
    return candidates;
}

template <class Call>
void EventDispatcher::callListener(const Candidate& candidate, Event& event, Call&& call) {
    // Removing the listener inside the call clears its `_node` and may drop the node's last
    // reference, so this local one must be taken before the call. It is null for a fixed-priority
    // listener.
    RefPtr<Node> node(candidate.listener->_node);
    event._currentTarget = node.get();
    call();
    // The target is meaningful only during a call; clearing it keeps the event from pointing at a
    // node that may be gone afterwards.
    event._currentTarget = nullptr;
}

// --- Delivery ---

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) return;
    // The casts rely on the type tag alone, so an event must be of the class its type stands for.
    switch (event->getType()) {
        case Event::Type::TOUCH:
            dispatchTouches(static_cast<EventTouch&>(*event));
            break;
        case Event::Type::KEYBOARD:
            dispatchKeyboard(static_cast<EventKeyboard&>(*event));
            break;
        case Event::Type::MOUSE:
            dispatchMouse(static_cast<EventMouse&>(*event));
            break;
        case Event::Type::CUSTOM:
            dispatchCustom(static_cast<EventCustom&>(*event));
            break;
    }
}

void EventDispatcher::dispatchTouchEvent(EventTouch::EventCode code,
                                         const std::vector<Touch*>& touches) {
    // The event lives on the stack: a callback must not keep its pointer past the call.
    EventTouch event(code, touches);
    dispatchTouches(event);
}

void EventDispatcher::dispatchKeyEvent(EventKeyboard::KeyCode code, bool pressed) {
    EventKeyboard event(code, pressed);
    dispatchKeyboard(event);
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName, userData);
    dispatchCustom(event);
}

void EventDispatcher::dispatchTouches(EventTouch& event) {
    // One snapshot serves all touches of the batch, so a listener added while the first finger is
    // handled does not hear the second finger in this event.
    std::vector<Candidate> candidates = collect(Event::Type::TOUCH, nullptr);
    bool began = event.getEventCode() == EventTouch::EventCode::BEGAN;
    for (Touch* touch : event.getTouches()) {
        // Stopping the event also drops the touches of the batch not yet handled.
        if (event.isStopped()) break;
        if (began) {
            offerTouch(touch, candidates, event);
        } else {
            followTouch(touch, candidates, event);
        }
    }
    // Runs after a stop as well; otherwise listeners would go on holding touches that are over.
    if (event.getEventCode() == EventTouch::EventCode::ENDED ||
        event.getEventCode() == EventTouch::EventCode::CANCELLED)
        releaseClaims(event.getTouches());
}

// Walks the candidates in order until one swallows the touch or stops the event. If the first
// claims without swallowing, the second is asked too and both follow the touch; if the first
// swallows, the second is not asked and, having no claim, hears no later phase.
void EventDispatcher::offerTouch(Touch* touch, const std::vector<Candidate>& candidates,
                                 EventTouch& event) {
    for (const Candidate& candidate : candidates) {
        if (!isCurrent(candidate)) continue;
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*candidate.listener);
        // A listener without `onTouchBegan` cannot claim, so its other touch callbacks stay
        // silent.
        if (!listener.onTouchBegan || listener.hasClaimed(touch)) continue;
        bool claimed = false;
        callListener(candidate, event, [&] { claimed = listener.onTouchBegan(touch, &event); });
        // A listener that removed itself while saying yes holds nothing, but its answer
        // still stops the touch when it swallows.
        if (claimed && listener._registration == candidate.registration)
            listener._claimedTouches.emplace_back(touch);
        if ((claimed && listener._swallowTouches) || event.isStopped()) return;
    }
}

void EventDispatcher::followTouch(Touch* touch, const std::vector<Candidate>& candidates,
                                  EventTouch& event) {
    for (const Candidate& candidate : candidates) {
        if (!isCurrent(candidate)) continue;
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*candidate.listener);
        // The claim alone decides here; where the touch is now plays no part.
        if (!listener.hasClaimed(touch)) continue;
        const EventListenerTouchOneByOne::Callback* callback = nullptr;
        switch (event.getEventCode()) {
            case EventTouch::EventCode::MOVED:
                callback = &listener.onTouchMoved;
                break;
            case EventTouch::EventCode::ENDED:
                callback = &listener.onTouchEnded;
                break;
            case EventTouch::EventCode::CANCELLED:
                callback = &listener.onTouchCancelled;
                break;
            // `dispatchTouches` sends this phase to `offerTouch`; the case completes the switch
            // and keeps `callback` from being used while null.
            case EventTouch::EventCode::BEGAN:
                return;
        }
        if (*callback) callListener(candidate, event, [&] { (*callback)(touch, &event); });
        // Every claimer hears its touch to the end: swallowing acts on the offer only.
        if (event.isStopped()) return;
    }
}

// Goes through the registered listeners rather than a snapshot, so paused ones, which `collect`
// leaves out, give up their claims too. No callback is called.
void EventDispatcher::releaseClaims(const std::vector<Touch*>& touches) {
    for (const RefPtr<EventListener>& listener : _listeners) {
        if (listener->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
        auto& touchListener = static_cast<EventListenerTouchOneByOne&>(*listener);
        for (const Touch* touch : touches)
            touchListener.releaseClaim(touch);
    }
}

// Keys have no claims: every candidate still current hears the key, in order, until one stops the
// event. A press and its release are separate deliveries and may reach different listeners.
void EventDispatcher::dispatchKeyboard(EventKeyboard& event) {
    std::vector<Candidate> candidates = collect(Event::Type::KEYBOARD, nullptr);
    for (const Candidate& candidate : candidates) {
        if (event.isStopped()) break;
        if (!isCurrent(candidate)) continue;
        auto& listener = static_cast<EventListenerKeyboard&>(*candidate.listener);
        const auto& callback = event.isPressed() ? listener.onKeyPressed : listener.onKeyReleased;
        if (callback) callListener(candidate, event, [&] { callback(event.getKeyCode(), &event); });
    }
}

void EventDispatcher::dispatchMouse(EventMouse& event) {
    std::vector<Candidate> candidates = collect(Event::Type::MOUSE, nullptr);
    for (const Candidate& candidate : candidates) {
        if (event.isStopped()) break;
        if (!isCurrent(candidate)) continue;
        auto& listener = static_cast<EventListenerMouse&>(*candidate.listener);
        if (listener.onMouseMove)
            callListener(candidate, event, [&] { listener.onMouseMove(&event); });
    }
}

void EventDispatcher::dispatchCustom(EventCustom& event) {
    // `collect` filters by name, so the loop need not compare it again.
    std::vector<Candidate> candidates = collect(Event::Type::CUSTOM, &event.getEventName());
    for (const Candidate& candidate : candidates) {
        if (event.isStopped()) break;
        if (!isCurrent(candidate)) continue;
        auto& listener = static_cast<EventListenerCustom&>(*candidate.listener);
        if (listener._onCustomEvent)
            callListener(candidate, event, [&] { listener._onCustomEvent(&event); });
    }
}

// --- Input from the views ---

bool EventDispatcher::inTransition() const {
    // The cast gives null for a null scene, so having no scene counts as not being in a
    // transition.
    return dynamic_cast<const TransitionScene*>(_runningScene) != nullptr;
}

void EventDispatcher::handle(const ViewInput& input) {
    // Read once, so an observer set during the delivery gets no `didHandle` for input it was not
    // asked about.
    ViewInputObserver* observer = _viewInputObserver;
    if (observer && !observer->willHandle(input)) return;
    deliver(input);
    if (observer) observer->didHandle(input);
}

void EventDispatcher::deliver(const ViewInput& input) {
    switch (input.kind) {
        case ViewInput::Kind::TOUCHES_BEGIN:
            touchesBegin(input.ids, input.points);
            break;
        case ViewInput::Kind::TOUCHES_MOVE:
            touchesMove(input.ids, input.points);
            break;
        case ViewInput::Kind::TOUCHES_END:
            // The tracker is told of the end even during a transition; `finishTouches` then
            // decides whether listeners hear of it.
            finishTouches(EventTouch::EventCode::ENDED,
                          _touchTracker.finish(input.ids, input.points));
            break;
        case ViewInput::Kind::TOUCHES_CANCEL:
            finishTouches(EventTouch::EventCode::CANCELLED,
                          _touchTracker.finish(input.ids, input.points));
            break;
        case ViewInput::Kind::KEY:
            // A key that arrives during a transition is dropped, not kept for later.
            if (!inTransition()) dispatchKeyEvent(input.key, input.pressed);
            break;
        case ViewInput::Kind::POINTER_MOVE:
            if (!inTransition() && !input.points.empty()) {
                EventMouse event(input.points.front());
                dispatchMouse(event);
            }
            break;
        case ViewInput::Kind::LEFT_STICK:
            if (!input.points.empty()) {
                // Listeners get a pointer to this local, so they must copy the value if they need
                // it after the call.
                Vec2 stick = input.points.front();
                dispatchCustomEvent(kEventLeftStick, &stick);
            }
            break;
    }
}

void EventDispatcher::handleTouchesBegin(const std::vector<int>& ids,
                                         const std::vector<Vec2>& points) {
    handle({.kind = ViewInput::Kind::TOUCHES_BEGIN, .ids = ids, .points = points});
}

void EventDispatcher::handleTouchesMove(const std::vector<int>& ids,
                                        const std::vector<Vec2>& points) {
    handle({.kind = ViewInput::Kind::TOUCHES_MOVE, .ids = ids, .points = points});
}

void EventDispatcher::handleTouchesEnd(const std::vector<int>& ids,
                                       const std::vector<Vec2>& points) {
    handle({.kind = ViewInput::Kind::TOUCHES_END, .ids = ids, .points = points});
}

void EventDispatcher::handleTouchesCancel(const std::vector<int>& ids,
                                          const std::vector<Vec2>& points) {
    handle({.kind = ViewInput::Kind::TOUCHES_CANCEL, .ids = ids, .points = points});
}

void EventDispatcher::handleKey(EventKeyboard::KeyCode code, bool pressed) {
    handle(
        {.kind = ViewInput::Kind::KEY, .ids = {}, .points = {}, .key = code, .pressed = pressed});
}

void EventDispatcher::handleMouseMove(const Vec2& location) {
    handle({.kind = ViewInput::Kind::POINTER_MOVE, .ids = {}, .points = {location}});
}

void EventDispatcher::handleLeftStick(const Vec2& stick) {
    handle({.kind = ViewInput::Kind::LEFT_STICK, .ids = {}, .points = {stick}});
}

void EventDispatcher::touchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& points) {
    bool blocked = inTransition();
    // `report` holds references to the touches, which keeps the raw pointers below valid while
    // they are dispatched.
    TouchTracker::Began report = _touchTracker.begin(ids, points, !blocked);
    // Lost touches go first, so listeners finish with a finger's old touch before its new one is
    // offered. During a transition the claims are dropped without a callback.
    if (!report.lost.empty()) {
        if (blocked) {
            releaseClaims(rawTouches(report.lost));
        } else {
            dispatchTouchEvent(EventTouch::EventCode::CANCELLED, rawTouches(report.lost));
        }
    }
    if (!report.began.empty())
        dispatchTouchEvent(EventTouch::EventCode::BEGAN, rawTouches(report.began));
}

void EventDispatcher::touchesMove(const std::vector<int>& ids, const std::vector<Vec2>& points) {
    // The tracker follows moves during a transition too; only their delivery is held back.
    TouchTracker::Touches moved = _touchTracker.move(ids, points);
    if (!moved.empty() && !inTransition())
        dispatchTouchEvent(EventTouch::EventCode::MOVED, rawTouches(moved));
}

void EventDispatcher::finishTouches(EventTouch::EventCode code,
                                    const TouchTracker::Touches& touches) {
    if (touches.empty()) return;
    // No listener hears the end during a transition, but the claims must still go, since
    // `dispatchTouches`, which normally releases them, is not run.
    if (inTransition()) {
        releaseClaims(rawTouches(touches));
    } else {
        dispatchTouchEvent(code, rawTouches(touches));
    }
}

}  // namespace engine
