#include "FieldView.h"

#include <cmath>
#include <numbers>

#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "play/PlayScene.h"
#include "shooter/Cannon.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// Steps along a ray when looking for a point to release at.
constexpr float kSearchStep = 20;

void collectButtons(const engine::Node& node, std::vector<const engine::Button*>& buttons) {
    if (auto* button = dynamic_cast<const engine::Button*>(&node)) buttons.push_back(button);
    for (const engine::Node* child : node.getChildren())
        collectButtons(*child, buttons);
}

// A button takes the touches that begin on it while it and its parents are shown.
bool takesTouches(const engine::Button& button) {
    if (!button.isEnabled()) return false;
    for (const engine::Node* node = &button; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

}  // namespace

FieldView::FieldView(const PlayScene& play, const engine::Node& root, engine::Vec2 cannonAt)
    : _play(play), _cannonAt(cannonAt) {
    collectButtons(root, _buttons);
}

engine::Vec2 FieldView::muzzleFor(engine::Vec2 target) const {
    const Cannon& cannon = *_play.cannon;
    const engine::Sprite& barrel = *cannon.getBarrel();
    // The barrel turns as the play scene turns it: from straight up towards the target,
    // clockwise positive, about its anchor.
    const engine::Vec2 d = target - _cannonAt;
    const engine::Vec2 up(0, 1);
    const float degrees = -std::atan2(up.cross(d), up.dot(d)) * kDegreesPerRadian;
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const engine::Vec2 arm =
        (Cannon::kReadyPosition - barrel.getAnchorPointInPoints()) * barrel.getScale();
    const engine::Vec2 turned(arm.x * std::cos(radians) + arm.y * std::sin(radians),
                              -arm.x * std::sin(radians) + arm.y * std::cos(radians));
    const engine::Vec2 inCannon = barrel.getPosition() + turned;
    // The cannon node stands upright: elsewhere, the muzzle is only shifted with it.
    return _play.ballLayer->convertToNodeSpace(cannon.convertToWorldSpace(inCannon)) +
           (_cannonAt - cannon.getPosition());
}

engine::Vec2 FieldView::toScreen(engine::Vec2 point) const {
    return _play.ballLayer->convertToWorldSpace(point);
}

bool FieldView::onScreen(engine::Vec2 point) const {
    const engine::Vec2 screen = toScreen(point);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return screen.x >= 0 && screen.y >= 0 && screen.x <= visible.width &&
           screen.y <= visible.height;
}

bool FieldView::releaseFires(engine::Vec2 point) const {
    if (!onScreen(point)) return false;
    const engine::Vec2 screen = toScreen(point);
    for (const engine::Button* button : _buttons)
        if (takesTouches(*button) && button->hitTest(screen)) return false;
    if (point.distance(_cannonAt) < Cannon::kTapRadius) return false;
    for (const engine::Sprite* emplacement : _play.emplacements)
        if (emplacement->getBoundingBox().containsPoint(point)) return false;
    return true;
}

std::optional<engine::Vec2> FieldView::firingPointAlong(engine::Vec2 from, engine::Vec2 direction,
                                                        float distance) const {
    // Outwards first: beyond the aimed point the ray runs on into the field; then inwards.
    for (float along = distance;; along += kSearchStep) {
        const engine::Vec2 point = from + direction * along;
        if (!onScreen(point)) break;
        if (releaseFires(point)) return point;
    }
    for (float along = distance - kSearchStep; along > 0; along -= kSearchStep) {
        const engine::Vec2 point = from + direction * along;
        if (releaseFires(point)) return point;
    }
    return std::nullopt;
}

engine::Vec2 FieldView::cannonPoint() const {
    return _cannonAt;
}

engine::Size FieldView::field() const {
    return visibleSize;
}
