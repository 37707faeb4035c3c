/*
 * Sets up a playable scene without real assets and gives the tests the means to build chains and
 * shoot at them. The constructor writes plain pictures to a temporary folder, points the engine at
 * it, registers the animation and digits, and runs a scene whose scheduled callback drives play. A
 * test then calls usePaths, which creates the chains, and usually startTask, layOut and fly before
 * step() runs frames. Paths, chains and caches live in globals, so the destructor resets them as
 * well as deleting the folder.
 */
#include "ChainFixture.h"

#include <stb/stb_image_write.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "chain/BallSeqControl.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "menus/Number.h"
#include "shell/GameGlobals.h"

namespace {

// A square picture of one colour.
void writePicture(const std::string& root, const std::string& name, int size) {
    // Four bytes a pixel, each 200, so alpha is 200 as well and the picture is a slightly
    // see-through grey.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4, 200);
    const std::filesystem::path full = std::filesystem::path(root) / name;
    // stbi_write_png does not create folders, so "ball/" or "fonts/combo/" must exist before it
    // opens the file.
    std::filesystem::create_directories(full.parent_path());
    if (!stbi_write_png(full.string().c_str(), size, size, 4, rgba.data(), size * 4))
        throw std::runtime_error("cannot write " + full.string());
}

}  // namespace

ChainTest::ChainTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavo-chain-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name only after
    // this call. Each fixture gets a folder of its own, and tests running side by side do not
    // share files.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    root = pattern;
    for (int kind = 0; kind <= 6; ++kind) {
        // 52 pixels matches the 52-point spacing of a closed chain, so neighbouring balls just
        // touch.
        writePicture(root, "ball/" + std::to_string(kind) + ".png", 52);
        writePicture(root, "prop/" + std::to_string(kind) + ".png", 20);
    }
    for (const char* name : {"ball/shadow.png", "effect/prop_buttom.png", "effect/lighting.png",
                             "effect/bomb.png", "effect/freez.png", "effect/dangerous_1.png",
                             "effect/burst.png", "fonts/combo/combo.png"})
        writePicture(root, name, 8);
    // Kept under root so that removing the one folder also removes the saved progress.
    std::filesystem::create_directories(root + "/saves");
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(root);
    files.setWritablePath(root + "/saves");

    auto log = std::make_unique<SoundLog>();
    // Taken before the move, after which log is null. The audio engine owns the object; sounds
    // only observes it.
    sounds = log.get();
    engine::AudioEngine::getInstance().setBackend(std::move(log));

    DataManager::loadConfig();

    // The ball-burst animation: four frames of 0.05 s.
    engine::Animation* burst = engine::Animation::create(0.05f);
    for (int i = 0; i < 4; ++i)
        burst->addSpriteFrameWithFile("effect/burst.png");
    engine::AnimationCache::getInstance().addAnimation(burst, "effect_0");

    // Picture digits for the score and combo numerals.
    for (int digit = 0; digit <= 9; ++digit) {
        engine::SpriteFrameCache::getInstance().addSpriteFrame(
            engine::SpriteFrame::create("effect/burst.png", {0, 0, 8, 8}),
            "chain_digit_" + std::to_string(digit));
    }
    // Both series use the same digit frames, whose names this pattern has to match.
    for (const char* series : {"number_4", "number_7"})
        Number::getInstance()->loadNumber(series, "chain_digit_%d", 0);

    engine::Scene* root_scene = engine::Scene::create();
    scene = PlayScene::createWithoutScreen();
    root_scene->addChild(scene);
    // The fixture supplies the ball layer itself, and layOut and fly both add their balls to it.
    scene->ballLayer = engine::Sprite::create();
    scene->ballLayer->setContentSize({720, 1280});
    scene->ballLayer->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    scene->addChild(scene->ballLayer);
    scene->schedule(
        [](float) {
            // The chains go first, so a shot is tested where fly put it before it moves. The
            // update can also use the shot up, which is why flyingBall is checked only afterwards.
            BallSeqControl::update();
            if (playScene->flyingBall) playScene->flyingBall->flyToNext();
        },
        "myUpdate");
    engine::Director::getInstance()->runWithScene(root_scene);
}

ChainTest::~ChainTest() {
    // The fixture's pictures go with their folder; textures and programs are also let go
    // here rather than at process exit, where the caches outlive the engine's lists of them.
    GameGlobals::resetAll();
    // The overload with an error code does not throw on a file system error; an exception leaving
    // a destructor would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

// The index of a point equals its x, so a ball at point 900 is at x = 900. A length of 800 ends at
// x = 799.
DataManager::Path ChainTest::straightPath(int length) {
    DataManager::Path path;
    for (int i = 0; i < length; ++i)
        path.emplace_back(static_cast<float>(i), 600.0f);
    return path;
}

// Starting at i = 1 avoids repeating the corner: bentPath(500, 500) runs to (499, 600), goes on at
// (499, 601) and ends at (499, 1100), 1000 points in all. It needs along to be at least 1, since
// back() on an empty path is undefined.
DataManager::Path ChainTest::bentPath(int along, int up) {
    DataManager::Path path = straightPath(along);
    // A copy, because emplace_back may move the points and leave a reference dangling.
    const engine::Vec2 corner = path.back();
    for (int i = 1; i <= up; ++i)
        path.emplace_back(corner.x, corner.y + static_cast<float>(i));
    return path;
}

// The paths are stored before init, since the chains refer to them by index. A second call
// replaces the chains, so fetch chain() again afterwards.
void ChainTest::usePaths(const std::vector<DataManager::Path>& paths) {
    DataManager::_paths = paths;
    BallSeqControl::init(0, static_cast<int>(paths.size()));
}

MyTaskData* ChainTest::startTask(int target, int velocity, int activePaths, int colours,
                                 std::vector<int> props, std::vector<int> runs) {
    MyTaskData* task = MyTaskData::create(target, velocity, activePaths, colours, props, runs);
    scene->currentTask = task;
    // The quota adds up over tasks, as generatedBallCount does: after a task of 4, a task of 6
    // raises it to 10 and six more balls enter.
    scene->ballQuota += target;
    scene->generating = true;
    BallSeqControl::reset(activePaths);
    return task;
}

// An index out of range throws; a negative one turns into a huge unsigned value and throws too.
BallSeq* ChainTest::chain(int index) const {
    return BallSeqControl::ballSeqs.at(static_cast<std::size_t>(index));
}

std::vector<Ball*> ChainTest::layOut(BallSeq* seq, int headPoint,
                                     const std::vector<BALL_TYPE>& colours) {
    std::vector<Ball*> laid;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        Ball* ball = Ball::create(colours[i]);
        scene->ballLayer->addChild(ball, 11);
        seq->paushBack(ball);
        // The cast keeps the arithmetic signed. With a head at 900, three balls land at 900, 848
        // and 796.
        ball->moveToPoint(headPoint - ChainRules::kSpacing * static_cast<int>(i), seq->getPath());
        laid.push_back(ball);
    }
    return laid;
}

// Only moves balls and records no gap, so a test that wants a roll back must also call
// addRollBack. For balls at 900, 848, 796 and 744, index 2 and 200 points give 900, 848, 596 and
// 544.
void ChainTest::openGapBefore(BallSeq* seq, int index, int points) {
    const engine::RefVector<Ball>& balls = seq->getBalls();
    for (std::size_t i = static_cast<std::size_t>(index); i < balls.size(); ++i)
        balls[i]->moveToPoint(balls[i]->getCurrentPoint() - points, seq->getPath());
}

Ball* ChainTest::fly(BALL_TYPE colour, engine::Vec2 position) {
    Ball* ball = Ball::create(colour);
    scene->ballLayer->addChild(ball, 11);
    ball->setPosition(position);
    scene->flyingBall = ball;
    return ball;
}

// Needs a chain with at least one ball and a place from 0 to its size. The offset is along x, so
// it suits only the level part of a path. For balls at 990 and 938, place 1 puts the shot at 980,
// 10 units from the first and 42 from the second.
Ball* ChainTest::shootInto(BallSeq* seq, int place, BALL_TYPE colour) {
    const engine::RefVector<Ball>& balls = seq->getBalls();
    // Ten units off a ball along the path: that ball is hit, on the side the shot is on.
    const engine::Vec2 along(10, 0);
    if (place == 0) return fly(colour, balls.front()->getPosition() + along);
    return fly(colour, balls[static_cast<std::size_t>(place - 1)]->getPosition() - along);
}

void ChainTest::step(int frames) {
    driver.step(frames);
}

bool ChainTest::stepUntilCalm(BallSeq* seq, int limit) {
    for (int i = 0; i < limit; ++i) {
        // Tested before stepping, so a chain that is already calm uses no frame. Only SEQ_MOVE
        // counts: a finished chain, or a shot still in flight, keeps the wait going.
        if (seq->getSeqState() == SEQ_MOVE && !seq->isSettling() && !seq->getInserting() &&
            !scene->flyingBall)
            return true;
        step();
    }
    return false;
}

std::vector<BALL_TYPE> ChainTest::coloursOf(const BallSeq* seq) {
    std::vector<BALL_TYPE> colours;
    for (Ball* ball : seq->getBalls())
        colours.push_back(ball->getBallType());
    return colours;
}

// Differences between neighbours show the gaps: 52 means the balls touch, more means there is
// space between them.
std::vector<int> ChainTest::pointsOf(const BallSeq* seq) {
    std::vector<int> points;
    for (Ball* ball : seq->getBalls())
        points.push_back(ball->getCurrentPoint());
    return points;
}
