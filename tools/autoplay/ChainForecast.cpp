#include "ChainForecast.h"

#include <algorithm>

#include "chain/Ball.h"
#include "chain/BallSeq.h"
#include "chain/ChainRules.h"

namespace {

// The stretch before the path's end over which a head becomes more and more pressing.
constexpr float kDangerStretch = 1500;
// Frames after which a chain making room or closing a gap is taken to be moving again: room
// for a ball is made in four, a gap of a few balls closes in a few more.
constexpr int kBusyFrames = 8;

}  // namespace

ChainForecast::ChainForecast(const BallSeq& seq, int frames, int toCome) : _path(&seq.getPath()) {
    const SeqState state = seq.getSeqState();
    _hittable = state == SEQ_MOVE || state == SEQ_FINISHED;
    _busy = state == SEQ_MAKE_ROOM || state == SEQ_ROLL_BACK;
    const bool still = seq.getInserting() || seq.isSettling();
    _calm = state == SEQ_FINISHED || (state == SEQ_MOVE && !still);

    std::vector<int> now;
    for (const Ball* ball : seq.getBalls()) {
        _marbles.push_back({ball->getBallType(), ball->getPropType()});
        now.push_back(ball->getCurrentPoint());
    }
    _points.reserve(static_cast<std::size_t>(frames) + 1);
    _points.push_back(now);
    int freeze = seq.getFreezeFrames(), slow = seq.getSlowFrames(), fast = seq.getFastFrames();
    const bool moving = state == SEQ_MOVE && !still;
    for (int frame = 1; frame <= frames; ++frame) {
        // The game counts the power-ups down before it moves the chain.
        freeze = std::max(freeze - 1, 0);
        slow = std::max(slow - 1, 0);
        fast = std::max(fast - 1, 0);
        if (moving) {
            const int speed = now.empty() ? 0
                                          : ChainRules::advanceSpeed(now.front(), seq.getVelocity(),
                                                                     freeze, slow, fast);
            advance(now, speed, toCome);
        }
        _points.push_back(now);
    }
}

void ChainForecast::push(std::vector<int>& points, int speed) {
    if (speed <= 0) return;
    const int last = static_cast<int>(points.size()) - 1;
    const int tail = points.back();
    for (int k = 0; k <= last; ++k) {
        int& point = points[static_cast<std::size_t>(last - k)];
        const long target = ChainRules::pushTarget(tail, speed, k);
        if (point >= target) break;
        point = static_cast<int>(target);
    }
}

bool ChainForecast::hittableAt(int frame) const {
    return _hittable || (_busy && frame >= kBusyFrames);
}

void ChainForecast::advance(std::vector<int>& points, int speed, int& toCome) const {
    // An empty chain takes its first ball at the start without moving.
    if (points.empty()) {
        if (toCome > 0) {
            points.push_back(1);
            --toCome;
        }
        return;
    }
    push(points, speed);
    if (speed > 0 && toCome > 0 && points.front() < pathLength() - 1 &&
        points.back() > ChainRules::kSpacing) {
        points.push_back(1);
        --toCome;
    }
}

int ChainForecast::count(int frame) const {
    return static_cast<int>(
        _points[static_cast<std::size_t>(std::clamp(frame, 0, frames()))].size());
}

int ChainForecast::point(int ball, int frame) const {
    const std::size_t at = static_cast<std::size_t>(std::clamp(frame, 0, frames()));
    return _points[at][static_cast<std::size_t>(ball)];
}

engine::Vec2 ChainForecast::position(int ball, int frame) const {
    return pathPoint(point(ball, frame));
}

bool ChainForecast::onPath(int ball, int frame) const {
    return point(ball, frame) < pathLength() - 1;
}

engine::Vec2 ChainForecast::pathPoint(int point) const {
    if (_path->empty()) return {};
    return (*_path)[static_cast<std::size_t>(std::clamp(point, 0, pathLength() - 1))];
}

float ChainForecast::danger() const {
    if (_marbles.empty()) return 0;
    const float left = static_cast<float>(pathLength() - point(0, 0));
    return 1.0f - std::clamp(left, 0.0f, kDangerStretch) / kDangerStretch;
}
