/*
 * Builds a playable scene without a screen, so that the tests can drive a real cannon. The
 * constructor goes from pictures and save folder through sound and configuration to scene, task
 * and cannon, as the later stages use what the earlier ones made. The helpers then lay a chain,
 * fill the cannon through its own refill and shot, and read back what it holds or shows.
 */
#include "CannonFixture.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "chain/BallSeq.h"
#include "chain/BallSeqControl.h"
#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "shell/GameGlobals.h"

namespace {

// A plain picture: what the cannon does depends on the sizes of its pictures only.
void writePicture(const AssetFolder& assets, const std::string& name, int width, int height) {
    assets.writePng(name, width, height, [](int, int) {
        return engine::Color4B{200, 120, 40, 255};
    });
}

}  // namespace

CannonTest::CannonTest() {
    for (int kind = 0; kind <= 6; ++kind) {
        writePicture(assets, "ball/" + std::to_string(kind) + ".png", 52, 52);
        writePicture(assets, "ball/ring_" + std::to_string(kind) + ".png", 60, 60);
    }
    // The barrel's picture is as large as the cannon: the two share one layout.
    writePicture(assets, "cannon/cannon_0.png", 125, 160);
    writePicture(assets, "cannon/cannon_1.png", 125, 160);
    for (const char* name :
         {"cannon/power.png", "cannon/emplacement.png", "ball/shadow.png", "effect/colorful.png"})
        writePicture(assets, name, 16, 16);
    std::filesystem::create_directories(assets.path() + "/saves");
    engine::FileUtils::getInstance().setWritablePath(assets.path() + "/saves");

    auto log = std::make_unique<SoundLog>();
    // Taken before the move, which leaves `log` null: the audio engine owns the log from then on,
    // and the tests count sounds through this pointer.
    sounds = log.get();
    engine::AudioEngine::getInstance().setBackend(std::move(log));
    DataManager::loadConfig();
    srand48(2024);

    engine::Scene* root = engine::Scene::create();
    scene = PlayScene::createWithoutScreen();
    root->addChild(scene);
    scene->ballLayer = engine::Sprite::create();
    scene->ballLayer->setContentSize({720, 1280});
    scene->ballLayer->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    scene->addChild(scene->ballLayer);
    useTask(4);

    cannon = Cannon::create();
    cannon->setPosition(360, 100);
    // A new cannon has a scale of 0.1 and grows during its entrance, which is not run here; tap
    // and muzzle distances are checked at full size.
    cannon->setScale(1);
    scene->ballLayer->addChild(cannon);
    scene->cannon = cannon;
    engine::Director::getInstance()->runWithScene(root);
}

CannonTest::~CannonTest() {
    GameGlobals::resetAll();
}

MyTaskData* CannonTest::useTask(int colours) {
    MyTaskData* task = MyTaskData::create(30, 1, 1, colours, {PROP_COIN}, {3});
    scene->currentTask = task;
    return task;
}

void CannonTest::putOnBoard(const std::vector<BALL_TYPE>& colours) {
    DataManager::Path path;
    // Point i lies at (i, 900), so a place on the path is also an x: the first ball sits at 600,
    // the next at 600 - kSpacing.
    for (int i = 0; i < 1000; ++i)
        path.emplace_back(static_cast<float>(i), 900.0f);
    DataManager::_paths = {path};
    BallSeqControl::init(0, 1);
    BallSeq* seq = BallSeqControl::ballSeqs.at(0);
    int point = 600;
    for (BALL_TYPE colour : colours) {
        Ball* ball = Ball::create(colour);
        scene->ballLayer->addChild(ball, 11);
        seq->paushBack(ball);
        ball->moveToPoint(point, seq->getPath());
        point -= ChainRules::kSpacing;
    }
}

// Needs a cannon without balls, since a refill is ignored while a ready ball is there, and a
// current task to draw from.
void CannonTest::load(BALL_TYPE ready, BALL_TYPE wait) {
    // As in play: the first fill draws its ready ball from the task; a shot and a refill
    // then move `ready` up and bring `wait` in.
    cannon->moveWaiteToReady(ready);
    cannon->shootReadyBall();
    // The drawn ball must not count as a test's own shot, neither among the layer's children nor
    // in `flyingBall`.
    scene->flyingBall->removeFromParent();
    scene->flyingBall = nullptr;
    cannon->moveWaiteToReady(wait);
}

std::vector<BALL_TYPE> CannonTest::kinds() const {
    const Ball* wait = cannon->getWaitBall();
    return {cannon->getReadyBallType(), wait ? wait->getBallType() : BALL_NONE};
}

int CannonTest::childrenShowing(const char* file) const {
    // A picture that is not in the cache gives null and so a count of 0; without the null check,
    // sprites that have no texture would match it.
    engine::Texture2D* texture = engine::TextureCache::getInstance().getTextureForKey(file);
    int count = 0;
    for (engine::Node* child : cannon->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        count += texture && sprite && sprite->getTexture() == texture;
    }
    return count;
}
