#pragma once

#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace engine {

class Event;

/// Takes touches one at a time. Each touch that comes down is offered to `onTouchBegan`;
/// returning true claims it, and only claimers hear of its moves, its end or its
/// cancellation.
class EventListenerTouchOneByOne : public EventListener {
  public:
    /// Answers an offered touch: true claims it.
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    /// Hears a claimed touch move, end or be cancelled.
    using Callback = std::function<void(Touch*, Event*)>;

    /// An autoreleased listener with no callbacks yet.
    static EventListenerTouchOneByOne* create();
    /// Use `create`; public for `createAutoreleased`.
    EventListenerTouchOneByOne();
    /// Nothing can fail.
    bool init() { return true; }

    /// Whether a touch this listener claims is kept from the listeners behind it (default:
    /// it is offered to them too). It acts on the offer only: every claimer hears its
    /// touch to the end.
    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    /// See `setSwallowTouches`.
    bool isSwallowTouches() const { return _swallowTouches; }
    /// Whether this listener holds `touch`.
    bool hasClaimed(const Touch* touch) const;

    /// Returns true to claim the touch; without it the listener claims nothing.
    BeganCallback onTouchBegan;
    /// Called for the claimed touches only.
    Callback onTouchMoved;
    Callback onTouchEnded;
    Callback onTouchCancelled;

  private:
    friend class EventDispatcher;

    void releaseClaim(const Touch* touch);

    bool _swallowTouches = false;
    std::vector<RefPtr<Touch>> _claimedTouches;
};

}  // namespace engine
