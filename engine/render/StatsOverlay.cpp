#include "engine/render/StatsOverlay.h"

#include "engine/render/Renderer.h"

namespace engine {

void StatsOverlay::operator()(Renderer& renderer) {
    std::string text = "draw calls " + std::to_string(renderer.getDrawCalls()) + "  quads " +
                       std::to_string(renderer.getQuadCount());
    if (!_label) {
        _label = Label::createWithSystemFont(text, "", 22);
        if (!_label) return;
        _label->setAnchorPoint({0, 0});
        _label->setPosition(8, 8);
        _shown = text;
    } else if (text != _shown) {
        // A new text renders a new texture: only when the numbers change.
        _label->setString(text);
        _shown = text;
    }
    renderer.drawScene(*_label);
}

}  // namespace engine
