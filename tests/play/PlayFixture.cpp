/*
 * Builds a small playable game in a temporary folder, then runs it frame by frame and reads back
 * what it shows and plays. The constructor points the file lookup at that folder, installs the
 * recording audio and host, and writes three path sets. A test then writes a level over one of
 * these sets and calls `play`, which builds the scene from the files, so the level has to be on
 * disk first. The engine's singletons are shared with the game, and the destructor resets the game
 * while the fixture's members still exist.
 */
#include "PlayFixture.h"

#include <stb/stb_image_write.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "data/DataManager.h"
#include "data/StringUtil.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "menus/ImageManager.h"
#include "menus/Number.h"
#include "play/HintBook.h"
#include "shell/CallBack.h"
#include "shell/GameGlobals.h"
#include "shell/Tool.h"

namespace {

// Path files: a start point, then runs one unit a step.
const std::vector<std::string> kSnakePaths{
    "20\t1150\r\nx700\r\ny1000\r\nx20\r\ny850\r\nx700",  // 2341 points
    "700\t700\r\nx20\r\ny550\r\nx700",                   // 1511 points
};
const std::vector<std::string> kShortPaths{"20\t1100\r\nx700"};
// Each path has 1411 points: the start, 680 steps across, 50 down and 680 back.
const std::vector<std::string> kThreePaths{
    "20\t1150\r\nx700\r\ny1100\r\nx20",
    "20\t950\r\nx700\r\ny900\r\nx20",
    "20\t750\r\nx700\r\ny700\r\nx20",
};

}  // namespace

PlayTest::PlayTest() {
    setUpGame();
}

void PlayTest::setUpGame() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The test's level files come first, then the generated pictures and sounds.
    files.setDefaultResourceRootPath(folder.path() + "assets");
    files.addSearchPath(TAVO_BINARY_DIR "/assets/res");
    std::filesystem::create_directories(folder.file("saves"));
    files.setWritablePath(folder.file("saves"));
    // The file lookup is a singleton, so entries cached under earlier paths must go before
    // anything is loaded from this folder.
    files.purgeCachedEntries();

    audio = &RecordingAudioBackend::installInto(engine::AudioEngine::getInstance());
    auto recording = std::make_unique<RecordingHost>();
    // The plain pointer is taken before the move, which leaves `recording` empty; a later
    // `setUpGame` replaces it along with the host.
    host = recording.get();
    Tool::setHost(std::move(recording));
    CallBack::_adHight = 720 * 0.13f;
    DataManager::loadConfig();
    DataManager::setCurrentLevel(0);
    ImageManager::preLoad();
    // A returning player: the tests of hints ask for a new one.
    HintBook::assumeAllShown();
    // Fixed so that random draws repeat from run to run; a test may seed again afterwards, as the
    // replay does.
    srand48(1234);

    writePathSet(kSnakeSet, kSnakePaths, R"([{"x":360,"y":270},{"x":180,"y":330}])");
    writePathSet(kShortSet, kShortPaths, R"([{"x":360,"y":270}])");
    writePathSet(kThreeSet, kThreePaths, R"([{"x":360,"y":270}])");
}

PlayTest::~PlayTest() {
    // The play layer saves when it goes: the writable folder and the host must still be there.
    GameGlobals::resetAll();
}

std::string PlayTest::task(int target, int velocity, int activePaths, int colours,
                           const std::string& props) {
    // `props` goes in unquoted, so it must itself be a JSON array: `task(4, 0, 1)` ends in
    // `"ballTypeNumber":3,"propType":[4],"sameBallNumber":[3]}`.
    return "{\"targetNumber\":" + std::to_string(target) +
           ",\"velocity\":" + std::to_string(velocity) +
           ",\"activePathNumber\":" + std::to_string(activePaths) +
           ",\"ballTypeNumber\":" + std::to_string(colours) + ",\"propType\":" + props +
           ",\"sameBallNumber\":[3]}";
}

void PlayTest::writeEncoded(const std::string& name, const std::string& text) const {
    folder.write("assets/" + name, StringUtil::encodeData(text));
}

void PlayTest::writeLevel(int pathSet, const std::vector<std::string>& tasks) const {
    std::string list;
    for (const std::string& one : tasks)
        list += (list.empty() ? "" : ",") + one;
    // File 1 belongs to current level 0, which `setUpGame` selects. No tasks gives an empty `task`
    // array, a level that cannot be played.
    writeEncoded("level_data_encode/1.a",
                 "{\"path\":" + std::to_string(pathSet) + ",\"task\":[" + list + "]}");
}

void PlayTest::writePathSet(int set, const std::vector<std::string>& paths,
                            const std::string& bases) const {
    const std::string folderName = "path_data_encode/" + std::to_string(set) + "/";
    writeEncoded(folderName + "c", "{\"pathNumber\":" + std::to_string(paths.size()) +
                                       ",\"bottomPosition\":" + bases + "}");
    // Path files count from 1, so `paths[0]` becomes `p_1`; `pathNumber` above must match how many
    // are written.
    for (std::size_t i = 0; i < paths.size(); ++i)
        writeEncoded(folderName + "p_" + std::to_string(i + 1), paths[i]);
    // A see-through path picture: the tests' paths have no drawing of their own.
    const std::string picture = folder.file("assets/path_png/a_" + std::to_string(set) + "_0.png");
    // The PNG writer does not create directories.
    std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
    const unsigned char clear[4] = {0, 0, 0, 0};
    stbi_write_png(picture.c_str(), 1, 1, 4, clear, 4);
}

PlayScene* PlayTest::play() {
    engine::Scene* made = PlayScene::createScene();
    scene = layerOf<PlayScene>(made);
    // A level that cannot be played yields a scene without a play layer. That scene is never run,
    // and the null return lets the caller stop, since `ADD_FAILURE` does not end the test.
    if (!scene) {
        ADD_FAILURE() << "no play scene was built";
        return nullptr;
    }
    engine::Director::getInstance()->runWithScene(made);
    step();
    return scene;
}

void PlayTest::step(int count) {
    for (int i = 0; i < count; ++i) {
        driver.step();
        ++frames;
    }
}

int PlayTest::stepUntil(const std::function<bool()>& done, int limit) {
    for (int taken = 1; taken <= limit; ++taken) {
        // The step comes before the check, so a condition that already holds still costs one frame
        // and success is at least 1. Callers can therefore test for `> 0`.
        step();
        if (done()) return taken;
    }
    return -1;
}

engine::Scene* PlayTest::running() {
    return engine::Director::getInstance()->getRunningScene();
}

engine::Vec2 PlayTest::screenPoint(const engine::Node* node) {
    // A node's position is in its parent's space, so the parent converts it; `node` must have a
    // parent.
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

// Matches each child picture against the ten digits of the series and adds them up by place:
// children showing 0, 5, 2 give 0 + 50 + 200 = 250. A missing series or a numeral without children
// gives -1.
int PlayTest::readNumeral(const engine::Node* numeral, const char* series) {
    const NumberSeries* digits = Number::getInstance()->getSeries(series);
    if (!digits || numeral->getChildrenCount() == 0) return -1;
    int value = 0;
    int place = 1;
    // Units come first.
    for (engine::Node* child : numeral->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        int found = -1;
        // A child that is not a sprite skips the loop and so counts as unreadable.
        for (int d = 0; d <= 9 && sprite; ++d) {
            const engine::SpriteFrame* frame = digits->at(d);
            // Digits may share one texture, so the rectangle has to match too.
            if (frame && frame->getTexture() == sprite->getTexture() &&
                frame->getRect() == sprite->getTextureRect())
                found = d;
        }
        if (found < 0) return -1;
        value += found * place;
        place *= 10;
    }
    return value;
}

std::string PlayTest::playingTrack() const {
    // Recorded calls outlast the music they started, so the list alone cannot tell that a track
    // has stopped.
    if (!audio->isMusicPlaying()) return "";
    // Newest first: the latest start names the current track.
    for (auto call = audio->calls().rbegin(); call != audio->calls().rend(); ++call)
        if (call->kind == RecordingAudioBackend::Call::Kind::PlayMusic) return call->name;
    return "";
}

int PlayTest::effectCount(const std::string& file) const {
    int count = 0;
    for (const RecordingAudioBackend::Call& call : audio->calls())
        count += call.kind == RecordingAudioBackend::Call::Kind::PlayEffect && call.name == file;
    return count;
}
