/*
 * Collects a running game into a `Replay`: inputs, host requests and outside draws share one event
 * list in the order they reached the game, and level outcomes go into another. The mark in
 * `_random` is moved after each handled input and each step, so draws that playback will repeat by
 * itself are not recorded. `attach` must come before frame 0, whose `beforeStep` completes the
 * start. `write` puts out the whole file at each level end and again from `finish`.
 */
#include "replay/ReplayRecorder.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/View.h"
#include "replay/ReplayFormat.h"
#include "shell/DesktopControls.h"
#include "shell/Tool.h"

namespace {
constexpr const char* kTag = "replay";

std::uint64_t framesNow() {
    return engine::Director::getInstance()->getTotalFrames();
}
}  // namespace

ReplayRecorder::ReplayRecorder(std::string file, Replay header)
    : _file(std::move(file)), _replay(std::move(header)) {}

ReplayRecorder::~ReplayRecorder() {
    detach();
}

void ReplayRecorder::attach() {
    // What the game drew before, as it opened, is the game's own.
    _random.mark();
    engine::Director* director = engine::Director::getInstance();
    director->setStepObserver(this);
    director->getEventDispatcher()->setViewInputObserver(this);
    Tool::hostRequestGate = [this](Tool::HostRequest request) {
        // Noted ahead of the request, so playback draws these numbers before it answers the
        // request. Returning true lets the request through to the game.
        noteOutsideDraws(framesNow());
        ReplayEvent event;
        event.frame = framesNow();
        event.kind = ReplayEvent::Kind::HOST;
        event.host = request;
        _replay.events.push_back(event);
        return true;
    };
}

void ReplayRecorder::detach() {
    engine::Director* director = engine::Director::getInstance();
    director->setStepObserver(nullptr);
    director->getEventDispatcher()->setViewInputObserver(nullptr);
    Tool::hostRequestGate = nullptr;
}

void ReplayRecorder::noteOutsideDraws(std::uint64_t frame) {
    // Three draws made between steps become one event with `draws` 3. A negative count adds no
    // event, and recording goes on.
    const long draws = _random.drawsSinceMark(ReplayFormat::kMaxDraws);
    if (draws == 0) return;
    if (draws < 0) {
        // Somebody reseeded the source: what follows cannot be played back as it went.
        ENGINE_LOG_WARN(kTag, "the random numbers were reseeded at frame %llu",
                        static_cast<unsigned long long>(frame));
        return;
    }
    ReplayEvent event;
    event.frame = frame;
    event.kind = ReplayEvent::Kind::DRAWS;
    event.draws = draws;
    _replay.events.push_back(event);
}

bool ReplayRecorder::willHandle(const engine::ViewInput& input) {
    const std::uint64_t frame = framesNow();
    noteOutsideDraws(frame);
    // The kind is not set here, so this relies on a new `ReplayEvent` starting out as `INPUT`.
    ReplayEvent event;
    event.frame = frame;
    event.input = input;
    _replay.events.push_back(std::move(event));
    return true;
}

void ReplayRecorder::didHandle(const engine::ViewInput&) {
    // What the listeners drew belongs to the input: playing it back draws the same.
    _random.mark();
}

void ReplayRecorder::beforeStep(std::uint64_t frame) {
    if (frame == 0) {
        // The window and its controls are made by the launch, after the header was begun.
        if (engine::View* view = engine::Director::getInstance()->getOpenGLView())
            _replay.start.visibleWidth = view->getVisibleSize().width;
        _replay.start.desktopControls = DesktopControls::isOn();
    }
    // Filed under the step about to run, because the player delivers a frame's events before that
    // same step.
    noteOutsideDraws(frame);
}

void ReplayRecorder::afterStep(std::uint64_t frame) {
    // The step's own draws come again when playback runs the step; without this mark they would be
    // recorded as outside draws too and played twice.
    _random.mark();
    if (std::optional<ReplayOutcome> outcome = _levelEnds.afterStep(frame)) {
        _replay.outcomes.push_back(*outcome);
        // The file ends at the frame that finished the level: a level won at frame 1200 gives a
        // replay the player counts as met after step 1200.
        write(Replay::Ending::LEVEL, frame);
    }
}

bool ReplayRecorder::finish() {
    const std::uint64_t frames = framesNow();
    detach();
    return write(Replay::Ending::GAME, frames);
}

bool ReplayRecorder::write(Replay::Ending ending, std::uint64_t frames) {
    _replay.ending = ending;
    _replay.frames = frames;
    if (engine::FileUtils::getInstance().writeStringToFile(ReplayFormat::write(_replay), _file))
        return true;
    // The error is logged once per recorder, but later level ends still try to write.
    if (!_warned) ENGINE_LOG_ERROR(kTag, "the replay %s cannot be written", _file.c_str());
    _warned = true;
    return false;
}
