/*
 * Feeds recorded events back into the game and holds its finished levels against the recording.
 * The director's step callbacks drive it: `beforeStep` hands out the events due, `afterStep`
 * checks outcomes and then the last frame. The cursors `_nextEvent` and `_nextOutcome` only move
 * forward, so both lists must be in frame order. Each ending goes through `settle`, which keeps
 * the first verdict and ends the director; after that no event is delivered and no outcome
 * compared.
 */
#include "replay/ReplayPlayer.h"

#include <stdlib.h>

#include "engine/input/EventDispatcher.h"
#include "shell/Tool.h"

namespace {
std::uint64_t framesNow() {
    return engine::Director::getInstance()->getTotalFrames();
}
}  // namespace

ReplayPlayer::ReplayPlayer(const Replay& replay) : _replay(replay) {}

ReplayPlayer::~ReplayPlayer() {
    detach();
}

void ReplayPlayer::attach() {
    engine::Director* director = engine::Director::getInstance();
    director->setStepObserver(this);
    director->getEventDispatcher()->setViewInputObserver(this);
    // The gate captures `this`, so it must be cleared before the player is destroyed; the
    // destructor does that through `detach`.
    Tool::hostRequestGate = [this](Tool::HostRequest request) {
        // Closing the window (or the host's exit) stops the replay; nothing else gets in.
        if (request == Tool::HostRequest::EXIT)
            settle(Verdict::STOPPED, "stopped at frame " + std::to_string(framesNow()));
        return false;
    };
}

// Clears the three hooks without looking at who holds them, so another observer must not attach
// before this one has let go. Running it twice, from `finish` and then the destructor, just stores
// null again.
void ReplayPlayer::detach() {
    engine::Director* director = engine::Director::getInstance();
    director->setStepObserver(nullptr);
    director->getEventDispatcher()->setViewInputObserver(nullptr);
    Tool::hostRequestGate = nullptr;
}

// Returning false withholds the input from the game. Only the press of the back key stops the
// replay, not its release.
bool ReplayPlayer::willHandle(const engine::ViewInput& input) {
    if (input.kind == engine::ViewInput::Kind::KEY && input.pressed &&
        input.key == engine::EventKeyboard::KeyCode::KEY_BACK && _verdict == Verdict::PLAYING)
        settle(Verdict::STOPPED, "stopped at frame " + std::to_string(framesNow()));
    return false;
}

void ReplayPlayer::deliver(const ReplayEvent& event) {
    switch (event.kind) {
        case ReplayEvent::Kind::INPUT:
            engine::Director::getInstance()->getEventDispatcher()->deliver(event.input);
            break;
        case ReplayEvent::Kind::HOST:
            Tool::answerHostRequest(event.host);
            break;
        case ReplayEvent::Kind::DRAWS:
            // The numbers are thrown away: drawing them moves the random sequence as far as it had
            // moved in the recording, so the game's next draw gives the same number.
            for (long i = 0; i < event.draws; ++i)
                lrand48();
            break;
    }
}

void ReplayPlayer::beforeStep(std::uint64_t frame) {
    const std::vector<ReplayEvent>& events = _replay.events;
    // Events of one frame go out in recorded order: with frames 5, 5 and 8, step 5 delivers two
    // and the third waits for step 8. `<=` keeps an event of a frame already passed from blocking
    // the queue.
    while (_verdict == Verdict::PLAYING && _nextEvent < events.size() &&
           events[_nextEvent].frame <= frame)
        deliver(events[_nextEvent++]);
}

void ReplayPlayer::afterStep(std::uint64_t frame) {
    if (_verdict != Verdict::PLAYING) return;
    const std::vector<ReplayOutcome>& outcomes = _replay.outcomes;
    const ReplayOutcome* expected =
        _nextOutcome < outcomes.size() ? &outcomes[_nextOutcome] : nullptr;
    // On a mismatch `_nextOutcome` stays where it is, because `diverge` reads the expected outcome
    // through it.
    if (std::optional<ReplayOutcome> ended = _levelEnds.afterStep(frame)) {
        if (!expected || !(*ended == *expected)) return diverge(frame, ended->score);
        ++_nextOutcome;
    } else if (expected && expected->frame == frame) {
        return diverge(frame, LevelEndWatch::liveScore());
    }
    // Tested after the outcomes, so a level ending in the very last frame is still compared before
    // the replay counts as met.
    if (frame >= _replay.frames) {
        settle(Verdict::MET, "played to frame " + std::to_string(frame) + " as recorded, " +
                                 std::to_string(outcomes.size()) + " levels finished");
    }
}

void ReplayPlayer::diverge(std::uint64_t frame, int score) {
    const std::vector<ReplayOutcome>& outcomes = _replay.outcomes;
    std::string recorded = "no level ending then";
    if (_nextOutcome < outcomes.size()) {
        const ReplayOutcome& expected = outcomes[_nextOutcome];
        // The score first, as the check reports it; the rest tells a late or early end apart.
        recorded = std::to_string(expected.score) + " (level " + std::to_string(expected.level) +
                   (expected.won ? " won" : " lost") + " at frame " +
                   std::to_string(expected.frame) + ")";
    }
    settle(Verdict::DIVERGED, "the replay diverged at frame " + std::to_string(frame) + ": score " +
                                  std::to_string(score) + ", recorded " + recorded);
}

void ReplayPlayer::settle(Verdict verdict, std::string message) {
    // Closing the window after a divergence therefore does not overwrite the message that explains
    // it.
    if (_verdict != Verdict::PLAYING) return;
    _verdict = verdict;
    _message = std::move(message);
    engine::Director::getInstance()->end();
}

void ReplayPlayer::finish() {
    // Still playing here means the game ended by itself before the last recorded frame.
    if (_verdict == Verdict::PLAYING) {
        const std::uint64_t frame = framesNow();
        settle(Verdict::DIVERGED, "the replay diverged at frame " + std::to_string(frame) +
                                      ": the game ended there, recorded " +
                                      std::to_string(_replay.frames) + " frames");
    }
    detach();
}
