/*
 * Lays out the table of desktop controls as rows of text and shows them on a panel sized to fit.
 * The rows are computed before the panel exists, because their total height becomes the panel's
 * height. Whether the help is open is not stored anywhere: it is read from the running scene, by
 * looking for a child with the overlay's name, so opening, closing and asking all depend on that
 * name.
 */
#include "menus/HelpOverlay.h"

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "play/PlayScene.h"
#include "shell/DesktopControls.h"

namespace {

constexpr float kMargin = 20;
constexpr float kInset = 34;
constexpr float kKeysX = 250;
constexpr float kTitleHeight = 90;
constexpr float kHeadingHeight = 46;
constexpr float kLineHeight = 34;
constexpr float kRowGap = 6;
constexpr float kTitleScale = 1.0f;
constexpr float kHeadingScale = 0.62f;
constexpr float kTextScale = 0.52f;
constexpr const char* kFont = "ui_font.fnt";
const engine::Color3B kHeadingColour{255, 214, 110};

// How wide `text` is drawn at the rows' scale.
float textWidth(const std::string& text) {
    // The label is made only to be measured and is not added to any node. Its content size does
    // not include scaling, hence the factor.
    engine::Label* label = engine::Label::createWithBMFont(kFont, text);
    return label ? label->getContentSize().width * kTextScale : 0;
}

// The keys of a row, broken after a comma where a line would be wider than `width`.
std::vector<std::string> keyLines(const std::string& text, float width) {
    // Starting with one empty line keeps lines.back() valid and gives a row without keys the
    // height of one line.
    std::vector<std::string> lines{""};
    std::size_t start = 0;
    while (start < text.size()) {
        // The comma stays with the part before it and the space is dropped: "A, B" gives "A," and
        // then "B", joined again by a space when both fit.
        std::size_t comma = text.find(", ", start);
        std::string part =
            text.substr(start, comma == std::string::npos ? comma : comma + 1 - start);
        // An empty line is never broken, so a single part wider than `width` gets a line of its
        // own and the loop still moves on.
        if (!lines.back().empty() && textWidth(lines.back() + " " + part) > width)
            lines.emplace_back();
        lines.back() += (lines.back().empty() ? "" : " ") + part;
        start = comma == std::string::npos ? text.size() : comma + 2;
    }
    return lines;
}

// One line of the panel: its text, where it starts (y from the panel's top, downwards
// negative), its scale and whether it is a heading.
struct Line {
    std::string text;
    float x, y, scale;
    bool heading;
};

struct Rows {
    std::vector<Line> lines;
    float height;
};

// Rows from the top: the title, then each screen's heading and its actions, an action's keys
// broken into lines no wider than `keysWidth`.
Rows layOutRows(float keysWidth) {
    Rows rows;
    // y is the middle of the line being placed, so half a height is taken off before and half
    // after: the title sits at -45 and the rows begin at -90.
    float y = -kTitleHeight / 2;
    // An x of 0 marks the title for init, which centres such a line.
    rows.lines.push_back({"Controls", 0, y, kTitleScale, true});
    y -= kTitleHeight / 2;
    std::string screen;
    for (const DesktopBinding& binding : DesktopControls::table()) {
        // A heading is added whenever the screen differs from the previous row's, so the table has
        // to keep the rows of one screen together or its heading is repeated.
        if (binding.screen != screen) {
            screen = binding.screen;
            y -= kHeadingHeight / 2;
            rows.lines.push_back({screen, kInset, y, kHeadingScale, true});
            y -= kHeadingHeight / 2;
        }
        const std::vector<std::string> keys =
            keyLines(DesktopControls::keysText(binding), keysWidth);
        // The action's text stands beside the first line of its keys, and only the key lines move
        // y down. An action with two key lines takes 2 * 34 + 6 = 74.
        const float top = y - kLineHeight / 2;
        rows.lines.push_back({binding.what, kInset, top, kTextScale, false});
        for (const std::string& line : keys) {
            rows.lines.push_back({line, kKeysX, y - kLineHeight / 2, kTextScale, false});
            y -= kLineHeight;
        }
        y -= kRowGap;
    }
    // y has run downwards into the negative, so its opposite is the height used; the inset is the
    // margin at the bottom.
    rows.height = -y + kInset;
    return rows;
}

engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

}  // namespace

void HelpOverlay::toggle() {
    engine::Scene* scene = runningScene();
    if (!scene) return;
    // An open overlay is closed before anything else happens, so closing the help neither pauses
    // nor resumes a level.
    if (engine::Node* open = scene->getChildByName(kName)) {
        open->removeFromParent();
        return;
    }
    // A level does not run on under the help.
    if (playScene && playScene->getParent() == scene) playScene->doPauseGame();
    if (HelpOverlay* overlay = create()) scene->addChild(overlay, kZOrder, kName);
}

bool HelpOverlay::isOpen() {
    engine::Scene* scene = runningScene();
    return scene && scene->getChildByName(kName);
}

HelpOverlay* HelpOverlay::create() {
    return engine::createAutoreleased<HelpOverlay>();
}

bool HelpOverlay::init() {
    if (!Layer::init()) return false;
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    if (engine::LayerColor* dim = engine::LayerColor::create({0, 0, 0, 150})) addChild(dim);

    const float panelWidth = size.width - 2 * kMargin;
    // The keys may run from their column to the right inset: on a screen 720 wide the panel is 680
    // and the keys get 680 - 250 - 34 = 396.
    const Rows rows = layOutRows(panelWidth - kKeysX - kInset);
    engine::ImageView* panel = engine::ImageView::create("over/bg.png");
    if (!panel) return false;
    panel->setScale9Enabled(true);
    panel->setCapInsets({60, 55, 1, 1});
    panel->setContentSize({panelWidth, rows.height});
    panel->setPosition(size.width / 2, size.height / 2);
    addChild(panel);
    for (const Line& line : rows.lines) {
        // The rows count down from the top while the panel's coordinates count up from the bottom:
        // with a height of 500 the title at -45 goes to 455.
        engine::Label* label = addLine(panel, line.text.c_str(), line.x, rows.height + line.y,
                                       line.scale, line.heading);
        // The title is centred; the other lines start at their column.
        if (label && line.x == 0) {
            label->setAnchorPoint({0.5f, 0.5f});
            label->setPositionX(panelWidth / 2);
        }
    }
    blockTouches();
    return true;
}

void HelpOverlay::blockTouches() {
    auto* blocker = engine::EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    // The touch must be claimed here, or its end would not be reported and the help could not be
    // closed by it.
    blocker->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    blocker->onTouchEnded = [](engine::Touch*, engine::Event*) { toggle(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        blocker, this);
}

engine::Label* HelpOverlay::addLine(engine::Node* panel, const char* text, float x, float y,
                                    float scale, bool heading) {
    engine::Label* label = engine::Label::createWithBMFont(kFont, text);
    if (!label) return nullptr;
    label->setScale(scale);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(x, y);
    if (heading) label->setColor(kHeadingColour);
    panel->addChild(label);
    return label;
}
