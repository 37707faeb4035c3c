/*
 * Builds the list of frames that Animate plays. The methods that add a frame all end in
 * addSpriteFrame, which drops nulls, so a picture that fails to load shortens the animation
 * instead of leaving a gap.
 */
#include "engine/scene/Animation.h"

#include <algorithm>

#include "engine/render/TextureCache.h"

namespace engine {

Animation* Animation::create(float delayPerUnit) {
    return createAutoreleased<Animation>(delayPerUnit);
}

Animation* Animation::createWithSpriteFrames(const RefVector<SpriteFrame>& frames,
                                             float delayPerUnit, unsigned loops) {
    Animation* animation = create(delayPerUnit);
    if (!animation) return nullptr;
    animation->_frames = frames;
    // Goes through the setter, which turns 0 loops into 1.
    animation->setLoops(loops);
    return animation;
}

bool Animation::init(float delayPerUnit) {
    // A negative delay becomes 0, for which Animate goes straight to the last frame.
    _delayPerUnit = std::max(0.0f, delayPerUnit);
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) _frames.pushBack(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    if (Texture2D* texture = TextureCache::getInstance().addImage(filename)) {
        addSpriteFrame(
            SpriteFrame::createWithTexture(texture, {Vec2::ZERO, texture->getContentSize()}));
    }
}

void Animation::addSpriteFrameWithFile(const std::string& filename, const Rect& rect) {
    addSpriteFrame(SpriteFrame::create(filename, rect));
}

}  // namespace engine
