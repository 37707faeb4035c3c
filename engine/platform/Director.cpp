/*
 * Holds the running scene and drives the frames. A step updates the scheduler, then the actions,
 * then makes a queued scene change; drawing is separate, so several steps can share one drawn
 * frame. Scenes wait in _nextScene until the end of a step, except the first, which enters at
 * once. Each change also points the event dispatcher at the new running scene.
 */
#include "engine/platform/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/View.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace engine {

Director* Director::getInstance() {
    static Director* director = new Director();
    return director;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {
    SceneHost::install(*this);
}

Director::~Director() = default;

void Director::setOpenGLView(std::unique_ptr<View> view) {
    _view = std::move(view);
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    _renderer = std::move(renderer);
    if (!_renderer) return;
    // The view may be replaced or resized at any time: the facts are read as each frame begins.
    _renderer->setFrameSource([this]() -> std::optional<FrameFacts> {
        if (!_view) return std::nullopt;
        return FrameFacts{_view->getViewport(), _view->getVisibleSize(), _view->getFrameSize(),
                          _displayStats};
    });
    // Looks the dispatcher up when called, so it reaches the new one after a reset.
    _renderer->setOnRecreated(
        [this] { _eventDispatcher->dispatchCustomEvent(Renderer::kEventRendererRecreated); });
}

Size Director::getVisibleSize() const {
    return _view ? _view->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return _view ? _view->getVisibleOrigin() : Vec2::ZERO;
}

void Director::runWithScene(Scene* scene) {
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    _nextScene = scene;
    applyNextScene();
}

// The last call before the change wins; null leaves a queued scene in place.
void Director::replaceScene(Scene* scene) {
    if (scene) _nextScene = scene;
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionScene*>(_runningScene.get()) != nullptr;
}

void Director::applyNextScene() {
    RefPtr<Scene> next = std::move(_nextScene);
    // Emptied before any scene callback runs, so a replaceScene made from onEnter stays queued for
    // the next step.
    _nextScene = nullptr;
    // Keeps the old scene alive until this method returns, though _runningScene lets go of it
    // earlier.
    RefPtr<Scene> previous = _runningScene;
    auto* nextTransition = dynamic_cast<TransitionScene*>(next.get());
    auto* previousTransition = dynamic_cast<TransitionScene*>(previous.get());
    // A transition takes over the old scene and ends it itself; the scene a finished
    // transition hands over has already entered.
    bool enteredByTransition = previousTransition && previousTransition->getInScene() == next;
    if (nextTransition) nextTransition->setOutScene(previous.get());
    if (previous && !nextTransition) {
        if (!enteredByTransition) previous->onExitTransitionDidStart();
        previous->onExit();
        previous->cleanup();
    }
    _runningScene = next;
    _eventDispatcher->setRunningScene(_runningScene.get());
    if (!enteredByTransition) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop() {
    if (!_animating || _ended) return;
    stepLogic();
    drawFrame();
}

void Director::stepLogic() {
    // The first step reports 0 here and 1 to afterStep.
    if (_stepObserver) _stepObserver->beforeStep(_totalFrames);
    float dt = static_cast<float>(_animationInterval);
    _scheduler->update(dt);
    _actionManager->update(dt);
    // Comes after both updates, so a scene replaced from one of their callbacks is not torn down
    // while they are still running.
    if (_nextScene) applyNextScene();
    ++_totalFrames;
    if (_stepObserver) _stepObserver->afterStep(_totalFrames);
}

void Director::drawFrame() {
    if (_runningScene && _renderer && _view && _view->hasGL()) {
        _view->makeCurrent();
        _renderer->render(*_runningScene);
        _view->swapBuffers();
    }
    // Runs even when nothing is drawn, and covers the objects autoreleased in all the steps since
    // the last call.
    AutoreleasePool::getInstance().clear();
}

void Director::reset() {
    // The scene exits while the scheduler, action manager and dispatcher it may use still exist;
    // they are replaced only after the pool is cleared. The view and renderer stay.
    if (_runningScene) {
        _runningScene->onExit();
        _runningScene->cleanup();
    }
    _eventDispatcher->setRunningScene(nullptr);
    _runningScene = nullptr;
    _nextScene = nullptr;
    AutoreleasePool::getInstance().clear();
    _scheduler = std::make_unique<Scheduler>();
    _actionManager = std::make_unique<ActionManager>();
    _eventDispatcher = std::make_unique<EventDispatcher>();
    _animating = true;
    _ended = false;
    _totalFrames = 0;
    _stepObserver = nullptr;
}

}  // namespace engine
