#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {

/// A bar that shows a percentage by showing that much of its picture, from the left: the
/// picture is cropped, not squeezed. Content size is the picture's; anchor at the centre.
class LoadingBar : public Node {
  public:
    /// A bar of the picture `file` at `percent`; null when the picture cannot be loaded.
    static LoadingBar* create(const std::string& file, float percent = 0,
                              TextureResType type = TextureResType::LOCAL);
    /// Loads the picture; false when it cannot be loaded.
    bool init(const std::string& file, float percent, TextureResType type);

    /// Changes the picture; the content size follows.
    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    /// Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return _percent; }

    /// Draws the left `percent` of the picture over the same part of the content box.
    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    WidgetPicture _picture;
    float _percent = 0;
};

}  // namespace engine
