#include "engine/scene/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/SceneHost.h"

namespace engine {
namespace {
constexpr const char* kProgressKey = "transitionProgress";
constexpr float kTimeEpsilon = 1e-4f;
}  // namespace

bool TransitionScene::init(float duration, Scene* inScene) {
    if (!inScene || !Scene::init()) return false;
    _duration = std::max(0.0f, duration);
    _inScene = inScene;
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (_outScene) _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
    applyProgress(0);
    schedule(
        [this](float dt) {
            _elapsed += dt;
            _progress = _duration > 0 ? std::min(1.0f, (_elapsed + kTimeEpsilon) / _duration) : 1;
            if (_progress >= 1) {
                _progress = 1;
                finish();
            } else {
                applyProgress(_progress);
            }
        },
        kProgressKey);
}

void TransitionScene::finish() {
    unschedule(kProgressKey);
    applyProgress(1);
    endOutScene();
    _inScene->onEnterTransitionDidFinish();
    SceneHost::current().replaceScene(_inScene.get());
}

void TransitionScene::onExit() {
    // The new scene stays: the director has made it the running scene.
    Scene::onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // A transition cut short (the director reset) still ends the old scene.
    endOutScene();
}

void TransitionScene::endOutScene() {
    // The old scene is kept (not drawn) until the transition itself goes: it may be deep in
    // a call of its own when the transition ends.
    if (_outScene && _outScene->isRunning()) {
        _outScene->onExit();
        _outScene->cleanup();
    }
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAutoreleased<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::init(duration, scene)) return false;
    _fadeColor = color;
    return true;
}

std::uint8_t TransitionFade::getFadeOpacity() const {
    float t = getProgress();
    float cover = t < 0.5f ? t * 2 : (1 - t) * 2;
    return static_cast<std::uint8_t>(std::lround(std::clamp(cover, 0.0f, 1.0f) * 255));
}

Scene* TransitionFade::getVisibleScene() const {
    return getProgress() < 0.5f && getOutScene() ? getOutScene() : getInScene();
}

void TransitionFade::draw(Renderer& renderer, const AffineTransform& transform) {
    if (Scene* scene = getVisibleScene()) renderer.drawScene(*scene);
    Rect screen{SceneHost::current().getVisibleOrigin(), SceneHost::current().getVisibleSize()};
    Color4B cover = Renderer::vertexColor(_fadeColor, getFadeOpacity());
    renderer.drawQuad(Renderer::makeQuad(transform, screen, {0, 0, 1, 1}, cover), nullptr, nullptr,
                      BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* scene) {
    return createAutoreleased<TransitionSlideInL>(duration, scene);
}

void TransitionSlideInL::applyProgress(float t) {
    float width = SceneHost::current().getVisibleSize().width;
    getInScene()->setPosition(-width * (1 - t), 0);
}

void TransitionSlideInL::draw(Renderer& renderer, const AffineTransform&) {
    // The new scene slides over the old one: the old is drawn first.
    if (Scene* out = getOutScene()) renderer.drawScene(*out);
    renderer.drawScene(*getInScene());
}

}  // namespace engine
