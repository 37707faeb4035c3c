#pragma once

#include <vector>

#include "chain/BallKinds.h"
#include "engine/math/Vec2.h"

class BallSeq;

/// What the player sees of one chain, and where it expects each ball to be in the frames to
/// come: a chain moving normally is pushed from its tail as the game pushes it (entry speed
/// before the head has rushed in, the task's speed after, power-ups counted down); any other
/// chain is expected to stand where it is. New balls come in at the path's start as the
/// tail clears it, while the task has balls to give. A chain making room or closing a gap
/// lets shots through now but is expected to be back to normal within a few frames.
class ChainForecast {
  public:
    /// One ball as seen now.
    struct Marble {
        BALL_TYPE colour;
        PROP_TYPE prop;
    };

    /// Looks at `seq` and forecasts `frames` frames ahead, with at most `toCome` new balls
    /// coming in.
    ChainForecast(const BallSeq& seq, int frames, int toCome);

    /// Whether a shot can hit the chain now (it is moving normally, or empty).
    bool hittable() const { return _hittable; }
    /// Whether a shot can be expected to hit the chain after `frame` frames.
    bool hittableAt(int frame) const;
    /// Whether nothing about the chain will change unforeseen: moving normally, no ball
    /// gliding in, no pause after a removal.
    bool calm() const { return _calm; }
    /// The balls there are now, head first.
    const std::vector<Marble>& marbles() const { return _marbles; }
    /// The number of balls there are now.
    int size() const { return static_cast<int>(_marbles.size()); }
    /// The number of balls after `frame` frames: those of now, then the new ones.
    int count(int frame) const;
    /// The number of frames forecast.
    int frames() const { return static_cast<int>(_points.size()) - 1; }

    /// The path point of ball `ball` after `frame` frames (clamped to the forecast).
    int point(int ball, int frame) const;
    /// Where ball `ball` stands after `frame` frames.
    engine::Vec2 position(int ball, int frame) const;
    /// Whether ball `ball` is still on the path after `frame` frames.
    bool onPath(int ball, int frame) const;
    /// Point `point` of the path, clamped to its ends.
    engine::Vec2 pathPoint(int point) const;
    /// The number of points of the path.
    int pathLength() const { return static_cast<int>(_path->size()); }
    /// How close the head is to the path's end: 0 far away, 1 at the end.
    float danger() const;

  private:
    /// One frame of the push from the tail at `speed` points, on `points`.
    static void push(std::vector<int>& points, int speed);
    /// One frame of a chain moving normally, as the game moves it; `toCome` new balls may
    /// still come in.
    void advance(std::vector<int>& points, int speed, int& toCome) const;

    bool _hittable;
    bool _busy;
    bool _calm;
    const std::vector<engine::Vec2>* _path;
    std::vector<Marble> _marbles;
    // _points[frame][ball]
    std::vector<std::vector<int>> _points;
};
