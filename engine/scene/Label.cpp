/*
 * Turns a string into something a node can draw, in one of two ways: as quads placed over the
 * pages of a bitmap font, or as one texture holding the whole text. The init method decides which
 * by the fields it fills, and a set _bitmapFont steers refresh() from then on. A setter stores a
 * changed value and calls refresh(), which rebuilds the quads or the texture and takes the content
 * size from the result. draw() only reads that outcome and tints it.
 */
#include "engine/scene/Label.h"

#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/LabelSystemFont.h"

namespace engine {

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment hAlignment) {
    // The nothrow form gives null when memory runs out, which the test below catches. Deleting
    // null does nothing, so one exit serves both kinds of failure.
    auto* label = new (std::nothrow) Label();
    if (label && label->initWithBMFont(fntFile, text, hAlignment)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    auto* label = new (std::nothrow) Label();
    if (label &&
        label->initWithSystemFont(text, font, fontSize, dimensions, hAlignment, vAlignment)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

Label::~Label() = default;

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text,
                           TextHAlignment hAlignment) {
    if (!Node::init()) return false;
    _bitmapFont = BitmapFont::load(fntFile);
    if (!_bitmapFont) return false;
    // Each page gets an entry in _pages, a null one for an empty name, so that an index into
    // _pages equals the page number stored in a glyph. draw() relies on that match.
    for (const std::string& page : _bitmapFont->getPages()) {
        // The texture cache has logged a missing page, once.
        Texture2D* texture = page.empty() ? nullptr : TextureCache::getInstance().addImage(page);
        if (!page.empty() && !texture) return false;
        _pages.emplace_back(texture);
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _text = text;
    _hAlignment = hAlignment;
    refresh();
    return true;
}

bool Label::initWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                               const Size& dimensions, TextHAlignment hAlignment,
                               TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    _fontFile = LabelSystemFont::resolveFontFile(font);
    _fontSize = fontSize;
    // Renders an empty text as a trial: a value comes back if SDL_ttf runs and the font opens,
    // even when the picture has no pixels. The lambda reads _fontFile at each call, so the second
    // call tries the replaced path.
    auto opens = [&] {
        return LabelSystemFont::render("", _fontFile, _fontSize, hAlignment, vAlignment, dimensions)
            .has_value();
    };
    // A damaged game font gives way to the default one; fail here rather than draw nothing for
    // ever.
    if (!opens()) {
        if (_fontFile == LabelSystemFont::kDefaultFontFile) return false;
        _fontFile = LabelSystemFont::kDefaultFontFile;
        if (!opens()) return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _text = text;
    _dimensions = dimensions;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    // refresh() works from the members alone, so the text, box and alignments must be stored
    // before this call.
    refresh();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    refresh();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, _vAlignment);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == _hAlignment && vAlignment == _vAlignment) return;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    refresh();
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions == _dimensions) return;
    _dimensions = dimensions;
    refresh();
}

void Label::refresh() {
    if (_bitmapFont) {
        // The layout lives only for this call, so its quads are copied into the label.
        LabelLayout layout(*_bitmapFont, _text, _hAlignment, _vAlignment, _dimensions);
        _glyphs = layout.getQuads();
        setContentSize(layout.getSize());
        return;
    }
    std::optional<SystemFontBitmap> bitmap =
        LabelSystemFont::render(_text, _fontFile, _fontSize, _hAlignment, _vAlignment, _dimensions);
    // An empty text leaves no pixels to upload, so the old texture is dropped and draw() finds
    // nothing to show. The size is still kept: an empty text with dimensions 200 by 0 gives a
    // content size of 200 by 0.
    if (!bitmap || bitmap->width == 0 || bitmap->height == 0) {
        _texture = nullptr;
        setContentSize(bitmap ? Size(bitmap->width, bitmap->height) : Size::ZERO);
        return;
    }
    if (_texture) {
        _texture->updateWithRGBA(bitmap->rgba.data(), bitmap->width, bitmap->height);
    } else {
        _texture = Texture2D::createWithRGBA(bitmap->rgba.data(), bitmap->width, bitmap->height);
    }
    setContentSize(Size(bitmap->width, bitmap->height));
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    Color4B color = Renderer::vertexColor(getDisplayedColor(), getDisplayedOpacity());
    if (_texture) {
        renderer.drawQuad(Renderer::makeQuad(transform, Rect(Vec2::ZERO, getContentSize()),
                                             Rect(0, 0, 1, 1), color),
                          _texture.get(), nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED);
        return;
    }
    // Glyphs go out page by page so that each page is one batch.
    for (std::size_t page = 0; page < _pages.size(); ++page) {
        Texture2D* texture = _pages[page].get();
        // Glyphs on a page without a texture are not drawn, though the layout has still given them
        // room.
        if (!texture) continue;
        Size size = texture->getContentSize();
        for (const LabelGlyphQuad& glyph : _glyphs) {
            if (glyph.page != static_cast<int>(page)) continue;
            // Dividing by the texture's size turns the source rectangle into fractions of the
            // page: a glyph at x 64 and 32 wide on a page of width 256 gets u 0.25 and width
            // 0.125.
            Rect uv(glyph.source.origin.x / size.width, glyph.source.origin.y / size.height,
                    glyph.source.size.width / size.width, glyph.source.size.height / size.height);
            renderer.drawQuad(Renderer::makeQuad(transform, glyph.dest, uv, color), texture,
                              nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED);
        }
    }
}

}  // namespace engine
