/*
 * Runs the game inside this process for the autoplayer, one level per call to `play`. The engine
 * and the game keep their state in globals, so `install` wires them to this object's folders,
 * silent sound and desktop host, once at construction and again whenever `freshProgress` has reset
 * them. `play` then picks the level, seeds the random numbers, builds the scene and hands it to
 * `LevelRun`. The pack chosen through `usePack` is shared by the whole process and takes effect at
 * the next `install`.
 */
#include "HeadlessGame.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "AutoPlayer.h"
#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "menus/ImageManager.h"
#include "play/HintBook.h"
#include "play/PlayScene.h"
#include "replay/ReplaySetup.h"
#include "shell/CallBack.h"
#include "shell/DesktopHost.h"
#include "shell/GameGlobals.h"
#include "shell/Tool.h"

namespace {

// The banner's share of the screen width, as at launch.
constexpr float kBannerShare = 0.13f;

std::string makeSaveFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "autoplay-XXXXXX").string();
    // `mkdtemp` creates the folder and writes its final name over the X's in this same buffer. On
    // failure the empty string comes back, which the destructor takes as nothing to delete.
    if (!mkdtemp(pattern.data())) return {};
    return pattern + "/";
}

}  // namespace

std::string HeadlessGame::_packFolder;
LevelPack::Description HeadlessGame::_pack;

std::string HeadlessGame::usePack(const std::string& folder, int lastLevel) {
    // Cleared before the checks, so a refused pack leaves the game's own levels in force and not
    // the pack chosen earlier.
    _packFolder.clear();
    if (folder.empty()) return "";
    LevelPack::Description pack = LevelPack::read(folder);
    if (!pack.fault.empty()) return pack.fault;
    // With 12 levels in the pack and a `lastLevel` of 15 the pack is refused; 12 itself is
    // accepted.
    if (lastLevel > pack.levels) {
        return "the pack \"" + pack.name + "\" has " + std::to_string(pack.levels) +
               " levels, no level " + std::to_string(lastLevel);
    }
    _pack = pack;
    _packFolder = folder;
    return "";
}

HeadlessGame::HeadlessGame(const std::string& assetRoot, const std::string& firstFolder)
    : _assetRoot(assetRoot), _firstFolder(firstFolder), _saves(makeSaveFolder()) {
    install();
}

HeadlessGame::~HeadlessGame() {
    // The screens save as they go: the save folder must outlive them.
    GameGlobals::resetAll();
    // Taking an error code keeps `remove_all` from throwing on a file system error, which in a
    // destructor would end the process.
    std::error_code error;
    if (!_saves.empty()) std::filesystem::remove_all(_saves, error);
}

void HeadlessGame::install() {
    engine::Log::setSink(
        [](engine::LogLevel level, const std::string& tag, const std::string& text) {
            if (level >= engine::LogLevel::Warning)
                std::fprintf(stderr, "%s: %s\n", tag.c_str(), text.c_str());
        });
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(_assetRoot);
    files.addSearchPath("res");
    if (!_packFolder.empty()) LevelPack::install(_packFolder, _pack);
    // The `true` puts this folder ahead of the search paths already set, so its files win over
    // those of the same name in "res".
    if (!_firstFolder.empty()) files.addSearchPath(_firstFolder, true);
    files.setWritablePath(_saves);
    engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::SilentAudioBackend>());
    Tool::setHost(std::make_unique<DesktopHost>());
    // A screen 720 wide gives a banner height of 93.6.
    CallBack::_adHight = engine::Director::getInstance()->getVisibleSize().width * kBannerShare;
    // It plays as a player who has seen every hint: none holds its chains or takes a touch.
    HintBook::assumeAllShown();
}

// The order matters: the old screens save as they go, so they are reset before the folder is
// emptied, and the configuration is loaded only once no earlier save is left for it to find.
void HeadlessGame::freshProgress() {
    GameGlobals::resetAll();
    install();
    std::error_code error;
    // The folder itself stays, as it remains the writable path. If it cannot be opened, the error
    // code makes the loop end at once instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(_saves, error))
        std::filesystem::remove_all(entry.path(), error);
    DataManager::loadConfig();
    ImageManager::preLoad();
}

std::unique_ptr<ReplayRecorder> HeadlessGame::recorder(int level, const Skill& skill,
                                                       long seed) const {
    if (_recordFolder.empty()) return nullptr;
    Replay header = ReplaySetup::header(seed, ReplayStart::Screen::LEVEL);
    header.start.loadingMs = DesktopHost::kDefaultLoadingMs;
    header.start.giftCount = DesktopHost::kNoGifts;
    header.start.visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    char name[128];
    // Level 7 with seed 3 gives "level-07-", the skill's name, then "-seed-3.replay". Playing the
    // same level, skill and seed again gives the same name.
    std::snprintf(name, sizeof name, "level-%02d-%s-seed-%ld.replay", level, skill.name.c_str(),
                  seed);
    return std::make_unique<ReplayRecorder>((std::filesystem::path(_recordFolder) / name).string(),
                                            std::move(header));
}

LevelResult HeadlessGame::play(int level, const Skill& skill, long seed, int frameLimit) {
    freshProgress();
    // Levels count from 1 here and from 0 in `DataManager`.
    DataManager::setCurrentLevel(level - 1);
    std::unique_ptr<ReplayRecorder> replay = recorder(level, skill, seed);
    // Seeded before the scene is created, so that numbers drawn while the level is being built
    // also follow from `seed`.
    srand48(seed);
    LevelResult result;
    result.level = level;
    // A level that cannot be played gets another screen in its place: nothing to play then.
    engine::Scene* scene = PlayScene::createScene();
    // This early result carries only the level: `finished` is false and the counts are 0, just as
    // if no frame had been played.
    if (!scene || scene->getTag() != PlayScene::kSceneTag) return result;
    engine::Director::getInstance()->runWithScene(scene);
    if (replay) replay->attach();
    AutoPlayer player(_driver, skill);
    // Replaces the whole result, the level included, which `toResult` reads back from
    // `DataManager`.
    result = LevelRun(_driver, &player).toResult(frameLimit);
    if (replay && !replay->finish())
        std::fprintf(stderr, "autoplay: could not write the replay of level %d\n", level);
    return result;
}
