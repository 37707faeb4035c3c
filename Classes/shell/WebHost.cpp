#include "shell/WebHost.h"

#include <emscripten.h>

#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "shell/QuitPrompt.h"

bool WebHost::rateGame() {
    QuitPrompt::show();
    return true;
}

bool WebHost::exitApp() {
    ENGINE_LOG_INFO("Host", "exitApp: the page says thanks for playing");
    // A page has no process end that would write what is still pending.
    DataManager::saveData();
    engine::Director::getInstance()->end();
    EM_ASM(if (Module['onGameExit']) Module['onGameExit'](););
    return true;
}
