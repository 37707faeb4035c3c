/*
 * Writes the chains' events down as text instead of showing them, so a test can compare the exact
 * order. State is kept only where it is read back: counters, the power-up request and the danger
 * marks. Delayed work is stored until the test releases it.
 */
#include "RecordingHost.h"

#include <utility>

void RecordingHost::addBallNumber() {
    ++generatedBallCount;
    calls.emplace_back("addBallNumber");
}

void RecordingHost::addEliminatedNumber() {
    calls.emplace_back("addEliminatedNumber");
}

void RecordingHost::addComboElimnate() {
    ++comboCount;
    // With the switch on, every combo raises the request, not just each third one.
    if (comboAsksForPowerUp) popRequest = true;
    calls.emplace_back("addComboElimnate");
}

void RecordingHost::addRollbackComboElimnate() {
    ++rollbackComboCount;
    calls.emplace_back("addRollbackComboElimnate");
}

void RecordingHost::addDangerous(int pathIndex) {
    // `at` throws for an index outside the four marks.
    marked.at(static_cast<std::size_t>(pathIndex)) = true;
    calls.push_back("addDangerous " + std::to_string(pathIndex));
}

void RecordingHost::removeDangerous(int pathIndex) {
    marked.at(static_cast<std::size_t>(pathIndex)) = false;
    calls.push_back("removeDangerous " + std::to_string(pathIndex));
}

bool RecordingHost::isDangerMarked(int pathIndex) const {
    return marked.at(static_cast<std::size_t>(pathIndex));
}

void RecordingHost::showAddCoins(int n, engine::Vec2) {
    calls.push_back("showAddCoins " + std::to_string(n));
}

void RecordingHost::showScoreEffect(engine::Vec2, int points) {
    calls.push_back("showScoreEffect " + std::to_string(points));
}

void RecordingHost::showComboEffect() {
    calls.emplace_back("showComboEffect");
}

void RecordingHost::showFreezeFlash() {
    calls.emplace_back("showFreezeFlash");
}

// The delay is dropped: however many frames pass, the call waits for `runTimedCalls`.
void RecordingHost::runAfter(float, std::function<void()> then) {
    timed.push_back(std::move(then));
    calls.emplace_back("runAfter");
}

void RecordingHost::askCannonForAvailableColours() {
    calls.emplace_back("askCannonForAvailableColours");
}

void RecordingHost::resetCannonPower() {
    calls.emplace_back("resetCannonPower");
}

void RecordingHost::updateCannonGlProgramState() {
    calls.emplace_back("updateCannonGlProgramState");
}

engine::Size RecordingHost::getFieldSize() const {
    return {720, 1280};
}

void RecordingHost::runTimedCalls() {
    // The list is moved out first because a call may itself use `runAfter`; its new entry then
    // waits for the next run instead of changing the vector being looped over.
    std::vector<std::function<void()>> due = std::move(timed);
    timed.clear();
    for (const std::function<void()>& call : due)
        call();
}
