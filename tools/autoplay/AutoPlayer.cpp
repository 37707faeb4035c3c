#include "AutoPlayer.h"

#include "ShotValue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "chain/Ball.h"
#include "chain/BallSeq.h"
#include "chain/BallSeqControl.h"
#include "chain/ChainRules.h"
#include "data/DataManager.h"
#include "engine/platform/Director.h"
#include "engine/platform/FrameDriver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "play/PlayScene.h"
#include "shooter/Cannon.h"

namespace {

// Frames of chain movement forecast: longer than any flight across the field.
constexpr int kForecastFrames = 72;
// A shot at least this good is not worth a walk to another emplacement; one from there must
// be better by the margin, and the cannon stays put for a while after a move.
constexpr float kGoodShot = 3;
constexpr float kMoveMargin = 1.5f;
constexpr int kFramesBetweenMoves = 60;

// A uniform number in (0, 1], from the game's random source.
float uniform() {
    return (static_cast<float>(lrand48()) + 1.0f) / 2147483648.0f;
}

}  // namespace

AutoPlayer::AutoPlayer(engine::FrameDriver& driver, Skill skill)
    : _driver(driver), _skill(std::move(skill)) {}

PlayScene* AutoPlayer::runningPlay() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene || director->isInTransition()) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* play = dynamic_cast<PlayScene*>(child); play && play == playScene) return play;
    return nullptr;
}

bool AutoPlayer::canFire(const PlayScene& play) {
    return !play.lost && !play.allTasksDone && play.pauseDepth == 0 && play.cannon &&
           play.ballLayer && !play.flyingBall && play.cannon->getReadyBallType() != BALL_NONE &&
           BallSeqControl::canShoot();
}

bool AutoPlayer::calm(const std::vector<ChainForecast>& chains, const ShotOutcome& outcome) {
    if (outcome.hit && !chains[static_cast<std::size_t>(outcome.chain)].calm()) return false;
    // A chain making room or closing a gap may be back in the shot's way any moment.
    for (const ChainForecast& chain : chains)
        if (chain.size() > 0 && !chain.hittable()) return false;
    return true;
}

void AutoPlayer::followShot(const PlayScene& play) {
    if (!_shot || play.flyingBall == _shot.get()) return;
    int chain = -1, place = -1;
    for (std::size_t c = 0; c < BallSeqControl::ballSeqs.size() && chain < 0; ++c) {
        const auto& balls = BallSeqControl::ballSeqs[c]->getBalls();
        for (std::size_t i = 0; i < balls.size(); ++i) {
            if (balls[i] != _shot.get()) continue;
            chain = static_cast<int>(c);
            place = static_cast<int>(i);
        }
    }
    // A ball joining in front of the head is matched at once and may be gone already.
    const bool joins = _expected.joins;
    if (chain >= 0 ? (joins && chain == _expected.chain && place == _expected.place)
                   : (!joins || _expected.place == 0))
        ++_tally.landed;
    _shot = nullptr;
}

ShotPlan AutoPlayer::planFrom(const PlayScene& play, const std::vector<ChainForecast>& chains,
                              const FieldView& view) {
    const Ball* waiting = play.cannon->getWaitBall();
    return ShotPlanner(chains, view)
        .plan(play.cannon->getReadyBallType(), waiting ? waiting->getBallType() : BALL_NONE);
}

const engine::Sprite* AutoPlayer::betterEmplacement(const PlayScene& play, const engine::Node& root,
                                                    const std::vector<ChainForecast>& chains,
                                                    const ShotPlan& here) const {
    if ((here.found && here.value >= kGoodShot) || _sinceMove < kFramesBetweenMoves) return nullptr;
    const engine::Sprite* best = nullptr;
    float bestValue = (here.found ? here.value : ShotValue::kMiss) + kMoveMargin;
    for (const engine::Sprite* emplacement : play.emplacements) {
        if (emplacement->getPosition() == play.shooterPosition) continue;
        const ShotPlan there =
            planFrom(play, chains, FieldView(play, root, emplacement->getPosition()));
        if (there.found && there.value > bestValue) {
            best = emplacement;
            bestValue = there.value;
        }
    }
    return best;
}

int AutoPlayer::decisionTime() const {
    if (_skill.reactionSpreadFrames <= 0) return _skill.reactionFrames;
    return _skill.reactionFrames + static_cast<int>(lrand48() % (_skill.reactionSpreadFrames + 1));
}

std::vector<ChainForecast> AutoPlayer::look(const PlayScene& play) const {
    std::vector<ChainForecast> chains;
    const int toCome = play.generating ? std::max(play.ballQuota - play.generatedBallCount, 0) : 0;
    // Without a forecast the chains are seen standing where they are now.
    const int frames = _skill.forecasts ? kForecastFrames : 0;
    // In level order, which is the order the game tests a shot against them.
    for (const BallSeq* seq : BallSeqControl::ballSeqs)
        chains.emplace_back(*seq, frames, toCome);
    return chains;
}

bool AutoPlayer::wantsBomb(const PlayScene& play, const std::vector<ChainForecast>& chains) const {
    if (_skill.firstBombLevel <= 0 || DataManager::currentLevel + 1 < _skill.firstBombLevel ||
        play.bombRequest || play.getBombPrice() > DataManager::getMyCoins())
        return false;
    return std::any_of(chains.begin(), chains.end(), [](const ChainForecast& chain) {
        return chain.size() > 0 && ChainRules::nearPathEnd(chain.point(0, 0), chain.pathLength());
    });
}

bool AutoPlayer::tapBomb(const PlayScene& play) {
    if (!play.bombPanel) return false;
    for (const engine::Node* child : play.bombPanel->getChildren()) {
        if (!dynamic_cast<const engine::Button*>(child)) continue;
        const int bought = play.bombsBought;
        _driver.tap(play.bombPanel->convertToWorldSpace(child->getPosition()));
        // Counted only when the game sold it.
        _tally.bombs += play.bombsBought - bought;
        return true;
    }
    return false;
}

ShotPlan AutoPlayer::choose(const PlayScene& play, const std::vector<ChainForecast>& chains,
                            const FieldView& view) const {
    ShotPlan shot = planFrom(play, chains, view);
    // A player who does not think of the swap fires what the cannon holds.
    if (shot.swap && _skill.swapPercent < 100 && lrand48() % 100 >= _skill.swapPercent)
        shot = ShotPlanner(chains, view).best(play.cannon->getReadyBallType());
    return shot;
}

void AutoPlayer::act() {
    ++_sinceMove;
    PlayScene* play = runningPlay();
    if (play) followShot(*play);
    if (!play || !canFire(*play)) {
        _readyFrames = 0;
        return;
    }
    if (_readyFrames == 0) _decisionFrames = decisionTime();
    if (++_readyFrames < _decisionFrames) return;

    const std::vector<ChainForecast> chains = look(*play);
    if (wantsBomb(*play, chains) && tapBomb(*play)) {
        _readyFrames = 0;
        return;
    }
    const engine::Node& root = *engine::Director::getInstance()->getRunningScene();
    const FieldView view(*play, root, play->shooterPosition);
    const ShotPlan shot = choose(*play, chains, view);
    if (const engine::Sprite* there = betterEmplacement(*play, root, chains, shot)) {
        _driver.tap(view.toScreen(there->getPosition()));
        _sinceMove = 0;
        _readyFrames = _decisionFrames / 2;
        return;
    }
    if (!shot.found) return;
    // A careful player lets a gliding ball or the pause after a removal pass before trusting
    // its eye on that chain.
    if (!calm(chains, shot.outcome) && _readyFrames < _decisionFrames + _skill.patienceFrames)
        return;
    if (shot.swap) {
        _driver.tap(view.toScreen(view.cannonPoint()));
        ++_tally.swaps;
        // The swap is a touch of its own: the shot follows after a moment's thought.
        _readyFrames = _decisionFrames / 2;
        return;
    }
    fire(*play, view, shot);
}

void AutoPlayer::fire(const PlayScene& play, const FieldView& view, const ShotPlan& shot) {
    // The hand strays around the muzzle by the skill's error.
    const engine::Vec2 muzzle = view.muzzleFor(shot.release);
    const float angle = strayAngle();
    const engine::Vec2 arm = shot.release - muzzle;
    const engine::Vec2 strayed =
        muzzle + engine::Vec2(arm.x * std::cos(angle) - arm.y * std::sin(angle),
                              arm.x * std::sin(angle) + arm.y * std::cos(angle));
    release(view, view.releaseFires(strayed) ? strayed : shot.release);
    if (play.flyingBall) {
        _shot = play.flyingBall;
        _expected = shot.outcome;
        ++_tally.shots;
    }
    _readyFrames = 0;
}

float AutoPlayer::strayAngle() const {
    if (_skill.aimErrorDegrees <= 0) return 0;
    // Box and Muller: two uniform numbers make one normally distributed one.
    const float u = uniform(), v = uniform();
    const float normal =
        std::sqrt(-2.0f * std::log(u)) * std::cos(2 * std::numbers::pi_v<float> * v);
    return normal * _skill.aimErrorDegrees * std::numbers::pi_v<float> / 180.0f;
}

void AutoPlayer::release(const FieldView& view, engine::Vec2 point) {
    const engine::Vec2 screen = view.toScreen(point);
    _driver.touchBegan(screen);
    _driver.touchMoved(screen);
    _driver.touchEnded(screen);
}
