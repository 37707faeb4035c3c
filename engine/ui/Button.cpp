/*
 * Turns one-by-one touches into button phases for a single handler and picks the picture to show.
 * A touch is claimed in onTouchBegan; later moves and the end update _highlighted, which draw
 * reads, and go out through fire.
 */
#include "engine/ui/Button.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/SceneHost.h"

namespace engine {

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
    return createAutoreleased<Button>(normal, pressed, disabled, type);
}

Button::~Button() = default;

bool Button::init(const std::string& normal, const std::string& pressed,
                  const std::string& disabled, TextureResType type) {
    // The normal picture loads before the listener is registered, so a failed init leaves nothing
    // listening.
    if (!Node::init() || !_normal.load(normal, type)) return false;
    setContentSize(_normal.getSize());
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _pressed.load(pressed, type);
    _disabled.load(disabled, type);
    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    _listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    _listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    _listener->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    SceneHost::current().getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _listener.get(), this);
    return true;
}

void Button::loadTextureNormal(const std::string& file, TextureResType type) {
    // A successful load overwrites a content size set by the caller, and with it the touch area.
    if (_normal.load(file, type)) setContentSize(_normal.getSize());
}

void Button::loadTexturePressed(const std::string& file, TextureResType type) {
    _pressed.load(file, type);
}

void Button::loadTextureDisabled(const std::string& file, TextureResType type) {
    _disabled.load(file, type);
}

void Button::setEnabled(bool enabled) {
    _enabled = enabled;
    // A touch already in progress is not dropped: its moves still reach the handler, but its end
    // is reported as CANCELED.
    if (!enabled) _highlighted = false;
}

bool Button::hitTest(const Vec2& point) const {
    const Size& size = getContentSize();
    // The point is brought into the button's own space, so the plain box test holds however the
    // node or its parents are placed.
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(point));
}

bool Button::isShownOnScreen() const {
    // One hidden ancestor is enough to hide the button, so the walk goes up to the root.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool Button::onTouchBegan(Touch* touch) {
    if (!_enabled || !isShownOnScreen() || !hitTest(touch->getLocation())) return false;
    _highlighted = true;
    fire(TouchEventType::BEGAN);
    return true;
}

void Button::onTouchMoved(Touch* touch) {
    // Sliding off clears the highlight and sliding back restores it, within the same touch.
    _highlighted = _enabled && hitTest(touch->getLocation());
    fire(TouchEventType::MOVED);
}

void Button::onTouchEnded(Touch* touch) {
    bool click = _enabled && hitTest(touch->getLocation());
    _highlighted = false;
    fire(click ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Button::onTouchCancelled() {
    _highlighted = false;
    fire(TouchEventType::CANCELED);
}

void Button::fire(TouchEventType type) {
    if (!_callback) return;
    // The handler may remove this button (a scene change) or replace itself.
    RefPtr<Button> keepAlive(this);
    // Call a copy: if the handler assigns a new callback, _callback's old function would be
    // destroyed while still running.
    TouchCallback callback = _callback;
    callback(this, type);
}

void Button::draw(Renderer& renderer, const AffineTransform& transform) {
    const WidgetPicture* picture = &_normal;
    // The two conditions exclude each other through _enabled; an empty optional picture falls back
    // to the normal one.
    if (!_enabled && !_disabled.empty()) picture = &_disabled;
    if (_enabled && _highlighted && !_pressed.empty()) picture = &_pressed;
    picture->drawStretched(renderer, transform, Rect(Vec2::ZERO, getContentSize()), *this);
}

}  // namespace engine
