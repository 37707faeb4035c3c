#pragma once

#include "engine/math/Rect.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;

/// What the scene graph needs from whatever runs it (the director): where nodes schedule
/// their functions, run their actions and register their listeners, the visible design area
/// they are laid out in, and the switch a finished transition asks for. The runner installs
/// itself, so that nodes never reach up to it by name.
class SceneHost {
  public:
    /// The installed host; there is always one once the director exists.
    static SceneHost& current();
    /// The installed host, or null before there is one (a node made and dropped by a
    /// program that never runs scenes).
    static SceneHost* find();
    /// Makes `host` the one nodes use.
    static void install(SceneHost& host);

    virtual Scheduler* getScheduler() const = 0;
    virtual ActionManager* getActionManager() const = 0;
    virtual EventDispatcher* getEventDispatcher() const = 0;
    /// The visible design area; zero while nothing is shown.
    virtual Size getVisibleSize() const = 0;
    virtual Vec2 getVisibleOrigin() const = 0;
    /// Replaces the running scene after the current frame's logic.
    virtual void replaceScene(Scene* scene) = 0;

  protected:
    SceneHost() = default;
    ~SceneHost() = default;
};

}  // namespace engine
