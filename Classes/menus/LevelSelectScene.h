#pragma once

#include "engine/base/RefVector.h"
#include "engine/input/EventKeyboard.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

/// The level map: five pages stacked bottom to top with the icons of the 70 levels, open up
/// to the best level (numbered, with their stars) and closed beyond. An arrow with sparkles
/// marks the current level. The map is dragged up and down with a little fling; a tap on an
/// open level plays it; the back button and keys return to the title.
class LevelSelectScene : public engine::Layer {
  public:
    /// A new scene holding a level map built from the saved progress; null when it cannot be
    /// built.
    static engine::Scene* createScene();
    /// A new, autoreleased level-map layer, or null.
    static LevelSelectScene* create();
    /// Builds the map, the back button and the coin counter, and starts listening.
    bool init() override;

    /// `y` clamped to the map's scroll range: 0 at the top, 1280 less the map's height at the
    /// bottom (8525 for the five pages of seventy levels; a pack has only the pages it fills).
    static int adjustY(int y);

    /// A touch is taken unless an earlier drag is still marked; it stops any fling.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    /// Moves the map with the touch once it has gone more than 5 points up or down.
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    /// Ends a drag (with a fling after more than 3 frames) or plays a tapped open level.
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    /// Forgets the drag, so that the next touch is taken.
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    /// With the desktop controls on, their scroll keys and the wheel move the map.
    void onKeyPressed(engine::EventKeyboard::KeyCode code, engine::Event* event);
    /// Back, backspace and enter slide back to the title; with the desktop controls on, their
    /// open key (Enter) plays the current level instead. Other keys do nothing.
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);
    /// One frame: counts the drag's frames, or moves the fling on.
    void update(float dt);

    /// The scrolling node that holds the pages.
    engine::Sprite* getMap() const { return _map; }
    /// The 70 icons, by level index; each is a child of its page.
    const engine::RefVector<engine::Sprite>& getLevelIcons() const { return _levelIcons; }
    /// The five page backgrounds, bottom page first.
    const engine::RefVector<engine::Sprite>& getPages() const { return _pages; }
    /// The arrow over the current level.
    engine::Sprite* getArrow() const { return _arrow; }

  private:
    /// The back keys and the arrows, through `onKeyPressed` and `onKeyReleased`.
    void listenToKeys();
    /// The map's pages with their level icons, scrolled to the current level.
    bool buildMap();
    /// The back button (to the title) and the coin counter.
    bool addBackAndCoins();
    /// Dragging and choosing, through the touch handlers.
    void listenToTouches();
    /// Puts the icons of page `page` on `background`; false when a picture is missing.
    bool addIcons(int page, engine::Sprite* background, int bestLevel, int currentLevel);
    /// The arrow with its sparkles over `icon`, and the icon's pulse.
    bool markCurrentLevel(engine::Sprite* icon);
    /// Where the arrow goes over `icon`, in the map's space.
    engine::Vec2 arrowPositionOver(const engine::Sprite* icon) const;
    /// The open level at the world point `point`, or -1.
    int levelAt(const engine::Vec2& point) const;
    /// Moves the arrow to `level`, bounces its icon and opens the level's play scene.
    void chooseLevel(int level);
    /// Sets the map's height.
    void setMapY(int y);

    bool _dragging = false;
    engine::Vec2 _touchStart;
    engine::Vec2 _mapStart;
    int _dragFrames = 0;
    int _flingSpeed = 0;
    bool _flingUp = false;
    int _flingStep = 0;
    bool _flinging = false;
    engine::Sprite* _map = nullptr;
    engine::RefVector<engine::Sprite> _levelIcons;
    engine::RefVector<engine::Sprite> _pages;
    engine::Sprite* _arrow = nullptr;
};
