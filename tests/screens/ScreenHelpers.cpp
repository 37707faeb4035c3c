/*
 * Reads back what is on screen, by comparing sprites with the pictures they could have been made
 * from.
 */
#include "ScreenHelpers.h"

#include "menus/Number.h"

long shownNumber(const engine::Node* numeral, const char* series) {
    const NumberSeries* digits = Number::getInstance()->getSeries(series);
    // A null numeral gives -1, so callers can pass a failed child lookup straight in.
    if (!numeral || !digits || numeral->getChildrenCount() == 0) return -1;
    long value = 0;
    long place = 1;
    for (const engine::Node* child : numeral->getChildren()) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        int found = -1;
        for (int d = 0; d < 10 && sprite; ++d) {
            const engine::SpriteFrame* frame = digits->at(d);
            // Both texture and rectangle must match, as digits may share one texture.
            if (frame && frame->getTexture() == sprite->getTexture() &&
                frame->getRect() == sprite->getTextureRect())
                found = d;
        }
        if (found < 0) return -1;
        // Children 5, 2, 1 give 5 + 20 + 100 = 125.
        value += found * place;
        place *= 10;
    }
    return value;
}

std::string pictureOf(const engine::Node* node) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
}
