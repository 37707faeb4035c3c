/*
 * Fetches the pending notice from DataManager and, when there is one, lays it out as a single
 * centred line on a translucent strip. The strip is sized from the text after scaling, so the text
 * is built and measured first.
 */
#include "menus/SaveNotice.h"

#include <algorithm>
#include <string>

#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

namespace {

constexpr float kFontSize = 24;
constexpr float kMargin = 16;
// Under the start button, above the switches and the banner.
constexpr float kStripCentre = 0.3f;

}  // namespace

void SaveNotice::addTo(engine::Node* screen) {
    std::string notice = DataManager::takeSavingNotice();
    if (notice.empty()) return;
    ENGINE_LOG_INFO("SaveNotice", "on the title screen: %s", notice.c_str());
    engine::Label* text = engine::Label::createWithSystemFont(
        notice, "", kFontSize, engine::Size::ZERO, engine::TextHAlignment::CENTER);
    if (!text) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // A long folder name shrinks the text rather than leaving the screen.
    const engine::Size textSize = text->getContentSize();
    // On a 720-wide screen 688 remain between the margins, so a 1376-wide text is halved while a
    // 500-wide one keeps scale 1. The width test avoids dividing by zero.
    const float scale =
        textSize.width > 0 ? std::min(1.0f, (visible.width - 2 * kMargin) / textSize.width) : 1;
    text->setScale(scale);
    const float height = textSize.height * scale + 2 * kMargin;
    engine::LayerColor* strip = engine::LayerColor::create({0, 0, 0, 170}, visible.width, height);
    // Half the height is taken off so that the strip's middle, not its lower edge, lies at the
    // chosen fraction.
    strip->setPosition(0, visible.height * kStripCentre - height / 2);
    strip->setName(kName);
    text->setPosition(visible.width / 2, height / 2);
    strip->addChild(text);
    screen->addChild(strip);
}
