#pragma once

#include <string>
#include <vector>

#include "chain/BallKinds.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Math3D.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Sprite.h"

class BallSeq;

/// One marble: in a chain, in the cannon or in flight. It knows its kind, its power-up and
/// its place on its chain's path, rolls as it moves from point to point, keeps its drop shadow
/// beside it and plays its own elimination looks; matching is the chain's business.
class Ball : public engine::Sprite {
  public:
    /// Turning by distance / radius makes the surface roll without slipping.
    static constexpr float kRadius = 26;

    /// A new ball of `type` without power-up at path point 1; returned even when its picture
    /// is missing, null only when the plain sprite cannot be made.
    static Ball* create(BALL_TYPE type);
    /// Initialises only the plain sprite.
    bool init() override;
    /// The picture of a ball of `type` ("ball/%d.png").
    static std::string getPictureFile(BALL_TYPE type);

    /// The index of the path point the ball stands on.
    virtual int getCurrentPoint() const;
    /// Sets the path point without moving the ball.
    virtual void setCurrentPoint(int point);
    /// The power-up carried, `PROP_NONE` when none.
    virtual PROP_TYPE getPropType() const;
    /// Sets the power-up kind without touching the badge.
    virtual void setPropType(PROP_TYPE type);
    /// Loads the picture of the ball's kind and resets the rolling rotation.
    virtual bool initWithFile();
    /// Binds the ball to the ball shading with its kind and rolling rotation.
    void updateGlProgramState();
    /// The ball's kind.
    virtual BALL_TYPE getBallType() const;
    /// Sets the kind without changing the picture.
    virtual void setBallType(BALL_TYPE type);
    /// The unit direction of a shot ball's flight.
    virtual engine::Vec2 getMoveVector() const;
    /// Sets the direction of flight.
    virtual void setMoveVector(engine::Vec2 direction);

    /// Becomes a ball of `type`: new picture, rotation back to identity.
    void changeTo(BALL_TYPE type);
    /// Carries `type` from now on (replacing any power-up), with its badge, halo and sound.
    void addProp(PROP_TYPE type);
    /// Drops the badge and the power-up; without a badge nothing changes.
    void removeProp();

    /// Moves the ball and its shadow (made on the first move inside a parent).
    void setPosition(float x, float y);
    /// The same, for a point.
    void setPosition(const engine::Vec2& position) override;
    /// Takes the shadow off the screen, then the ball.
    void removeFromParent() override;

    /// Steps onto point `index` of `path`, rolling by the distance travelled; a negative index
    /// is ignored.
    void moveToPoint(int index, const std::vector<engine::Vec2>& path);
    /// One frame of a shot's flight; off the screen the shot is lost and the combo streak ends.
    void flyToNext();

    /// Draws the picture from the sheet of all ball pictures where it can, so that balls of
    /// every kind share a draw call.
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;

    /// Leaves the game with the plain look, worth `score` points.
    void eliminateFrom(BallSeq* seq, int score);
    /// Leaves the game struck by lightning, worth `score` points.
    void lightingEliminateFrom(BallSeq* seq, int score);
    /// Leaves the game blown up, worth `score` points.
    void bombEliminateFrom(BallSeq* seq, int score);

    /// The accumulated rolling rotation that the shading turns the picture by.
    const engine::Mat4& getRotation() const { return rotation; }
    /// The badge of the power-up, or null.
    engine::Sprite* getPropSprite() const { return propSprite; }
    /// The drop shadow, or null before the first move inside a parent.
    engine::Sprite* getShadowSprite() const { return shadowSprite.get(); }
    /// The size of the ball's picture.
    const engine::Size& getTextureSize() const { return textureSize; }

  private:
    /// What every elimination look ends with: points, burst, counters, off the screen.
    void do_eliminateFrom(BallSeq* seq, int score);
    /// The lightning or bomb picture flaring where the ball stood.
    void showEliminationFlash(const char* picture, float startScale);

    int currentPoint = 1;
    PROP_TYPE propType = PROP_NONE;
    BALL_TYPE ballType = BALL_COLOR_0;
    engine::Vec2 moveVector;
    engine::Sprite* propSprite = nullptr;
    // Held, so that a layer clearing its children cannot leave the ball pointing at nothing.
    engine::RefPtr<engine::Sprite> shadowSprite;
    engine::Size textureSize;
    engine::Mat4 rotation{1.0f};
};
