#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {

/// A picture that fills its content box: stretched as a whole, or, with nine-slice on, cut
/// by its cap insets so that the corners keep their size, the edges stretch along
/// themselves and the centre both ways. Loading a picture sets the content size to the
/// picture's; anchor at the centre.
class ImageView : public Node {
  public:
    /// An image view of `file`; null when the picture cannot be loaded.
    static ImageView* create(const std::string& file, TextureResType type = TextureResType::LOCAL);
    /// Loads the picture; false when it cannot be loaded.
    bool init(const std::string& file, TextureResType type);

    /// Changes the picture; the content size becomes the new picture's.
    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void setScale9Enabled(bool enabled) { _scale9 = enabled; }
    bool isScale9Enabled() const { return _scale9; }
    /// The stretchable centre of the picture, in its pixels (origin top-left).
    void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
    const Rect& getCapInsets() const { return _capInsets; }

    /// Draws the picture over the content box, whole or in nine pieces.
    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    WidgetPicture _picture;
    Rect _capInsets;
    bool _scale9 = false;
};

}  // namespace engine
