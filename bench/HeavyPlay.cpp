/*
 * Plays a level by itself and keeps the board busy for measuring. start stores the level and seed,
 * and begin builds the scene and alternates aim and step until the chains are on screen and a shot
 * is flying. From then on prepareFrame, followed by step, plays one frame, beginning the level
 * again first when it has ended. Shots go through the driver as taps, as a player's would.
 */
#include "HeavyPlay.h"

#include <stdlib.h>

#include <array>
#include <vector>

#include "chain/Ball.h"
#include "chain/BallSeq.h"
#include "chain/BallSeqControl.h"
#include "data/DataManager.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "play/PlayScene.h"
#include "shooter/Cannon.h"

namespace {

// Touches reach the play layer 0.6 s after it was built.
constexpr int kTouchDelayFrames = 40;
// Taps this close to a cannon base would move the cannon instead of firing.
constexpr float kBaseReach = 110;
// Long enough for four chains to come on screen and a shot to leave.
constexpr int kWarmUpLimit = 3000;
// The visible balls that every chain needs on the field before begin calls the level busy.
constexpr int kBusyBallsPerChain = 3;
constexpr float kFieldWidth = 720;
constexpr float kFieldHeight = 1280;

bool nearBase(const PlayScene& scene, engine::Vec2 point) {
    for (const engine::Sprite* base : scene.emplacements)
        if (point.distance(base->getPosition()) < kBaseReach) return true;
    return false;
}

// The edges do not count: a ball at x = 0 or x = 720 is outside.
bool onField(engine::Vec2 p) {
    return p.x > 0 && p.x < kFieldWidth && p.y > 0 && p.y < kFieldHeight;
}

}  // namespace

HeavyPlay::HeavyPlay(const std::string& assetRoot, const std::string& firstFolder)
    : _game(assetRoot, firstFolder) {}

HeavyPlay::~HeavyPlay() = default;

// Tries the levels in turn and returns the number of the heaviest, or 0 when none could be loaded.
// It resets the progress and changes the current level on its way.
int HeavyPlay::heaviestLevel() {
    freshProgress();
    int best = 0;
    // Paths, then path points, then balls to come: compared in that order.
    std::array<std::size_t, 3> bestWeight{};
    for (int level = 1; level <= 70; ++level) {
        DataManager::setCurrentLevel(level - 1);
        if (!DataManager::loadCurrentLevelData()) continue;
        std::array<std::size_t, 3> weight{
            static_cast<std::size_t>(DataManager::getCurrentPathNum()), 0, 0};
        for (int i = 0; i < DataManager::getCurrentPathNum(); ++i)
            weight[1] += DataManager::getCurrentPathByIndex(i).size();
        engine::RefVector<MyTaskData> tasks;
        DataManager::fillCurrentAllTask(tasks);
        for (const MyTaskData* task : tasks)
            weight[2] += static_cast<std::size_t>(task->getTargetNumber());
        // Arrays compare from the first element on, so {4, 900, 50} beats {3, 2000, 400}. On a tie
        // the lower level stays.
        if (weight > bestWeight) {
            best = level;
            bestWeight = weight;
        }
    }
    return best;
}

PlayScene* HeavyPlay::scene() const {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // The tag is checked before playScene is handed out, so callers get null while some other
    // scene is running.
    if (!running || running->getTag() != PlayScene::kSceneTag) return nullptr;
    return playScene;
}

int HeavyPlay::ballsOnBoard() {
    int count = 0;
    for (const BallSeq* seq : BallSeqControl::ballSeqs)
        count += static_cast<int>(seq->getBalls().size());
    return count;
}

bool HeavyPlay::start(int level, long seed) {
    _level = level;
    _seed = seed;
    _restartsSinceStart = 0;
    return begin(seed);
}

bool HeavyPlay::begin(long seed) {
    freshProgress();
    DataManager::setCurrentLevel(_level - 1);
    // Seeded before the scene is made, so that numbers drawn from this generator during the
    // building already follow from the seed.
    srand48(seed);
    engine::Scene* made = PlayScene::createScene();
    if (!made || made->getTag() != PlayScene::kSceneTag) return false;
    engine::Director::getInstance()->runWithScene(made);
    _framesInLevel = 0;
    for (int frame = 0; frame < kWarmUpLimit; ++frame) {
        aim();
        step();
        PlayScene* play = scene();
        if (!play || play->lost) return false;
        // Without chains the loop below would find nothing to object to, so an empty board has to
        // start as not full.
        bool full = !BallSeqControl::ballSeqs.empty();
        for (const BallSeq* seq : BallSeqControl::ballSeqs) {
            int shown = 0;
            for (const Ball* ball : seq->getBalls())
                shown += ball->isVisible() && onField(ball->getPosition());
            full = full && shown >= kBusyBallsPerChain;
        }
        if (full && play->flyingBall) return true;
    }
    return false;
}

void HeavyPlay::aim() {
    PlayScene* play = scene();
    // One shot at a time: nothing is fired while a ball is flying, before touches arrive, or once
    // the level is decided.
    if (!play || _framesInLevel < kTouchDelayFrames || play->lost || play->allTasksDone ||
        play->flyingBall || !play->cannon || !BallSeqControl::canShoot())
        return;
    const BALL_TYPE ready = play->cannon->getReadyBallType();
    if (ready == BALL_NONE) return;
    // A ball of the ready colour when there is one (a likely elimination), else any ball.
    std::vector<engine::Vec2> same;
    std::vector<engine::Vec2> any;
    for (const BallSeq* seq : BallSeqControl::ballSeqs) {
        for (const Ball* ball : seq->getBalls()) {
            const engine::Vec2 at = ball->getPosition();
            if (!ball->isVisible() || !onField(at) || nearBase(*play, at)) continue;
            any.push_back(at);
            if (ball->getBallType() == ready) same.push_back(at);
        }
    }
    const std::vector<engine::Vec2>& targets = same.empty() ? any : same;
    if (targets.empty()) return;
    // The shot counter walks through the targets without drawing a random number: shot 7 with 3
    // targets takes index 1. begin does not reset it.
    _game.driver().tap(targets[static_cast<std::size_t>(_shots) % targets.size()]);
    ++_shots;
}

bool HeavyPlay::restartIfOver() {
    const PlayScene* play = scene();
    // Having no play scene counts as over, just like a lost or finished level.
    if (play && !play->lost && !play->allTasksDone) return false;
    ++_restarts;
    // Gives every restart a seed of its own: after start with seed 5, the first restart uses 6 and
    // the second 7.
    ++_restartsSinceStart;
    // A level that cannot be brought back to a busy state is played from wherever it is.
    begin(_seed + _restartsSinceStart);
    return true;
}

void HeavyPlay::prepareFrame() {
    // Comes before aim, so that the shot is aimed at the new scene. A restart runs the whole
    // warm-up, up to 3000 steps, inside this call.
    restartIfOver();
    aim();
}

void HeavyPlay::step() {
    _game.driver().step();
    // Warm-up frames pass through here as well, so aim's touch delay is counted from the start of
    // the level.
    ++_framesInLevel;
}

void HeavyPlay::playFrame() {
    prepareFrame();
    step();
}
