/*
 * Returns process-wide state to its start values in four steps: the director, the game's own
 * statics, the engine's asset caches, and last the audio backend, file paths and log sink. The
 * order matters, since the earlier steps may still rely on what the later ones take away.
 */
#include "GameGlobals.h"

#include "chain/BallSeq.h"
#include "chain/BallSeqControl.h"
#include "data/DataManager.h"
#include "data/LevelPack.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/LabelSystemFont.h"
#include "engine/scene/ParticleSystemConfig.h"
#include "engine/scene/SpriteFrameCache.h"
#include "menus/ImageManager.h"
#include "menus/MyCoins.h"
#include "play/HintBook.h"
#include "shell/CallBack.h"
#include "shell/HostActivity.h"
#include "shell/Tool.h"

namespace {

// These values outlive a scene, so a new static of this kind has to be added by hand or it carries
// over into the next game.
void resetGame() {
    BallSeqControl::ballSeqs.clear();
    BallSeqControl::_taskOver = false;
    DataManager::resetForTests();
    LevelPack::reset();
    MyCoins::delayAddCoins = 0;
    HintBook::reset();
    Tool::setHost(nullptr);
    Tool::loadingMsTime = Tool::kDefaultLoadingMs;
    Tool::loadingOver = false;
    Tool::onSkipLoading = nullptr;
    Tool::hostRequestGate = nullptr;
    CallBack::_adHight = 0;
    ImageManager::_load = false;
}

void forgetAssets() {
    engine::TextureCache::getInstance().removeAllTextures();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::AnimationCache::getInstance().removeAllAnimations();
    engine::ProgramCache::getInstance().removeAllPrograms();
    engine::BitmapFont::purgeCache();
    engine::ParticleSystemConfig::forgetReported();
    engine::LabelSystemFont::forgetReported();
}

void resetEnvironment() {
    engine::AudioEngine::getInstance().setBackend(nullptr);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath("");
    files.setSearchPaths({});
    files.setWritablePath("");
    // The sink goes last, so whatever the earlier steps log still reaches the one the caller set.
    engine::Log::setSink({});
}

}  // namespace

void GameGlobals::resetAll() {
    engine::Director::getInstance()->reset();
    resetGame();
    forgetAssets();
    resetEnvironment();
}
