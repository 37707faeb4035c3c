#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/scene/SceneHost.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class View;

/// Hears every logic step of the director: a replay feeds its input before a step and reads
/// what the step did after it.
class StepObserver {
  public:
    virtual ~StepObserver() = default;
    /// Step `frame` + 1 is about to run (`frame` steps have run).
    virtual void beforeStep(std::uint64_t frame) = 0;
    /// Step `frame` has run.
    virtual void afterStep(std::uint64_t frame) = 0;
};

/// Runs the game one fixed step at a time: the scheduler, the actions, a pending scene
/// switch, then drawing; the autorelease pool is drained after each frame.
///
/// Scene switches asked for during a frame take effect after its logic, before drawing:
/// never inside the callback that asked.
class Director final : public SceneHost {
  public:
    /// The process-wide director.
    static Director* getInstance();

    /// Installs the view frames go to (the director owns it). There is none at start.
    void setOpenGLView(std::unique_ptr<View> view);
    View* getOpenGLView() const { return _view.get(); }
    /// Installs the renderer that draws the running scene (views with GL only); it reads each
    /// frame's facts from the view installed then, and the director tells its listeners when
    /// the renderer rebuilt its GL objects.
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* getRenderer() const { return _renderer.get(); }

    /// The visible design area; zero while there is no view.
    Size getVisibleSize() const override;
    Vec2 getVisibleOrigin() const override;
    Size getWinSize() const { return getVisibleSize(); }

    /// Seconds per frame step (default 1/60).
    void setAnimationInterval(double interval) { _animationInterval = interval; }
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool display) { _displayStats = display; }
    bool isDisplayStats() const { return _displayStats; }

    /// Makes `scene` the first running scene.
    void runWithScene(Scene* scene);
    /// Replaces the running scene after the current frame's logic.
    void replaceScene(Scene* scene) override;
    Scene* getRunningScene() const { return _runningScene.get(); }
    /// Whether a transition scene is running (input waits for it to finish).
    bool isInTransition() const;

    /// Stops / restarts the frame loop: while stopped, `mainLoop` does nothing.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    /// Asks the application to quit after the current frame.
    void end() { _ended = true; }
    bool isEnded() const { return _ended; }

    /// One frame: one logic step and, when the view draws, the drawing.
    void mainLoop();
    /// One fixed logic step (the application may run several per drawn frame).
    void stepLogic();
    /// Draws the running scene (nothing without GL) and drains the autorelease pool.
    void drawFrame();
    /// Frames stepped since start-up.
    std::uint64_t getTotalFrames() const { return _totalFrames; }
    /// Every logic step is told to `observer` (null: none) until `reset`; not owned.
    void setStepObserver(StepObserver* observer) { _stepObserver = observer; }

    Scheduler* getScheduler() const override { return _scheduler.get(); }
    ActionManager* getActionManager() const override { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const override { return _eventDispatcher.get(); }

    /// Ends the running scene and drops every scene, schedule, action, listener and observer, so
    /// that a new run (a test) starts from nothing. Keeps the view.
    void reset();

  private:
    Director();
    ~Director();
    void applyNextScene();

    std::unique_ptr<View> _view;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    double _animationInterval = 1.0 / 60.0;
    bool _displayStats = false;
    bool _animating = true;
    bool _ended = false;
    std::uint64_t _totalFrames = 0;
    StepObserver* _stepObserver = nullptr;
};

}  // namespace engine
