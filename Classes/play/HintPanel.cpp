/*
 * Builds the panel of one hint and turns a tap on it into a call of onTappedAway. The plaque,
 * picture and text are laid out once in init, from the words the catalogue gives at that moment.
 * The panel does not remove itself: whoever sets the callback decides what a tap does.
 */
#include "play/HintPanel.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

namespace {

constexpr const char* kFont = "ui_font.fnt";
constexpr float kTextScale = 0.62f;
constexpr float kLineHeight = 36;
constexpr float kPictureSide = 64;
constexpr float kInset = 30;

// Empty text gives no lines, and a newline at the very end adds no empty one.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

}  // namespace

HintPanel* HintPanel::create(HintId id, float width) {
    return engine::createAutoreleased<HintPanel>(id, width);
}

bool HintPanel::init(HintId hint, float width) {
    if (!Node::init()) return false;
    id = hint;
    setContentSize({width, kHeight});
    setAnchorPoint({0.5f, 0.5f});
    engine::ImageView* plaque = engine::ImageView::create("hint/panel.png");
    if (!plaque) return false;
    plaque->setScale9Enabled(true);
    plaque->setCapInsets({40, 40, 80, 40});
    plaque->setContentSize({width, kHeight});
    plaque->setPosition(width / 2, kHeight / 2);
    addChild(plaque);

    const HintWords words = HintCatalogue::words(id);
    if (engine::Sprite* picture = engine::Sprite::create(words.picture)) {
        const engine::Size& size = picture->getContentSize();
        // Fits the longer side to 64 and keeps the proportions: a 128 by 96 picture is scaled by
        // 0.5. The 1.0f keeps an empty size from dividing by zero.
        picture->setScale(kPictureSide / std::max({size.width, size.height, 1.0f}));
        picture->setPosition(kInset + kPictureSide / 2, kHeight / 2 + 3);
        addChild(picture);
    }
    const std::vector<std::string> text = lines(words.text);
    const float textX = kInset + kPictureSide + 18;
    // Centres the block of lines on the picture's height. Two lines start at 56 + 3 + 18 = 77 and
    // the second stands at 41; a single line stands at 59.
    float y = kHeight / 2 + 3 + (static_cast<float>(text.size()) - 1) * kLineHeight / 2;
    for (const std::string& line : text) {
        engine::Label* label = engine::Label::createWithBMFont(kFont, line);
        // A label that fails leaves no gap, as y moves down only after one is added.
        if (!label) continue;
        label->setScale(kTextScale);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(textX, y);
        addChild(label);
        y -= kLineHeight;
    }
    listen();
    return true;
}

// Tests in the panel's own space, so its anchor and position need no handling here. The edges
// count as inside.
bool HintPanel::covers(const engine::Vec2& at) const {
    const engine::Vec2 local = convertToNodeSpace(at);
    return local.x >= 0 && local.y >= 0 && local.x <= getContentSize().width &&
           local.y <= getContentSize().height;
}

void HintPanel::listen() {
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // A panel hidden by the pause refuses the touch, so it goes on to what lies beneath.
        return isVisible() && covers(touch->getLocation());
    };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        // A finger that slides off before lifting leaves the hint where it is.
        if (covers(touch->getLocation()) && onTappedAway) onTappedAway();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}
