/*
 * Implements one marble as a sprite with a rolling rotation, a separate shadow sprite and an
 * optional badge child. Steps along a path go through moveToPoint, which sets the position, and
 * with it the shadow, then turns the surface by the distance covered; a shot in flight uses
 * flyToNext, which moves without turning. The three public elimination calls differ in flash and
 * sound and end in do_eliminateFrom, which updates counters on the shared BallSeqControl::host.
 * That host must be set before a ball flies or is eliminated.
 */
#include "chain/Ball.h"

#include <string>

#include "chain/BallSeqControl.h"
#include "chain/BallShading.h"
#include "chain/ChainHost.h"
#include "data/StringUtil.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeOut.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Animate.h"
#include "engine/scene/AnimationCache.h"
#include "sound/SoundManager.h"

namespace {

// Chain balls sit at z-order 11 in their layer, their shadows just below.
constexpr int kShadowZOrder = 10;
constexpr int kBurstZOrder = 11;
// Above balls and bursts, so that neighbouring balls cannot cover a flash.
constexpr int kFlashZOrder = 12;
// The shadow falls down and to the right of the ball.
constexpr float kShadowOffset = 6;

}  // namespace

Ball* Ball::create(BALL_TYPE type) {
    Ball* ball = new (std::nothrow) Ball();
    if (!ball || !ball->init()) {
        delete ball;
        return nullptr;
    }
    // The kind must be set before initWithFile, which picks the picture by it.
    ball->ballType = type;
    // A missing picture leaves a ball that plays but shows nothing.
    ball->initWithFile();
    // The pool takes over the creation reference, so a caller that keeps the ball needs a
    // reference of its own.
    ball->autorelease();
    return ball;
}

bool Ball::init() {
    return Sprite::init();
}

std::string Ball::getPictureFile(BALL_TYPE type) {
    // The kind's number goes into the name: BALL_COLORFUL gives "ball/6.png".
    return StringUtil::numbered("ball/%d.png", type);
}

int Ball::getCurrentPoint() const {
    return currentPoint;
}

void Ball::setCurrentPoint(int point) {
    currentPoint = point;
}

PROP_TYPE Ball::getPropType() const {
    return propType;
}

void Ball::setPropType(PROP_TYPE type) {
    propType = type;
}

BALL_TYPE Ball::getBallType() const {
    return ballType;
}

void Ball::setBallType(BALL_TYPE type) {
    ballType = type;
}

engine::Vec2 Ball::getMoveVector() const {
    return moveVector;
}

void Ball::setMoveVector(engine::Vec2 direction) {
    moveVector = direction;
}

bool Ball::initWithFile() {
    engine::Texture2D* texture =
        engine::TextureCache::getInstance().addImage(getPictureFile(ballType));
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::Texture2D::PixelFormat::RGBA8888);
    // Reset before the texture check, so a ball whose picture is missing starts unrolled as well.
    rotation = engine::Mat4(1.0f);
    if (!texture) return false;
    textureSize = texture->getContentSize();
    if (!initWithTexture(texture, engine::Rect({0, 0}, textureSize))) return false;
    updateGlProgramState();
    return true;
}

void Ball::updateGlProgramState() {
    BallShading::updateGlProgramState(this, ballType, rotation);
}

void Ball::draw(engine::Renderer& renderer, const engine::AffineTransform& transform) {
    engine::Rect uv;
    // The call fills uv with the ball's place on the sheet; without a sheet the ball is drawn as
    // an ordinary sprite and uv goes unused.
    engine::Texture2D* sheet = BallShading::sheetForDrawing(this, uv);
    if (!sheet) {
        Sprite::draw(renderer, transform);
        return;
    }
    const engine::Size& size = getContentSize();
    const engine::Quad quad = engine::Renderer::makeQuad(
        transform, {0, 0, size.width, size.height}, uv,
        engine::Renderer::vertexColor(getDisplayedColor(), getDisplayedOpacity()));
    renderer.drawQuad(quad, sheet, getProgramState(), getBlendFunc());
}

void Ball::changeTo(BALL_TYPE type) {
    ballType = type;
    initWithFile();
}

void Ball::addProp(PROP_TYPE type) {
    // The old badge goes first: removeProp also sets propType to PROP_NONE, which would wipe the
    // new kind if it ran after the next line.
    if (propSprite) removeProp();
    propType = type;
    // Children are placed from the ball's lower corner, so (26, 26) is the middle of a picture 52
    // wide and high.
    const engine::Vec2 centre(kRadius, kRadius);
    propSprite = engine::Sprite::create(StringUtil::numbered("prop/%d.png", type));
    if (propSprite) {
        propSprite->setPosition(centre);
        addChild(propSprite);
    }
    if (engine::Sprite* halo = engine::Sprite::create("effect/prop_buttom.png")) {
        halo->setPosition(centre);
        addChild(halo);
        // The halo doubles in 0.1 s, fades in 0.4 s and then takes itself off, so no pointer to it
        // is kept.
        halo->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 2.0f),
                                                 engine::FadeOut::create(0.4f),
                                                 engine::RemoveSelf::create()));
    }
    SoundManager::playAddProp();
}

void Ball::removeProp() {
    if (!propSprite) return;
    propSprite->removeFromParent();
    // The parent may have held the last reference to the badge, so the plain pointer is cleared at
    // once.
    propSprite = nullptr;
    propType = PROP_NONE;
}

void Ball::setPosition(float x, float y) {
    // The base is named explicitly: an unqualified call with a point would reach the override
    // below, which calls back here without end.
    Sprite::setPosition(engine::Vec2(x, y));
    // The shadow is a sibling of the ball, not a child, so that it can lie below all balls of the
    // layer; it therefore has to wait until the ball has a parent.
    if (!shadowSprite && getParent()) {
        if (engine::Sprite* shadow = engine::Sprite::create("ball/shadow.png")) {
            getParent()->addChild(shadow, kShadowZOrder);
            shadowSprite = shadow;
        }
    }
    // A ball at (100, 200) has its shadow at (106, 194).
    if (shadowSprite) shadowSprite->setPosition(x + kShadowOffset, y - kShadowOffset);
}

void Ball::setPosition(const engine::Vec2& position) {
    setPosition(position.x, position.y);
}

void Ball::removeFromParent() {
    // As a sibling, the shadow would stay on the screen if only the ball were removed.
    if (shadowSprite) {
        shadowSprite->removeFromParent();
        shadowSprite = nullptr;
    }
    // The parent may hold the last reference; nothing touches the ball after this.
    Sprite::removeFromParent();
}

void Ball::moveToPoint(int index, const std::vector<engine::Vec2>& path) {
    // Callers never ask for a point off the path; the guard keeps a bad index from reading
    // outside it.
    if (index < 0 || static_cast<std::size_t>(index) >= path.size()) return;
    // Read before the move, because the roll is worked out from the difference between old and new
    // position.
    const engine::Vec2 from = getPosition();
    currentPoint = index;
    setPosition(path[static_cast<std::size_t>(index)]);
    const engine::Vec2 moved = getPosition() - from;

    // The surface turns by the distance travelled: the new step is applied on the left.
    const engine::Quaternion aboutX = glm::angleAxis(moved.y / kRadius, engine::Vec3(1, 0, 0));
    // Distance over radius is the angle in radians: 13 to the right gives 13 / 26 = 0.5 about the
    // y axis, while vertical travel turns about x.
    const engine::Quaternion aboutY = glm::angleAxis(moved.x / kRadius, engine::Vec3(0, 1, 0));
    rotation = glm::mat4_cast(aboutY * aboutX) * rotation;
    // Only the matrix changes with a step, so the uniform is set directly instead of binding the
    // whole shading again.
    if (engine::ProgramState* state = getProgramState()) state->setUniformMat4("rotate", rotation);
}

void Ball::flyToNext() {
    ChainHost& host = *BallSeqControl::host;
    const float speed = static_cast<float>(host.shotSpeed);
    // The direction has length 1, so a speed of 20 along (0.6, 0.8) moves the shot by (12, 16) in
    // a frame.
    const float x = getPositionX() + speed * moveVector.x;
    const float y = getPositionY() + speed * moveVector.y;
    const engine::Size field = host.getFieldSize();
    // Tests the next position before going there; a point exactly on the edge still counts as on
    // the screen.
    const bool offScreen = x > field.width || x < 0 || y > field.height || y < 0;
    if (!offScreen) {
        setPosition(x, y);
        return;
    }
    // A shot that leaves the screen breaks the combo streak.
    engine::RefPtr<Ball> keep(this);
    // The local reference keeps the ball alive while its parent and the host let go of it.
    removeFromParent();
    host.flyingBall = nullptr;
    host.comboCount = 0;
    host.resetCannonPower();
}

void Ball::do_eliminateFrom([[maybe_unused]] BallSeq* seq, int score) {
    ChainHost& host = *BallSeqControl::host;
    const engine::Vec2 position = getPosition();
    host.showScoreEffect(position, score);

    // Without a layer or a sprite there is no burst, but score, removal and the elimination count
    // go on.
    engine::Sprite* burst = host.ballLayer ? engine::Sprite::create() : nullptr;
    if (burst) {
        burst->setPosition(position);
        host.ballLayer->addChild(burst, kBurstZOrder);
        std::vector<engine::FiniteTimeAction*> steps;
        if (engine::Animation* animation =
                engine::AnimationCache::getInstance().getAnimation("effect_0"))
            steps.push_back(engine::Animate::create(animation));
        // Runs even when the animation is not found, so each counted burst is also counted down.
        // The host is looked up again because it may be gone by the time the burst ends.
        steps.push_back(engine::CallFunc::create([] {
            if (BallSeqControl::host) --BallSeqControl::host->elimAnimCount;
        }));
        steps.push_back(engine::RemoveSelf::create());
        burst->runAction(engine::Sequence::create(steps));
    }
    // From here on only locals are used, since this call may drop the last reference to the ball.
    removeFromParent();
    // Only a burst that plays is counted: a rushing chain waits for the count to reach 0.
    if (burst) ++host.elimAnimCount;
    host.addEliminatedNumber();
}

void Ball::showEliminationFlash(const char* picture, float startScale) {
    engine::Sprite* layer = BallSeqControl::host->ballLayer;
    engine::Sprite* flash = layer ? engine::Sprite::create(picture) : nullptr;
    if (!flash) return;
    // The flash belongs to the layer, so it plays on for its 0.3 + 0.1 + 0.1 = 0.5 s after the
    // ball has gone.
    flash->setPosition(getPosition());
    flash->setScale(startScale);
    layer->addChild(flash, kFlashZOrder);
    flash->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.3f, 0.8f), engine::DelayTime::create(0.1f),
        engine::FadeOut::create(0.1f), engine::RemoveSelf::create()));
}

void Ball::eliminateFrom(BallSeq* seq, int score) {
    SoundManager::playElimination();
    do_eliminateFrom(seq, score);
}

void Ball::lightingEliminateFrom(BallSeq* seq, int score) {
    // The flash reads the ball's position, so it comes before do_eliminateFrom, which may end the
    // ball's life.
    showEliminationFlash("effect/lighting.png", 0.2f);
    SoundManager::playLighting();
    do_eliminateFrom(seq, score);
}

void Ball::bombEliminateFrom(BallSeq* seq, int score) {
    showEliminationFlash("effect/bomb.png", 0.3f);
    SoundManager::playBomb();
    do_eliminateFrom(seq, score);
}
