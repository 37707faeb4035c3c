// The desktop entry of tavo-2: reads the command line, finds the assets and the save folder,
// picks the view and runs the game.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AssetRoot.h"
#include "CommandLine.h"
#include "DataFolder.h"
#include "LevelPackStart.h"
#include "LevelShortcut.h"
#include "ReplayPlayback.h"
#include "ReplayRecording.h"
#include "WindowSettings.h"
#include "data/DataManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/OffscreenView.h"
#include "engine/render/Renderer.h"
#include "shell/AppDelegate.h"
#include "shell/DesktopHost.h"
#include "shell/HostSignalWatch.h"
#include "shell/Tool.h"

namespace {

namespace fs = std::filesystem;

// Whether `assets` holds the game's "res" tree; when not, says what is wrong with the path.
bool hasAssets(const std::string& assets) {
    std::error_code error;
    fs::file_status res = fs::status(fs::path(assets) / "res", error);
    // A path that leads nowhere is reported with the missing-assets hint below.
    if (error && res.type() != fs::file_type::not_found) {
        std::fprintf(stderr, "tavo2: cannot use the assets folder %s: %s\n", assets.c_str(),
                     error.message().c_str());
        return false;
    }
    if (!fs::is_directory(res)) {
        std::fprintf(stderr, "tavo2: no game assets in %s (build them, or pass --assets DIR)\n",
                     assets.c_str());
        return false;
    }
    return true;
}

// `folder` made absolute, without a trailing separator.
std::string absoluteFolder(const std::string& folder) {
    fs::path path = fs::absolute(folder).lexically_normal();
    if (path.filename().empty()) path = path.parent_path();
    return path.string();
}

// Starts SDL's video for the game's window, when a window would be seen. Without a display
// SDL quietly takes a driver that shows nothing (offscreen), and the game would run unseen
// until killed. A developer who names such a driver in SDL_VIDEODRIVER asked for it and gets
// it, with a reminder. The video stays up for the window: one connection to the display.
bool startVideoForAWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ENGINE_LOG_ERROR("render", "no video: %s", SDL_GetError());
        std::fputs("tavo2: no display: set DISPLAY, or use --offscreen\n", stderr);
        return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver != "offscreen" && driver != "dummy" && driver != "evdev") return true;
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) {
        ENGINE_LOG_WARN("render", "SDL_VIDEODRIVER=%s: the window is not shown", chosen);
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::fputs("tavo2: no display: set DISPLAY, or use --offscreen\n", stderr);
    return false;
}

// Installs the view the command line asks for; a window is made by the launch itself.
bool installView(const CommandLine& line) {
    engine::Director* director = engine::Director::getInstance();
    if (line.headless) {
        director->setOpenGLView(std::make_unique<engine::HeadlessView>(720, 1280));
    } else if (line.offscreen) {
        auto view = std::make_unique<engine::OffscreenView>(720, 1280);
        if (!view->isValid()) {
            std::fprintf(stderr, "tavo2: no offscreen GL context: %s\n", SDL_GetError());
            return false;
        }
        director->setOpenGLView(std::move(view));
        director->setRenderer(std::make_unique<engine::Renderer>());
    }
    return true;
}

bool writeScreenshot(const std::string& file) {
    auto* view =
        dynamic_cast<engine::SdlWindowView*>(engine::Director::getInstance()->getOpenGLView());
    if (!view || view->getLastFrame().empty() || !view->writePNG(view->getLastFrame(), file)) {
        std::fprintf(stderr, "tavo2: could not write the screenshot %s\n", file.c_str());
        return false;
    }
    return true;
}

// Where the window's settings live: beside the saves, for a window only. Without a save
// folder (or while another copy saves there) there is nowhere to keep them: "", and never the
// working folder.
std::string windowSettingsFile(bool windowed) {
    const std::string& folder = engine::FileUtils::getInstance().getWritablePath();
    if (!windowed || folder.empty()) return "";
    return folder + WindowSettings::kFileName;
}

// The window opens as the player left it, unless the command line says otherwise.
WindowSettings openingWindow(const CommandLine& line, const std::string& file) {
    WindowSettings window = file.empty() ? WindowSettings{} : WindowSettings::load(file);
    if (line.windowWidth) {
        window.width = line.windowWidth;
        window.height = line.windowHeight;
    }
    window.fullscreen = window.fullscreen || line.fullscreen;
    return window;
}

// Keeps the window's size, place and fullscreen for the next start.
void rememberWindow(WindowSettings& window, const std::string& file) {
    auto* view =
        dynamic_cast<engine::SdlWindowView*>(engine::Director::getInstance()->getOpenGLView());
    if (!view || file.empty() || !DataManager::notSavingReason().empty()) return;
    window.remember(view->getPlacement());
    window.save(file);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto line = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::fprintf(stderr, "tavo2: %s\n\n%s", error.c_str(), CommandLine::usage().c_str());
        return 2;
    }
    if (line->help || line->version) {
        std::fputs((line->help ? CommandLine::usage() : CommandLine::versionText()).c_str(),
                   stdout);
        return 0;
    }
    ENGINE_LOG_DEBUG("main", "main: starting tavo-2");
    // Without a window nobody listens: no need to look for a sound card.
    if (line->headless || line->offscreen) setenv("SDL_AUDIODRIVER", "dummy", 0);
    const long seed = line->seed ? *line->seed : static_cast<long>(std::time(nullptr));
    srand48(seed);

    std::string assets = AssetRoot::find(line->assetsDir);
    if (!hasAssets(assets)) return 1;
    const bool windowed = !line->headless && !line->offscreen;
    if (!line->replay.empty()) {
        if (windowed && !startVideoForAWindow()) return 1;
        const int status = installView(*line) ? ReplayPlayback::run(*line, assets) : 1;
        if (windowed) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return status;
    }
    auto& files = engine::FileUtils::getInstance();
    // A level pack is checked on its own files before the game's are in reach.
    const std::string packFolder = line->levelsDir.empty() ? "" : absoluteFolder(line->levelsDir);
    LevelPack::Description pack;
    if (!packFolder.empty()) {
        if (std::string fault = LevelPackStart::check(packFolder, line->level, pack);
            !fault.empty()) {
            std::fprintf(stderr, "tavo2: %s\n", fault.c_str());
            return 1;
        }
    }
    if (windowed && !startVideoForAWindow()) return 1;
    files.setDefaultResourceRootPath(assets);
    if (!packFolder.empty()) LevelPack::install(packFolder, pack);
    // Held until the program ends: a second copy on the same folder then plays without saving.
    DataFolder saveFolder(line->dataDir);
    files.setWritablePath(saveFolder.path());
    Tool::setHost(std::make_unique<DesktopHost>(line->loadingMs, line->giftCount));
    if (!installView(*line)) return 1;
    if (line->level) LevelShortcut::install(line->level);

    int status;
    {
        AppDelegate app;
        HostSignalWatch terminationEndsTheGame;
        const std::string windowFile = windowSettingsFile(windowed);
        WindowSettings window = openingWindow(*line, windowFile);
        app.setWindowOptions(window.windowOptions());
        app.setPauseOnFocusLoss(window.pauseOnFocusLoss);
        std::optional<ReplayRecording> recording;
        if (!line->record.empty()) recording.emplace(*line, seed, app);
        status = app.run({.realTime = windowed,
                          .maxFrames = line->frames,
                          .keepFrames = !line->screenshot.empty()});
        if (recording && !recording->finish() && status == 0) status = 1;
        rememberWindow(window, windowFile);
        if (status == 0 && !line->screenshot.empty() && !writeScreenshot(line->screenshot))
            status = 1;
        // Screens save what changed as they go; this writes anything still pending.
        engine::Director::getInstance()->reset();
        DataManager::saveData();
    }
    if (windowed) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return status;
}
