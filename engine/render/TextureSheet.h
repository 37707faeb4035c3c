#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Math3D.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// Pictures of one size composed into one texture, a grid of equal cells with each picture
/// centred in its cell and ringed by copies of its edge texels. Sprites of different pictures
/// drawn from one sheet can share a draw call, and smooth sampling up to a texel outside a
/// picture reads what clamping to the picture's own edge read. The composed pixels stay with
/// the texture, so the sheet survives a rebuild of the GL context like any texture.
class TextureSheet : public Ref {
  public:
    /// Edge texels copied around each picture: bilinear sampling reaches the first, the
    /// second is margin for rounding.
    static constexpr int kBorder = 2;

    /// A sheet of `pictures`. Nulls, pictures whose pixels cannot be read and pictures of
    /// another size than the first readable one are left out; null when none is left.
    static TextureSheet* create(const std::vector<Texture2D*>& pictures);
    bool init(const std::vector<Texture2D*>& pictures);

    /// The composed texture.
    Texture2D* getTexture() const { return _texture.get(); }
    /// Where `picture` lies in the sheet, in texture coordinates (0..1, top-left origin);
    /// false when the sheet does not hold it.
    bool findCell(const Texture2D* picture, Rect& cell) const;
    /// The grid in texture coordinates: the step from one cell to the next (x, y) and the
    /// size of a picture (z, w).
    const Vec4& getLayout() const { return _layout; }

  private:
    struct Cell {
        // Held, so that no other texture can come to live at the same address.
        RefPtr<Texture2D> picture;
        Rect rect;
    };

    RefPtr<Texture2D> _texture;
    std::vector<Cell> _cells;
    Vec4 _layout{0.0f};
};

}  // namespace engine
