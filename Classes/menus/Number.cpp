/*
 * Turns integers into rows of digit sprites. A series has to be registered with loadNumber under a
 * name before convert can draw with it; convert then peels the value apart from the units upwards
 * and spaces the sprites over their summed width. The single registry is made on demand and owns
 * its series through RefPtr.
 */
#include "Number.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

Number* Number::sharedNumber = nullptr;

Number* Number::getInstance() {
    if (!sharedNumber) {
        auto* number = new (std::nothrow) Number();
        if (number && number->init()) {
            sharedNumber = number;
        } else {
            delete number;
        }
    }
    return sharedNumber;
}

bool Number::init() {
    return true;
}

bool Number::loadNumber(const char* name, const char* framePattern, int first) {
    NumberSeries* series = NumberSeries::create();
    series->loadNumber(framePattern, first);
    // The RefPtr in the map keeps the autoreleased series alive, and assigning over an existing
    // name drops the registry's reference to the former series.
    _series[name] = series;
    return true;
}

NumberSeries* Number::getSeries(const std::string& name) const {
    auto it = _series.find(name);
    return it == _series.end() ? nullptr : it->second.get();
}

namespace {

// A digit sprite; a missing frame draws as an empty sprite of no size.
engine::Sprite* digitSprite(const NumberSeries& series, int digit) {
    engine::SpriteFrame* frame = series.at(digit);
    return frame ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
}

}  // namespace

engine::Node* Number::convert(const char* name, int value, _gravity gravity) {
    engine::Node* container = engine::Node::create();
    NumberSeries* series = getSeries(name);
    if (!series) {
        ENGINE_LOG_ERROR("Number", "no digit series \"%s\"", name);
        return container;
    }
    if (value < 0) {
        // Only a hand-edited save can hold a negative amount; the sheets have no minus sign.
        ENGINE_LOG_WARN("Number", "negative value %d shown as 0", value);
        value = 0;
    }
    // The height comes from digit 0 whatever the value, so it stays the same as the number
    // changes.
    float height = digitSprite(*series, 0)->getContentSize().height;
    float width = 0;
    // The test comes last so that 0 still yields one digit.
    do {
        engine::Sprite* digit = digitSprite(*series, value % 10);
        width += digit->getContentSize().width;
        container->addChild(digit);
        value /= 10;
    } while (value != 0);
    container->setContentSize({width, height});

    if (gravity == GRAVITY_CENTER) {
        const auto& digits = container->getChildren();
        float count = static_cast<float>(digits.size());
        float step = width / count;
        for (std::size_t k = 0; k < digits.size(); ++k) {
            // Child 0 is the units digit and belongs rightmost. Three digits with a total width of
            // 54 give a step of 18 and centres at 45, 27 and 9.
            digits[k]->setPosition((count - static_cast<float>(k) - 0.5f) * step, height / 2);
        }
    }
    return container;
}
