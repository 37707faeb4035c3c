/*
 * Shows one picture over a node's content box, as a single stretched quad or as nine-slice pieces.
 * The picture's size and the cap insets decide the cuts, and the content size decides where the
 * pieces land, so resizing the node restretches them at the next draw.
 */
#include "engine/ui/ImageView.h"

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/NineSlice.h"

namespace engine {

ImageView* ImageView::create(const std::string& file, TextureResType type) {
    return createAutoreleased<ImageView>(file, type);
}

bool ImageView::init(const std::string& file, TextureResType type) {
    if (!Node::init() || !_picture.load(file, type)) return false;
    setContentSize(_picture.getSize());
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

void ImageView::loadTexture(const std::string& file, TextureResType type) {
    if (_picture.load(file, type)) setContentSize(_picture.getSize());
}

void ImageView::draw(Renderer& renderer, const AffineTransform& transform) {
    Rect box(Vec2::ZERO, getContentSize());
    if (!_scale9) {
        _picture.drawStretched(renderer, transform, box, *this);
        return;
    }
    Color4B color = Renderer::vertexColor(getDisplayedColor(), getDisplayedOpacity());
    std::vector<Quad> quads;
    for (NineSlicePiece piece : NineSlice::compute(_picture.getSize(), _capInsets, box.size)) {
        // A stretched piece samples between its outer texel centres, so smooth sampling
        // does not bleed the neighbouring piece's texels into its edges.
        Rect& source = piece.source;
        // Each axis is inset on its own, and only when stretched. A source at x 10, 20 wide,
        // becomes 10.5 and 19 wide, running from the centre of texel 10 to that of texel 29. Below
        // one texel the inset would make the width negative.
        if (piece.dest.size.width != source.size.width && source.size.width >= 1) {
            source = Rect(source.origin.x + 0.5f, source.origin.y, source.size.width - 1,
                          source.size.height);
        }
        if (piece.dest.size.height != source.size.height && source.size.height >= 1) {
            source = Rect(source.origin.x, source.origin.y + 0.5f, source.size.width,
                          source.size.height - 1);
        }
        quads.push_back(_picture.makeQuad(transform, source, piece.dest, color));
    }
    _picture.draw(renderer, quads);
}

}  // namespace engine
