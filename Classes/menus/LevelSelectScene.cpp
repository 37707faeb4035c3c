/*
 * Shows the levels as icons on a tall map that scrolls behind a fixed back button and coin
 * display. Scrolling only changes the map's y, which touches, keys and the fling in update all
 * pass through adjustY. A touch that moves far enough becomes a drag and may end in a fling; one
 * that does not is a tap, which levelAt turns into a level and chooseLevel opens. Pages and icons
 * are stored in ascending order while the map is built, and the later lookups use the page or
 * level number as the index.
 */
#include "menus/LevelSelectScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/DataManager.h"
#include "data/LevelPack.h"
#include "data/StringUtil.h"
#include "engine/action/CallFunc.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "menus/MyCoins.h"
#include "menus/Number.h"
#include "menus/StartScene.h"
#include "shell/CallBack.h"
#include "shell/DesktopControls.h"
#include "sound/SoundManager.h"

namespace {

constexpr int kPageCount = 5;
constexpr int kLevelsPerPage = 15;
constexpr int kPageHeight = 1705;
constexpr int kPageWidth = 960;
constexpr int kScreenHeight = 1280;
// The current level's icon shows this far above the bottom of the screen, unless that would
// start the map lower than the foot of its top page (not the scroll range's own end).
constexpr int kCurrentLevelHeight = 852;
// Smaller movements still count as a tap, so a slightly unsteady finger can choose a level.
constexpr float kDragThreshold = 5;
// A drag must last longer than this many frames to end in a fling.
constexpr int kFlingAfterFrames = 3;
constexpr float kArrowLift = 70;
constexpr float kArrowBob = 30;
constexpr float kArrowBobSeconds = 0.3f;
constexpr int kArrowZOrder = 100;
constexpr float kPulseSeconds = 1.1f;
constexpr float kPulseScale = 1.2f;
constexpr float kTapBounceSeconds = 0.1f;
constexpr float kMargin = 10;
// A scroll key or a turn of the wheel moves the map this far.
constexpr int kScrollStep = 300;

// Icon centres in each page picture's own coordinates, by place on the page; page 4 holds
// levels 61 to 70 only.
// clang-format off
constexpr engine::Vec2 kLevelPositions[kPageCount][kLevelsPerPage] = {
    {{650, 150}, {755, 272}, {551, 356}, {296, 306}, {210, 580},
     {495, 609}, {787, 775}, {619, 981}, {352, 827}, {200, 1054},
     {485, 1196}, {787, 1304}, {549, 1442}, {258, 1388}, {258, 1648}},
    {{456, 60}, {657, 240}, {777, 456}, {501, 492}, {244, 484},
     {166, 651}, {342, 823}, {549, 926}, {755, 1024}, {731, 1277},
     {481, 1203}, {262, 1095}, {248, 1289}, {454, 1452}, {593, 1663}},
    {{308, 78}, {466, 292}, {567, 436}, {649, 609}, {627, 783},
     {366, 749}, {188, 845}, {265, 1048}, {612, 1103}, {386, 1217},
     {577, 1318}, {803, 1383}, {683, 1527}, {534, 1644}, {350, 1702}},
    {{261, 141}, {388, 282}, {553, 379}, {743, 502}, {580, 652},
     {390, 556}, {200, 588}, {342, 818}, {539, 938}, {711, 1099},
     {497, 1244}, {280, 1223}, {136, 1326}, {238, 1537}, {385, 1690}},
    {{511, 138}, {708, 250}, {521, 317}, {328, 413}, {252, 562},
     {302, 809}, {460, 912}, {663, 1013}, {735, 1109}, {542, 1206}},
};
// clang-format on

// The levels on the map: the game's seventy, or a level pack's own number of them.
int levelCount() {
    return LevelPack::levelCount();
}

// The map holds the pages that have levels on them, each in its place.
int pageCount() {
    // The division rounds up: 30 levels need (30 + 14) / 15 = 2 pages and 31 need 3. The upper
    // limit keeps the page within the table of positions, the lower one keeps a map even without
    // levels.
    return std::clamp((levelCount() + kLevelsPerPage - 1) / kLevelsPerPage, 1, kPageCount);
}

int mapHeight() {
    return pageCount() * kPageHeight;
}

// Level 37 is place 7 on page 2, so it stands at (265, 1048). The table is indexed without a
// check, so callers must pass a level that has a place on the map.
const engine::Vec2& levelPosition(int level) {
    return kLevelPositions[level / kLevelsPerPage][level % kLevelsPerPage];
}

// These keys leave the map whatever the desktop controls table says.
bool isLeavingKey(engine::EventKeyboard::KeyCode code) {
    using Key = engine::EventKeyboard::KeyCode;
    return code == Key::KEY_BACK || code == Key::KEY_BACKSPACE || code == Key::KEY_ENTER;
}

// The open icon carries its number and its stars.
engine::Sprite* makeOpenIcon(int level) {
    // Pictures missing from a broken install leave gaps; the icons still take touches.
    engine::Sprite* icon = engine::Sprite::createOrEmpty("level_select/icon_open.png");
    // The clamp keeps the picture's name among star_0 to star_3 whatever the saves hold.
    const int stars = std::clamp(DataManager::getStarByLevel(level), 0, 3);
    engine::Sprite* starSprite =
        engine::Sprite::createOrEmpty(StringUtil::numbered("level_select/star_%d.png", stars));
    // Levels count from 0 in the code and from 1 on the icons.
    engine::Node* number = Number::getInstance()->convert("number_7", level + 1, GRAVITY_CENTER);
    number->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    number->setPosition(45, 54);
    number->setScale(0.7f);
    icon->addChild(number);
    starSprite->setPosition(50, 100);
    icon->addChild(starSprite);
    return icon;
}

}  // namespace

engine::Scene* LevelSelectScene::createScene() {
    LevelSelectScene* layer = create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

LevelSelectScene* LevelSelectScene::create() {
    return engine::createAutoreleased<LevelSelectScene>();
}

// At y = 0 the map's foot is at the bottom of the screen; at the other end its top meets the
// screen's top. Five pages are 8525 high, so y runs from 1280 - 8525 = -7245 to 0. Even a single
// page is higher than the screen, so the lower limit stays below the upper one, as std::clamp
// requires.
int LevelSelectScene::adjustY(int y) {
    return std::clamp(y, kScreenHeight - mapHeight(), 0);
}

bool LevelSelectScene::init() {
    if (!Layer::init()) return false;
    SoundManager::playBackGroundMusicNormal();
    listenToKeys();
    // The map has to exist before touches are listened to and update is scheduled, since both work
    // on _map and the icon lists.
    if (!buildMap() || !addBackAndCoins()) return false;
    listenToTouches();
    schedule([this](float dt) { update(dt); }, "update");
    return true;
}

void LevelSelectScene::listenToKeys() {
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        onKeyPressed(code, event);
    };
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        onKeyReleased(code, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keys, this);
}

bool LevelSelectScene::buildMap() {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    const int bestLevel = DataManager::getBestLevel();
    // A saved level the map has no place for starts the map at the first one.
    int currentLevel = DataManager::getCurrentLevel();
    // The position table is read with this level just below, so an index outside it must be caught
    // first.
    if (currentLevel < 0 || currentLevel >= levelCount()) currentLevel = 0;

    _map = engine::Sprite::create();
    // With the anchor at the bottom centre the map's y is the height of its lower edge, which is
    // what adjustY's limits are worked out for.
    _map->setAnchorPoint({0.5f, 0});
    _map->setContentSize({720, 1280});
    addChild(_map);
    // Level 20 is on page 1 at y = 651, so the map starts at 852 - (1705 + 651) = -1504 and the
    // icon shows at 852. Level 0 would give 702, which the clamp brings to 0 so that no gap opens
    // below the map.
    const int startY = kCurrentLevelHeight - (currentLevel / kLevelsPerPage * kPageHeight +
                                              static_cast<int>(levelPosition(currentLevel).y));
    // With five pages this is -6820, where the top page's foot meets the bottom of the screen.
    // Scrolling can go on from there to -7245.
    const int lowestStart = -(pageCount() - 1) * kPageHeight;
    _map->setPosition(size.width / 2, static_cast<float>(std::clamp(startY, lowestStart, 0)));

    for (int page = 0; page < pageCount(); ++page) {
        engine::Sprite* background = engine::Sprite::createOrEmpty(
            StringUtil::numbered("bg/level_select_bg%d.jpg", page % 5));
        // The icons stand on the page's pixels: a missing page keeps its size.
        background->setContentSize({kPageWidth, kPageHeight});
        background->setAnchorPoint({0.5f, 0});
        // 360 is the middle of the map's width of 720, so a page of 960 reaches 120 beyond it on
        // either side.
        background->setPosition(360, static_cast<float>(page * kPageHeight));
        // Lower pages are drawn over higher ones where they overlap.
        _map->addChild(background, 10 - page);
        // The page is already a child of the map at this point. Marking the current level needs
        // that, because it converts the icon's position through the page to the map.
        if (!addIcons(page, background, bestLevel, currentLevel)) return false;
        _pages.pushBack(background);
    }
    return true;
}

bool LevelSelectScene::addBackAndCoins() {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    engine::Button* back = engine::Button::create("level_select/back.png");
    MyCoins* coins = MyCoins::create();
    if (!back || !coins) return false;
    back->setAnchorPoint({0, 1});
    back->setPosition(kMargin, size.height - kMargin);
    // Only the end of a touch on the button leaves the map, so pressing it alone does nothing.
    back->addTouchEventListener([](engine::Ref*, engine::Button::TouchEventType type) {
        if (type != engine::Button::TouchEventType::ENDED) return;
        CallBack::getInstance()->levelClickBack();
        SoundManager::playClick();
        CallBack::replaceSliding(StartScene::createScene());
    });
    addChild(back);
    coins->setPosition(160, coins->getContentSize().height / 2 + CallBack::_adHight);
    addChild(coins);
    return true;
}

void LevelSelectScene::listenToTouches() {
    engine::EventListenerTouchOneByOne* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    touches->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touches->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    touches->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
        onTouchCancelled(t, e);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

bool LevelSelectScene::addIcons(int page, engine::Sprite* background, int bestLevel,
                                int currentLevel) {
    // The last page may be partly filled: with seventy levels page 4 ends at min(75, 70) = 70.
    const int end = std::min((page + 1) * kLevelsPerPage, levelCount());
    for (int level = page * kLevelsPerPage; level < end; ++level) {
        // The best level itself is open; the levels after it get the closed icon without a number
        // or stars.
        engine::Sprite* icon = level <= bestLevel
                                   ? makeOpenIcon(level)
                                   : engine::Sprite::createOrEmpty("level_select/icon_close.png");
        icon->setPosition(levelPosition(level));
        // The icon needs its parent before markCurrentLevel asks for its place in the map.
        background->addChild(icon);
        if (level == currentLevel && !markCurrentLevel(icon)) return false;
        // One icon is stored per level, closed ones too, so that the index in the list is the
        // level.
        _levelIcons.pushBack(icon);
    }
    return true;
}

bool LevelSelectScene::markCurrentLevel(engine::Sprite* icon) {
    _arrow = engine::Sprite::createOrEmpty("level_select/arrow.png");
    engine::ParticleSystem* sparkles = engine::ParticleSystem::create("starsLz.plist");
    _arrow->setPosition(arrowPositionOver(icon));
    // The arrow belongs to the map and not to the icon, so it does not pulse along with it and can
    // be moved to another page's icon. Its z-order of 100 keeps it above the pages, which use 10
    // and less.
    _map->addChild(_arrow, kArrowZOrder);
    // Equal moves up and down bring the arrow back to its starting height in each round, so it
    // does not drift.
    _arrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(kArrowBobSeconds, {0, kArrowBob}),
                                 engine::MoveBy::create(kArrowBobSeconds, {0, -kArrowBob}))));
    if (sparkles) {
        // The sparkles stay where they were born, so they do not bob with the arrow.
        sparkles->setPositionType(engine::ParticlePositionType::FREE);
        sparkles->setPosition(55, 155);
        _arrow->addChild(sparkles);
    }
    icon->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, kPulseScale),
                                 engine::ScaleTo::create(kPulseSeconds, 1.0f))));
    return true;
}

// The icon's position is in its page's coordinates and the arrow's in the map's, so it is
// converted by way of world space. The icon, its page and the map must therefore be linked as
// parent and child already.
engine::Vec2 LevelSelectScene::arrowPositionOver(const engine::Sprite* icon) const {
    const engine::Vec2 world = icon->getParent()->convertToWorldSpace(icon->getPosition());
    return _map->convertToNodeSpace(world) + engine::Vec2(0, kArrowLift);
}

void LevelSelectScene::setMapY(int y) {
    _map->setPositionY(static_cast<float>(y));
}

bool LevelSelectScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // While one finger drags the map a second one is refused; it would otherwise overwrite the
    // starting points of the drag.
    if (_dragging) return false;
    // Touching a gliding map stops it at once.
    _flinging = false;
    _touchStart = convertToNodeSpace(touch->getLocation());
    _mapStart = _map->getPosition();
    _dragFrames = 0;
    return true;
}

void LevelSelectScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const float dy = convertToNodeSpace(touch->getLocation()).y - _touchStart.y;
    if (std::fabs(dy) <= kDragThreshold) return;
    // The new y is worked out from where the touch and the map started, not from the last move, so
    // cutting it to whole numbers does not add up over a long drag.
    setMapY(adjustY(static_cast<int>(_mapStart.y + dy)));
    // Stays set until the touch ends or is cancelled, so a finger that returns to its starting
    // point does not choose a level.
    _dragging = true;
}

void LevelSelectScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // The threshold was never passed, so this was a tap; levelAt gives -1 when it hit no open
    // level.
    if (!_dragging) {
        if (int level = levelAt(touch->getLocation()); level >= 0) chooseLevel(level);
        return;
    }
    _dragging = false;
    const float dy = convertToNodeSpace(touch->getLocation()).y - _touchStart.y;
    // A finger that moved up makes the map glide on upwards, which brings the lower levels into
    // view.
    _flingUp = dy >= 0;
    setMapY(adjustY(static_cast<int>(_mapStart.y + dy)));
    // Quick flicks of three frames or fewer do not glide. The check also keeps the frame count
    // from being 0 in the division below.
    if (_dragFrames > kFlingAfterFrames) {
        // The speed is the drag's average distance per frame: 300 in 10 frames gives 30. update
        // takes one off before each step, so the map glides 29, 28 and so on down to 1, together
        // 435, unless it reaches an end first.
        _flingSpeed = static_cast<int>(std::fabs(dy) / static_cast<float>(_dragFrames));
        _flingStep = _flingSpeed;
        _flinging = true;
    }
}

void LevelSelectScene::onTouchCancelled(engine::Touch*, engine::Event*) {
    // A cancelled touch leaves the map where it was dragged to, with no glide and no level chosen.
    _dragging = false;
}

// Runs each frame and has two tasks: counting the frames of a drag once it has passed the
// threshold, and moving the map during a fling. A fling ends when its step is used up.
void LevelSelectScene::update(float) {
    if (!_flinging) {
        if (_dragging) ++_dragFrames;
        return;
    }
    if (--_flingStep <= 0) {
        _flinging = false;
        return;
    }
    const int y = static_cast<int>(_map->getPositionY());
    const int next = adjustY(_flingUp ? y + _flingStep : y - _flingStep);
    // At either end further steps would be clamped to the same place, so the fling stops there.
    if (next == 0 || next == kScreenHeight - mapHeight()) _flinging = false;
    setMapY(next);
}

// Finds the open level under a point given in world coordinates. Pages are compared in the map's
// coordinates and icons in their page's, as each bounding box is in its parent's. Both loops stop
// at the best level, so a tap on a closed icon finds nothing and gives -1.
int LevelSelectScene::levelAt(const engine::Vec2& point) const {
    const int bestLevel = DataManager::getBestLevel();
    const engine::Vec2 inMap = _map->convertToNodeSpace(point);
    for (int page = 0; page <= bestLevel / kLevelsPerPage && page < pageCount(); ++page) {
        engine::Sprite* background = _pages.at(static_cast<std::size_t>(page));
        if (!background->getBoundingBox().containsPoint(inMap)) continue;
        const engine::Vec2 inPage = background->convertToNodeSpace(point);
        const int end = std::min((page + 1) * kLevelsPerPage, levelCount());
        for (int level = page * kLevelsPerPage; level <= bestLevel && level < end; ++level) {
            if (_levelIcons.at(static_cast<std::size_t>(level))
                    ->getBoundingBox()
                    .containsPoint(inPage))
                return level;
        }
    }
    return -1;
}

// Used by taps and by the open-level key. The level must have an icon, since it indexes the list
// directly. The play scene opens only after the icon's bounce of 0.1 + 0.1 s, but the current
// level is set at once, so it is in place by then.
void LevelSelectScene::chooseLevel(int level) {
    SoundManager::playClick();
    DataManager::setCurrentLevel(level);
    engine::Sprite* icon = _levelIcons.at(static_cast<std::size_t>(level));
    // The arrow moves to the chosen icon straight away, so the choice shows before the scene
    // changes.
    if (_arrow) _arrow->setPosition(arrowPositionOver(icon));
    icon->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kTapBounceSeconds, kPulseScale),
        engine::ScaleTo::create(kTapBounceSeconds, 1.0f), engine::CallFunc::create([] {
            CallBack* callBack = CallBack::getInstance();
            callBack->clickLevel();
            callBack->toPlayScene(
                [](engine::Scene* scene) { engine::Director::getInstance()->replaceScene(scene); });
        })));
}

void LevelSelectScene::onKeyPressed(engine::EventKeyboard::KeyCode code, engine::Event*) {
    // Up shows the higher levels, which lie further up the map.
    int by = 0;
    // A lower y moves the map down and brings the higher levels into view: from -1000 the key for
    // up goes to -1300.
    if (DesktopControls::means(code, DesktopAction::SCROLL_UP)) by = -kScrollStep;
    if (DesktopControls::means(code, DesktopAction::SCROLL_DOWN)) by = kScrollStep;
    // Zero means the key was not a scroll key. During a drag the keys are ignored, because the
    // next touch move would set the map from the drag's own start again.
    if (by == 0 || _dragging) return;
    // A key scroll ends a running fling, which would otherwise carry the map on from the new
    // place.
    _flinging = false;
    setMapY(adjustY(static_cast<int>(_map->getPositionY()) + by));
}

void LevelSelectScene::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event*) {
    // Tested before the leaving keys, so a key that belongs to both, as the enter key could, opens
    // the level instead of leaving the map.
    if (DesktopControls::means(code, DesktopAction::OPEN_LEVEL)) {
        // The current level, or the furthest open one should the saves say more.
        const int level = std::clamp(DataManager::getCurrentLevel(), 0,
                                     std::min(DataManager::getBestLevel(), levelCount() - 1));
        chooseLevel(level);
        return;
    }
    if (!isLeavingKey(code) && !DesktopControls::means(code, DesktopAction::BACK)) return;
    SoundManager::playClick();
    CallBack::getInstance()->toStartScene(&CallBack::replaceSliding);
}
