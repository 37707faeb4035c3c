// What the page's automation reads of the game (the browser test and the benchmark): which
// screen is showing, the coins, the score, the cannon and the music, where the frame and a
// button are on the page, so that they tap what a player would tap, and what the benchmark's
// player aims at; and one shortcut that adds coins. Linked only into the test site
// (build/web/test-site): the shipped site must not offer a page's script any of this.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "chain/Ball.h"
#include "chain/BallSeq.h"
#include "chain/BallSeqControl.h"
#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Director.h"
#include "engine/platform/SdlWindowView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/GameOver.h"
#include "menus/LevelSelectScene.h"
#include "menus/StartScene.h"
#include "play/PlayScene.h"
#include "shell/Loading.h"
#include "shooter/Cannon.h"

namespace {

std::string answer;

template <class Layer>
Layer* runningLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
    return nullptr;
}

const char* screenName() {
    if (runningLayer<Loading>()) return "loading";
    if (runningLayer<StartScene>()) return "title";
    if (runningLayer<LevelSelectScene>()) return "map";
    if (runningLayer<PlayScene>()) return "play";
    return "other";
}

engine::Node* findNamed(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findNamed(child, name)) return found;
    return nullptr;
}

// The node's anchor point in CSS pixels of the page, or "null".
const char* whereOnPage(const engine::Node* node) {
    auto* view =
        dynamic_cast<engine::SdlWindowView*>(engine::Director::getInstance()->getOpenGLView());
    if (!node || !node->getParent() || !view) return "null";
    engine::Vec2 point =
        view->designToWindow(node->getParent()->convertToWorldSpace(node->getPosition()));
    answer = "{\"x\":" + std::to_string(point.x) + ",\"y\":" + std::to_string(point.y) + "}";
    return answer.c_str();
}

// Taps this close to a cannon base would move the cannon instead of firing.
constexpr float kBaseReach = 110;

bool nearBase(const PlayScene& play, engine::Vec2 point) {
    for (const engine::Sprite* base : play.emplacements)
        if (point.distance(base->getPosition()) < kBaseReach) return true;
    return false;
}

bool onField(engine::Vec2 point) {
    const engine::Size field = engine::Director::getInstance()->getVisibleSize();
    return point.x > 0 && point.x < field.width && point.y > 0 && point.y < field.height;
}

}  // namespace

extern "C" {

/// {"screen", "coins", "score", "paused", "frames", "angle" (the barrel's, in degrees),
/// "flying" (a ball in flight), "musicOn" (the saved switch), "musicPlaying"} as JSON.
EMSCRIPTEN_KEEPALIVE const char* tavo_probe() {
    PlayScene* play = runningLayer<PlayScene>();
    const auto flag = [](bool on) { return on ? "true" : "false"; };
    answer = std::string("{\"screen\":\"") + screenName() +
             "\",\"coins\":" + std::to_string(DataManager::getMyCoins()) +
             ",\"score\":" + std::to_string(play ? play->getScore() : 0) +
             ",\"paused\":" + flag(play && play->pauseLayer) +
             ",\"frames\":" + std::to_string(engine::Director::getInstance()->getTotalFrames()) +
             ",\"angle\":" +
             std::to_string(play && play->cannon ? play->cannon->getBarrelRotation() : 0.0f) +
             ",\"flying\":" + flag(play && play->flyingBall) +
             ",\"musicOn\":" + flag(DataManager::getMusic()) +
             ",\"musicPlaying\":" + flag(engine::AudioEngine::getInstance().isMusicPlaying()) + "}";
    return answer.c_str();
}

/// Where the visible frame is drawn on the page, in CSS pixels: {"left", "top", "right",
/// "bottom"}, or null.
EMSCRIPTEN_KEEPALIVE const char* tavo_frame() {
    engine::Director* director = engine::Director::getInstance();
    auto* view = dynamic_cast<engine::SdlWindowView*>(director->getOpenGLView());
    if (!view) return "null";
    const engine::Size visible = view->getVisibleSize();
    const engine::Vec2 topLeft = view->designToWindow(engine::Vec2(0, visible.height));
    const engine::Vec2 bottomRight = view->designToWindow(engine::Vec2(visible.width, 0));
    answer = "{\"left\":" + std::to_string(topLeft.x) + ",\"top\":" + std::to_string(topLeft.y) +
             ",\"right\":" + std::to_string(bottomRight.x) +
             ",\"bottom\":" + std::to_string(bottomRight.y) + "}";
    return answer.c_str();
}

/// Where the running screen's node called `name` is on the page: {"x", "y"} or null.
EMSCRIPTEN_KEEPALIVE const char* tavo_where(const char* name) {
    return whereOnPage(findNamed(engine::Director::getInstance()->getRunningScene(), name));
}

/// Where the level map's icon of `level` (from 1) is on the page: {"x", "y"} or null.
EMSCRIPTEN_KEEPALIVE const char* tavo_level_icon(int level) {
    LevelSelectScene* map = runningLayer<LevelSelectScene>();
    if (!map || level < 1 || level > static_cast<int>(map->getLevelIcons().size())) return "null";
    return whereOnPage(map->getLevelIcons().at(level - 1));
}

/// Adds `delta` coins and saves, as a reward does: the test's change that a reload keeps.
EMSCRIPTEN_KEEPALIVE void tavo_add_coins(int delta) {
    DataManager::addCoins(delta);
    DataManager::saveData();
}

/// Whether the play screen's level has ended: lost, or every task done.
EMSCRIPTEN_KEEPALIVE int tavo_level_over() {
    PlayScene* play = runningLayer<PlayScene>();
    return play && (play->lost || play->allTasksDone);
}

/// Where the benchmark's player taps for its `shot`-th shot, or null while the cannon may not
/// fire: a ball of the ready ball's colour when one is on the field (a likely elimination),
/// else any ball, taken in turn; balls by a cannon base are left out (a tap there moves it).
EMSCRIPTEN_KEEPALIVE const char* tavo_aim(int shot) {
    PlayScene* play = runningLayer<PlayScene>();
    if (!play || play->lost || play->allTasksDone || play->pauseLayer || play->flyingBall ||
        !play->cannon || !BallSeqControl::canShoot())
        return "null";
    const BALL_TYPE ready = play->cannon->getReadyBallType();
    if (ready == BALL_NONE) return "null";
    std::vector<const Ball*> same;
    std::vector<const Ball*> any;
    for (const BallSeq* seq : BallSeqControl::ballSeqs) {
        for (const Ball* ball : seq->getBalls()) {
            const engine::Vec2 at = ball->getPosition();
            if (!ball->isVisible() || !onField(at) || nearBase(*play, at)) continue;
            any.push_back(ball);
            if (ball->getBallType() == ready) same.push_back(ball);
        }
    }
    const std::vector<const Ball*>& targets = same.empty() ? any : same;
    if (targets.empty()) return "null";
    return whereOnPage(targets[static_cast<std::size_t>(shot) % targets.size()]);
}
}
