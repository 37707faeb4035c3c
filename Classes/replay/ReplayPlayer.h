#pragma once

#include <string>

#include "engine/input/ViewInput.h"
#include "engine/platform/Director.h"
#include "replay/LevelEndWatch.h"
#include "replay/Replay.h"

/// Plays a replay back into the running game: before each step the input, host requests and
/// outside draws recorded for it reach the game as they did, and after each step the level
/// that ended (or did not) is held against the recording. While it plays, no input of the
/// player's and no request of the host reaches the game; the back key (Escape) and closing
/// the window stop it.
class ReplayPlayer : public engine::ViewInputObserver, public engine::StepObserver {
  public:
    enum class Verdict {
        PLAYING,   ///< not at its end yet
        MET,       ///< played to its last frame, every recorded outcome met
        DIVERGED,  ///< an outcome differed; `message` says where
        STOPPED,   ///< the player stopped it
    };

    /// Plays `replay` (kept for the player's life).
    explicit ReplayPlayer(const Replay& replay);
    /// Stops listening.
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    /// Listens to the director, its dispatcher and the host from now on: call at the point
    /// the recorder began, once the game has opened.
    void attach();
    /// The run is over: a replay that ended before its last frame diverged there.
    void finish();
    Verdict verdict() const { return _verdict; }
    /// What diverged, or where it stopped or ended, in the player's words.
    const std::string& message() const { return _message; }

    bool willHandle(const engine::ViewInput& input) override;
    void didHandle(const engine::ViewInput&) override {}
    void beforeStep(std::uint64_t frame) override;
    void afterStep(std::uint64_t frame) override;

  private:
    void deliver(const ReplayEvent& event);
    void diverge(std::uint64_t frame, int score);
    void settle(Verdict verdict, std::string message);
    void detach();

    const Replay& _replay;
    std::size_t _nextEvent = 0;
    std::size_t _nextOutcome = 0;
    LevelEndWatch _levelEnds;
    Verdict _verdict = Verdict::PLAYING;
    std::string _message;
};
