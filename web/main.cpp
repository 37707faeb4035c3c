// The browser entry of tavo-2: the page has loaded the asset pack into the file system; the
// game opens on the page's canvas, sized to it, and runs from the browser's animation frame.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "data/DataManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "shell/AppDelegate.h"
#include "shell/Tool.h"
#include "shell/WebHost.h"

namespace {

// Where the page's asset pack is mounted, and the save folder (IndexedDB: saves.pre.js).
constexpr const char* kAssetRoot = "/assets";
constexpr const char* kSaveFolder = "/saves/";

}  // namespace

int main() {
    ENGINE_LOG_DEBUG("main", "main: starting tavo-2 in the browser");
    srand48(static_cast<long>(std::time(nullptr)));
    auto& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(kAssetRoot);
    std::error_code error;
    std::filesystem::create_directories(kSaveFolder, error);
    files.setWritablePath(kSaveFolder);
    files.onWritten = [] { EM_ASM(Module['syncSaves']();); };
    Tool::setHost(std::make_unique<WebHost>());

    // The visible frame is fixed at launch, from the canvas the page laid out; later resizes
    // letterbox it, as a desktop window does.
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    engine::SdlWindowView::Options window;
    if (cssWidth >= 1 && cssHeight >= 1) {
        window.width = static_cast<int>(cssWidth);
        window.height = static_cast<int>(cssHeight);
    }
    // The page goes on after main returns: the application lives as long as the page.
    auto* app = new AppDelegate;
    app->setWindowOptions(window);
    return app->runInBrowser();
}
