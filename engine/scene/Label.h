#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LabelLayout.h"
#include "engine/scene/Node.h"

namespace engine {

class BitmapFont;

/// A text: drawn from a bitmap font's glyph pictures, or with a TrueType font (SDL_ttf)
/// into a texture of its own. Lines break at '\n' only. The content size is the text's box
/// (its dimensions when set, else just large enough); the anchor defaults to the centre.
/// The node's colour and opacity tint the text.
class Label : public Node {
  public:
    /// A label in the bitmap font `fntFile`; null when the font or its page cannot be read.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT);
    /// A label in the TrueType font `font` (a ".ttf" of the game; any other name is the
    /// default DejaVu Sans, as is a game font that cannot be opened) at `fontSize` pixels per
    /// em; null when no font can be opened.
    static Label* createWithSystemFont(const std::string& text, const std::string& font,
                                       float fontSize, const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    /// The initialisations behind the two `create` functions; false where they return null.
    bool initWithBMFont(const std::string& fntFile, const std::string& text,
                        TextHAlignment hAlignment);
    bool initWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment);
    /// Defined where the font's type is complete.
    ~Label() override;

    /// Changes the text; the content size follows.
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    /// Changes how the lines sit in the box (the vertical one only matters with a fixed box
    /// height).
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    /// A fixed box for the text (a zero side: just large enough that way). Text that does
    /// not fit is not wrapped.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return _dimensions; }

    /// Draws the glyphs, or the text's texture, over the content box.
    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    /// Lays the text out again after any change.
    void refresh();

    std::string _text;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Size _dimensions;

    // A bitmap-font label: its font, its page textures and the glyphs placed.
    std::shared_ptr<const BitmapFont> _bitmapFont;
    std::vector<RefPtr<Texture2D>> _pages;
    std::vector<LabelGlyphQuad> _glyphs;

    // A system-font label: the font and the text drawn into one texture.
    std::string _fontFile;
    float _fontSize = 0;
    RefPtr<Texture2D> _texture;
};

}  // namespace engine
