// Matching: when runs go, what they are worth, how the gaps they leave are queued, the combo
// counts, and the lightning, colour-change, same-colour and bomb removals.
#include <algorithm>

#include "chain/Ball.h"
#include "chain/BallSeq.h"
#include "chain/BallSeqControl.h"
#include "chain/ChainHost.h"

using ChainRules::kSpacing;

namespace {

// A ball removed from a run of n is worth n + 9 down to 10 points, head side first.
constexpr int kRunPoints = 9;
// The chain pauses this long after every removal.
constexpr float kSettleSeconds = 0.25f;

// The combo banner, once a chain reaction has run out of gaps.
void showComboIfAny(ChainHost& host, bool noGapsLeft) {
    if (noGapsLeft && host.rollbackComboCount > 0) host.showComboEffect();
}

}  // namespace

void BallSeq::tryEliminateLinkedBall(int index, bool shot) {
    if (inserting) inserting = false;
    const int count = static_cast<int>(balls.size());
    if (index < 0 || index >= count) {
        doElimiate(false, shot, 0, 0);
        return;
    }
    auto colourAt = [this](int i) { return balls[static_cast<std::size_t>(i)]->getBallType(); };
    const BALL_TYPE colour = colourAt(index);

    if (colour == BALL_COLORFUL && shot) {
        const auto [first, run] = colourfulReach(index);
        addRollBack(first, run);
        doElimiate(true, true, first, run);
        return;
    }

    int first = index;
    while (first > 0 && colourAt(first - 1) == colour)
        --first;
    if (first == index && !shot) {
        // The two balls that met across the closed gap differ.
        doElimiate(false, false, index, 0);
        return;
    }
    int last = index;
    while (last < count - 1 && colourAt(last + 1) == colour)
        ++last;
    const int run = last - first + 1;
    if (run >= 3) {
        addRollBack(first, run);
        doElimiate(true, shot, first, run);
    } else {
        doElimiate(false, shot, first, run);
    }
}

std::pair<int, int> BallSeq::colourfulReach(int index) const {
    // The colourful ball takes the runs on both sides of it, whatever their colours and
    // lengths.
    const int count = static_cast<int>(balls.size());
    auto colourAt = [this](int i) { return balls[static_cast<std::size_t>(i)]->getBallType(); };
    int first = index;
    if (index > 0) {
        first = index - 1;
        while (first > 0 && colourAt(first - 1) == colourAt(index - 1))
            --first;
    }
    int last = index;
    if (index < count - 1) {
        last = index + 1;
        while (last < count - 1 && colourAt(last + 1) == colourAt(index + 1))
            ++last;
    }
    return {first, last - first + 1};
}

void BallSeq::doElimiate(bool eliminate, bool shot, int index, int count) {
    ChainHost& host = *BallSeqControl::host;
    if (!eliminate) {
        if (shot) {
            // The shot matched nothing: the streak is broken.
            host.comboCount = 0;
            host.rollbackComboCount = 0;
            host.resetCannonPower();
        } else {
            showComboIfAny(host, gaps.empty());
        }
        postTryEliminate(false, -1);
        return;
    }

    if (shot) {
        host.rollbackComboCount = 0;
        host.addComboElimnate();
    } else {
        host.addRollbackComboElimnate();
        showComboIfAny(host, gaps.empty());
    }
    const int headPoint = balls[static_cast<std::size_t>(index)]->getCurrentPoint();
    for (int j = 0; j < count && index < static_cast<int>(balls.size()); ++j) {
        engine::RefPtr<Ball> ball(balls[static_cast<std::size_t>(index)]);
        ball->eliminateFrom(this, count + kRunPoints - j);
        balls.erase(static_cast<std::size_t>(index));
    }
    postTryEliminate(true, headPoint);
}

void BallSeq::postTryEliminate(bool eliminated, int headPoint) {
    ChainHost& host = *BallSeqControl::host;
    if (eliminated) {
        settling = true;
        engine::RefPtr<BallSeq> self(this);
        host.runAfter(kSettleSeconds, [self] { self->settling = false; });
        if (!host.generating) {
            if (!balls.empty()) {
                host.askCannonForAvailableColours();
            } else {
                giveClearingBonus(headPoint);
            }
        }
    }
    if (!gaps.empty()) {
        const Gap next = gaps.back();
        gaps.pop_back();
        rollIndex = next.index;
        pendingShift = next.count * kSpacing;
        seqState = SEQ_ROLL_BACK;
    } else {
        seqState = SEQ_MOVE;
    }
}

void BallSeq::giveClearingBonus(int headPoint) {
    // The farther from the path end the chain was cleared, the more and the larger the
    // pop-ups along the rest of the path.
    const int length = pathLength();
    if (length <= 0) return;
    const int clearedAt = headPoint + kSpacing;
    int points =
        std::max(1, static_cast<int>(static_cast<double>(length - clearedAt) * 10 * 5 / length));
    for (int p = length - 1; p > clearedAt; p -= kSpacing) {
        BallSeqControl::host->showScoreEffect((*path)[static_cast<std::size_t>(p)], points);
        if (points > 1) --points;
    }
}

void BallSeq::lightingEliminate(int index, int count) {
    const int headPoint = balls[static_cast<std::size_t>(index)]->getCurrentPoint();
    if (index > 0) gaps.push_back({index, count});
    for (int j = 0; j < count && index < static_cast<int>(balls.size()); ++j) {
        engine::RefPtr<Ball> ball(balls[static_cast<std::size_t>(index)]);
        ball->lightingEliminateFrom(this, count + kRunPoints - j);
        balls.erase(static_cast<std::size_t>(index));
    }
    postTryEliminate(true, headPoint);
}

void BallSeq::changeColorTo(int index, int count, BALL_TYPE type) {
    const int end = std::min(index + count, static_cast<int>(balls.size()));
    for (int i = std::max(index, 0); i < end; ++i)
        balls[static_cast<std::size_t>(i)]->changeTo(type);
    if (!BallSeqControl::host->generating) BallSeqControl::host->askCannonForAvailableColours();
}

int BallSeq::tryEliminateAllSameColorBall(BALL_TYPE type) {
    const int count = static_cast<int>(balls.size());
    std::vector<engine::RefPtr<Ball>> victims;
    std::vector<Gap> groups;
    int seen = 0;
    int run = 0;
    for (int i = 0; i < count; ++i) {
        Ball* ball = balls[static_cast<std::size_t>(i)];
        if (ball->getBallType() == type) {
            victims.emplace_back(ball);
            ++run;
            ++seen;
            if (i == count - 1 && count - seen > 0) groups.push_back({count - seen, run});
        } else {
            // A group with nothing left in front of it leaves no gap to close.
            if (run > 0 && i - seen > 0) groups.push_back({i - seen, run});
            run = 0;
        }
    }
    // The group nearest the head closes first, so it goes on top.
    if (!groups.empty()) gaps.assign(groups.rbegin(), groups.rend());
    if (victims.empty()) {
        seqState = SEQ_MOVE;
        return 0;
    }
    const int headPoint = victims.front()->getCurrentPoint();
    // Here the frontmost ball is worth the least.
    int points = 10;
    for (const engine::RefPtr<Ball>& victim : victims) {
        victim->bombEliminateFrom(this, points++);
        balls.eraseObject(victim.get());
    }
    postTryEliminate(true, headPoint);
    return static_cast<int>(victims.size());
}

void BallSeq::bombFront(int count) {
    if (count <= 0) return;
    for (int j = 0; j < count && !balls.empty(); ++j) {
        engine::RefPtr<Ball> head(balls.front());
        head->bombEliminateFrom(this, count + kRunPoints - j);
        balls.erase(0);
    }
}
