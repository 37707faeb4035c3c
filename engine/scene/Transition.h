#pragma once

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/scene/Scene.h"

namespace engine {

/// A scene that shows the way from the running scene to a new one over a duration, then
/// hands the new scene to the director. The new scene enters when the transition starts;
/// the old one exits when it ends. Input is held back while it runs.
class TransitionScene : public Scene {
  public:
    Scene* getInScene() const { return _inScene.get(); }
    Scene* getOutScene() const { return _outScene.get(); }
    /// Set by the director when the transition starts.
    void setOutScene(Scene* scene) { _outScene = scene; }
    float getDuration() const { return _duration; }
    /// How far the transition has gone, 0..1.
    float getProgress() const { return _progress; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

  protected:
    bool init(float duration, Scene* inScene);
    /// Applies progress `t` (0..1) to the two scenes.
    virtual void applyProgress(float t) { (void)t; }

  private:
    void finish();
    void endOutScene();

    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
    float _duration = 0;
    float _elapsed = 0;
    float _progress = 0;
};

/// Fades the old scene out to a colour during the first half, and the new one in from it
/// during the second.
class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = {0, 0, 0});
    bool init(float duration, Scene* scene, const Color3B& color);

    const Color3B& getFadeColor() const { return _fadeColor; }
    /// Opacity of the colour over the scenes, 0..255.
    std::uint8_t getFadeOpacity() const;
    /// The scene visible under the colour now: the old one in the first half.
    Scene* getVisibleScene() const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    Color3B _fadeColor;
};

/// Slides the new scene in from the left over the old one.
class TransitionSlideInL : public TransitionScene {
  public:
    static TransitionSlideInL* create(float duration, Scene* scene);
    using TransitionScene::init;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  protected:
    void applyProgress(float t) override;
};

}  // namespace engine
