#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

/// A button drawn from a picture (plus optional pressed and disabled pictures; without them
/// the normal one shows). A touch that begins on a visible, enabled button is its own: the
/// listeners behind never hear of it. The handler hears every phase of such a touch; a
/// touch that ends on the button is ENDED (a click), one that ends off it or is cancelled
/// is CANCELED. Its content size is the normal picture's; anchor at the centre.
class Button : public Node {
  public:
    /// The phases the handler hears.
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    /// Receives the button and the phase.
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    /// A button of the given pictures (an empty name: none); null when the normal picture
    /// cannot be loaded.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    /// Loads the pictures and starts listening for touches; false without a normal picture.
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              TextureResType type);
    /// Defined where the listener's type is complete.
    ~Button() override;

    /// Changes a picture; the normal one also sets the content size. A picture that cannot
    /// be loaded leaves the old one (logged).
    void loadTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
    /// The pictures shown while a touch on the button is on it, and while it is disabled.
    void loadTexturePressed(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);

    /// Replaces the handler (an empty one: none).
    void addTouchEventListener(const TouchCallback& callback) { _callback = callback; }
    /// A disabled button takes no touches (they reach the listeners behind it).
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    /// Whether a touch that began on it is on it now.
    bool isHighlighted() const { return _highlighted; }
    /// Whether the world point `point` is on the button.
    bool hitTest(const Vec2& point) const;

    /// Draws the disabled, pressed or normal picture over the content box.
    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();
    void fire(TouchEventType type);
    bool isShownOnScreen() const;

    WidgetPicture _normal, _pressed, _disabled;
    RefPtr<EventListenerTouchOneByOne> _listener;
    TouchCallback _callback;
    bool _enabled = true;
    bool _highlighted = false;
};

}  // namespace engine
