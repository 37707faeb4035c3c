/*
 * Builds the replay's header from the seed and command line before the game runs, attaches a
 * recorder when the launch is over, and writes the file at the end.
 */
#include "ReplayRecording.h"

#include <cstdio>

#include "CommandLine.h"
#include "engine/base/FileUtils.h"
#include "replay/ReplaySetup.h"
#include "shell/AppDelegate.h"

ReplayRecording::ReplayRecording(const CommandLine& line, long seed, AppDelegate& app)
    : _file(line.record) {
    // The saves and level files are then found as the launch will find them.
    engine::FileUtils::getInstance().addSearchPath("res");
    Replay header = ReplaySetup::header(seed, ReplayStart::Screen::LOADING);
    header.start.loadingMs = line.loadingMs;
    header.start.giftCount = line.giftCount;
    header.start.openLevel = line.level;
    app.setPauseOnFocusLoss(false);
    _recorder = std::make_unique<ReplayRecorder>(_file, std::move(header));
    // The callback keeps a pointer to this object, which must therefore stay in place until the
    // launch is over.
    app.setOnLaunched([this] { _recorder->attach(); });
}

bool ReplayRecording::finish() {
    if (_recorder->finish()) return true;
    std::fprintf(stderr, "tavo2: could not write the replay %s\n", _file.c_str());
    return false;
}
