#pragma once

#include <string>

#include "engine/input/ViewInput.h"
#include "engine/platform/Director.h"
#include "replay/LevelEndWatch.h"
#include "replay/RandomTrail.h"
#include "replay/Replay.h"

/// Records a game as it is played: every input the dispatcher handles and every request of
/// the host with the frame it reached the game at, numbers drawn from the game's random
/// source between its steps, and the outcome of every level. The file is written whole, as
/// the saves are, each time a level ends and when the game ends, so that a game cut short
/// keeps every level it finished.
class ReplayRecorder : public engine::ViewInputObserver, public engine::StepObserver {
  public:
    /// Records into `file` a game starting as `header` says (fingerprint, seed and start).
    ReplayRecorder(std::string file, Replay header);
    /// Stops listening.
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// Listens to the director, its dispatcher and the host from now on: call once the game
    /// has opened (its first scene made), before its first frame.
    void attach();
    /// The game has ended: writes the file with the frames played. False when it could not
    /// be written.
    bool finish();
    /// What has been recorded so far.
    const Replay& replay() const { return _replay; }

    bool willHandle(const engine::ViewInput& input) override;
    void didHandle(const engine::ViewInput& input) override;
    void beforeStep(std::uint64_t frame) override;
    void afterStep(std::uint64_t frame) override;

  private:
    /// Numbers drawn from the random source since it was last followed are an event of
    /// `frame`.
    void noteOutsideDraws(std::uint64_t frame);
    bool write(Replay::Ending ending, std::uint64_t frames);
    void detach();

    std::string _file;
    Replay _replay;
    RandomTrail _random;
    LevelEndWatch _levelEnds;
    bool _warned = false;
};
