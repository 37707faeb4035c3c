/*
 * Plays a recorded replay in the app and turns the outcome into an exit code. The run reads the
 * file, points the shared FileUtils at the assets and a temporary save folder, applies the
 * replay's starting progress and compares fingerprints before anything is played. On a match it
 * sets the host, and the play step attaches a ReplayPlayer once the app has launched and hands
 * back its verdict.
 */
#include "ReplayPlayback.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "CommandLine.h"
#include "LevelShortcut.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "replay/ReplayFormat.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayProgress.h"
#include "replay/ReplaySetup.h"
#include "shell/AppDelegate.h"
#include "shell/DesktopHost.h"
#include "shell/Tool.h"

namespace {

namespace fs = std::filesystem;

// A save folder of the replay's own under the system's temporary folder, removed with it.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::error_code error;
        std::string pattern = (fs::temp_directory_path(error) / "tavo2-replay-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so the pattern then holds the real folder name.
        // On failure the path stays empty, which makes run stop with 1.
        if (!error && mkdtemp(pattern.data())) _path = pattern + "/";
    }
    ~ScratchFolder() {
        std::error_code error;
        // An empty path means no folder was made, so there is nothing to remove. A failed removal
        // lands in the error code instead of throwing from the destructor.
        if (!_path.empty()) fs::remove_all(_path, error);
    }
    // A copy would remove the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return _path; }

  private:
    std::string _path;
};

std::optional<Replay> readReplay(const std::string& file, ReplayFormat::Fault& fault) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) {
        fault.reason = "it cannot be read: " + error.message();
        return std::nullopt;
    }
    // Tested before reading, so an oversized file is never loaded into memory. A file of exactly
    // the maximum size is still accepted.
    if (size > ReplayFormat::kMaxFileBytes) {
        fault.reason =
            "the file is larger than a replay can be (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that cannot be opened leaves the stream failed without end-of-file; it is reported
    // here instead of being parsed as empty text.
    if (!in && !in.eof()) {
        fault.reason = std::string("it cannot be read: ") + std::strerror(errno);
        return std::nullopt;
    }
    return ReplayFormat::read(text, fault);
}

std::string describe(const ReplayFingerprint& fingerprint) {
    return "rules " + std::to_string(fingerprint.rules) + ", levels " + fingerprint.levels;
}

// Plays `replay` in the app; returns the player's verdict and message.
ReplayPlayer::Verdict play(const CommandLine& line, const Replay& replay, std::string& message) {
    const ReplayStart& start = replay.start;
    const bool windowed = !line.headless && !line.offscreen;
    AppDelegate app;
    // A pause on lost focus would stop the game at a point the recording knows nothing of.
    app.setPauseOnFocusLoss(false);
    app.setDesktopControls(start.desktopControls);
    app.setVisibleWidth(start.visibleWidth);
    if (line.windowWidth)
        app.setWindowOptions({.width = line.windowWidth,
                              .height = line.windowHeight,
                              .fullscreen = line.fullscreen});
    if (start.screen == ReplayStart::Screen::LEVEL)
        app.setOpening([&replay] { ReplaySetup::openLevel(replay); });
    ReplayPlayer player(replay);
    app.setOnLaunched([&player] { player.attach(); });
    // A replay of no frames still gets the one step that settles it.
    app.run({.realTime = windowed, .maxFrames = replay.frames > 0 ? replay.frames : 1});
    player.finish();
    engine::Director::getInstance()->reset();
    message = player.message();
    return player.verdict();
}

}  // namespace

int ReplayPlayback::run(const CommandLine& line, const std::string& assets) {
    ReplayFormat::Fault fault;
    std::optional<Replay> replay = readReplay(line.replay, fault);
    if (!replay) {
        std::fprintf(stderr, "tavo2: the replay %s is refused: %s\n", line.replay.c_str(),
                     fault.describe().c_str());
        return 1;
    }
    // Lives until this function returns, so the folder is removed on each later return, after the
    // game has ended.
    ScratchFolder scratch;
    if (scratch.path().empty()) {
        std::fputs("tavo2: no scratch folder for the replay's saves\n", stderr);
        return 1;
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // These paths are set before the progress is applied, so the look-ups and saves that follow
    // use the assets and the scratch folder, not the player's saves.
    files.setDefaultResourceRootPath(assets);
    files.setWritablePath(scratch.path());
    files.addSearchPath("res");
    ReplayProgress::apply(replay->start);
    const ReplayFingerprint here = ReplaySetup::fingerprint();
    if (!(here == replay->fingerprint)) {
        std::fprintf(stderr,
                     "tavo2: the replay %s was made with other rules or level data (%s; this "
                     "game has %s): it is not played\n",
                     line.replay.c_str(), describe(replay->fingerprint).c_str(),
                     describe(here).c_str());
        return 1;
    }
    // The loading time and gift count come from the recording, not from this command line.
    Tool::setHost(std::make_unique<DesktopHost>(replay->start.loadingMs, replay->start.giftCount));
    if (replay->start.openLevel) LevelShortcut::install(replay->start.openLevel);
    // Replaces the seed set at program start. It comes right before play, so the steps above
    // cannot use up numbers of the recorded sequence.
    if (replay->start.screen == ReplayStart::Screen::LOADING) srand48(replay->seed);
    std::string message;
    const ReplayPlayer::Verdict verdict = play(line, *replay, message);
    // Divergence alone is a failure here; a replay the player stopped also ends with 0.
    if (verdict == ReplayPlayer::Verdict::DIVERGED) {
        std::fprintf(stderr, "tavo2: %s\n", message.c_str());
        return kDiverged;
    }
    std::printf("tavo2: the replay %s\n", message.c_str());
    return 0;
}
