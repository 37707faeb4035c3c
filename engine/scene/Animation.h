#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/math/Rect.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

/// Frames shown one after the other, each for the same delay; played by Animate.
class Animation : public Ref {
  public:
    /// An empty animation with `delayPerUnit` seconds per frame.
    static Animation* create(float delayPerUnit = 0);
    /// The given frames, `delayPerUnit` seconds each, played `loops` times.
    static Animation* createWithSpriteFrames(const RefVector<SpriteFrame>& frames,
                                             float delayPerUnit, unsigned loops = 1);
    bool init(float delayPerUnit);

    void addSpriteFrame(SpriteFrame* frame);
    /// Adds the whole picture `filename` as a frame (a missing picture adds nothing).
    void addSpriteFrameWithFile(const std::string& filename);
    /// Adds the rectangle `rect` (pixels, top-left origin) of `filename` as a frame.
    void addSpriteFrameWithFile(const std::string& filename, const Rect& rect);
    const RefVector<SpriteFrame>& getFrames() const { return _frames; }

    void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    /// How many times it plays (at least once).
    void setLoops(unsigned loops) { _loops = loops > 0 ? loops : 1; }
    unsigned getLoops() const { return _loops; }
    /// Seconds of one pass: frames x delay.
    float getDuration() const { return _delayPerUnit * static_cast<float>(_frames.size()); }
    /// Whether the sprite gets its first frame back when the animation ends.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

  private:
    RefVector<SpriteFrame> _frames;
    float _delayPerUnit = 0;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

}  // namespace engine
