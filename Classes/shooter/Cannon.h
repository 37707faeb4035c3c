#pragma once

#include "chain/BallKinds.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Sprite.h"

namespace engine {
class LoadingBar;
}  // namespace engine

class Ball;

/// The shooter at the bottom of the play field. It holds the ready ball at the muzzle, fired
/// next, and the waiting ball below it, which moves up after a shot; a tap swaps them. Its
/// power bar fills with eliminations in a row, and every full bar makes the waiting ball
/// colourful. It keeps its balls within the colours in play. Only the barrel turns: the node
/// stays upright on its emplacement.
class Cannon : public engine::Sprite {
  public:
    /// The node's size; the barrel and its balls are placed in it.
    static constexpr float kWidth = 125;
    static constexpr float kHeight = 160;
    /// A touch closer than this to the cannon's position is a tap on the cannon.
    static constexpr float kTapRadius = 62.5f;
    /// Where the barrel holds its two balls, in the barrel's space.
    static constexpr engine::Vec2 kReadyPosition{62.5f, 150};
    static constexpr engine::Vec2 kWaitPosition{62.5f, 60};
    /// The cannon's balls sit above the barrel's picture and the ready ball's shadow.
    static constexpr int kBallZOrder = 11;
    /// Power steps that fill the bar; the next one after a full bar makes a colourful ball.
    static constexpr int kPowerSteps = 10;

    /// A new cannon, small (scale 0.1) and without balls until its entrance; null when the
    /// sprite cannot be made.
    static Cannon* create();
    /// A new emplacement sprite, the base the cannon stands on.
    static engine::Sprite* generateBottom();
    /// Builds the barrel, its back, the cover over the balls and the power bar.
    bool init() override;

    /// The entrance: the first balls, then six turns while growing to full size in a second.
    void enterAnimation();
    /// Refills after a shot: the waiting ball moves up (or a ready ball of a random kind of
    /// the task is made) and a new waiting ball of `type` is made. Does nothing while a ready
    /// ball is there, or for a kind above the colourful ball.
    void moveWaiteToReady(BALL_TYPE type);
    /// Swaps the kinds of the two balls, with a ring of the new ready kind; needs both.
    void swapeBall();
    /// The ready ball becomes the play scene's flying ball, in the ball layer at the turned
    /// muzzle; nothing without a ready ball.
    void shootReadyBall();
    /// Whether `point` (in the ball layer's space) is strictly within the tap radius.
    bool isClicked(engine::Vec2 point) const;
    /// Turns the barrel, its back, the cover and the balls to `degrees` (clockwise, 0 = up);
    /// the cannon node itself stays upright.
    void setRotation(float degrees) override;
    /// The barrel's rotation in degrees.
    float getBarrelRotation() const;

    /// Shows `percent` (0 to 100) on the power bar.
    void setPowerBar(float percent);
    /// Empties the power count and the bar (a miss, or a shot that removed nothing).
    void resetPowerValue();
    /// One step of power; the tenth in a row empties the bar and makes the waiting ball
    /// colourful.
    void addPowerValue();
    /// The power count, 0 to 9.
    int getPowerValue() const { return powerValue; }
    /// The power bar's percentage.
    float getPowerPercent() const;
    /// Makes the waiting ball colourful, with a flash; nothing without a waiting ball.
    void changeWaitToColorFul();

    /// The ready ball's kind, or `BALL_NONE` without a ready ball.
    BALL_TYPE getReadyBallType() const;
    /// The ready ball, or null.
    Ball* getReadyBall() const { return readyBall.get(); }
    /// The waiting ball, or null.
    Ball* getWaitBall() const { return waitBall.get(); }
    /// The turning barrel, parent of the cover and the balls.
    engine::Sprite* getBarrel() const { return barrel; }
    /// The barrel's back, turning with it underneath.
    engine::Sprite* getBarrelBack() const { return barrelBack; }

    /// Binds the ball shading again on the ready ball, the flying ball and the waiting ball
    /// (after the drawing context was recreated).
    void updateGlProgramState();
    /// Keeps the two balls within the colours in play: at a new task (`newTask`) within the
    /// task's kinds, a ball outside them taking a random one; otherwise within the kinds
    /// still in the chains, a ball of a kind that left taking the smallest one there. The
    /// colourful ball always stays.
    void changeReadyAndWaitBallTypeToAviableType(bool newTask);

  private:
    /// Makes a ball of `type` at `position` on the barrel; null when it cannot be made.
    Ball* addBall(BALL_TYPE type, engine::Vec2 position);

    // Held as well as parented, so that a parent clearing its children cannot leave the cannon
    // pointing at balls that are gone.
    engine::RefPtr<Ball> readyBall;
    engine::RefPtr<Ball> waitBall;
    engine::Sprite* barrel = nullptr;
    engine::Sprite* barrelBack = nullptr;
    engine::LoadingBar* powerBar = nullptr;
    int powerValue = 0;
};
