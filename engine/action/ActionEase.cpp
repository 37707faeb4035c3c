/*
 * Wraps one interval action and feeds it reshaped progress, so both start and stop together.
 */
#include "engine/action/ActionEase.h"

namespace engine {

bool ActionEase::init(ActionInterval* inner) {
    if (!inner || !initWithDuration(inner->getDuration())) return false;
    _inner.emplace(inner);
    return true;
}

ActionInterval* ActionEase::getInnerAction() const {
    return _inner ? static_cast<ActionInterval*>(_inner->get()) : nullptr;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->start(target);
}

void ActionEase::update(float t) {
    // The curve is skipped at the end, so rounding in it cannot keep the inner action from exactly
    // 1.
    if (_inner->isRunning()) _inner->update(t >= 1 ? 1.0f : ease(t));
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

}  // namespace engine
