/*
 * Holds the numbers and lists of one task and makes random draws from them. The create function
 * passes its arguments on to init, which copies them in; afterwards the draws read the current
 * values, so a changed colour count affects the very next draw. Each real draw advances the C
 * library's process-wide lrand48 sequence, even though the methods are const.
 */
#include "data/MyTaskData.h"

#include <cstdlib>

namespace {

// One past the highest power-up kind the level check accepts (6), so it cannot be mistaken for a
// listed kind.
constexpr int kNoProp = 7;
constexpr int kShortestRun = 1;

// Level data are checked when they are loaded; these guards only keep a hand-made task from
// dividing by zero or reading past its lists.
int randomEntry(const std::vector<int>& list, int fallback) {
    if (list.empty()) return fallback;
    // lrand48 is never negative, so the cast keeps its value and the remainder is a valid index. A
    // value listed twice is drawn twice as often: {0, 0, 6} gives 0 in about two of three draws.
    return list[static_cast<std::size_t>(lrand48()) % list.size()];
}

}  // namespace

MyTaskData* MyTaskData::create(int targetNumber, int velocity, int activePathNumber,
                               int ballTypeNumber, const std::vector<int>& propTypes,
                               const std::vector<int>& sameBallNumbers) {
    return engine::createAutoreleased<MyTaskData>(targetNumber, velocity, activePathNumber,
                                                  ballTypeNumber, propTypes, sameBallNumbers);
}

bool MyTaskData::init(int targetNumber_, int velocity_, int activePathNumber_, int ballTypeNumber_,
                      const std::vector<int>& propTypes_,
                      const std::vector<int>& sameBallNumbers_) {
    setTargetNumber(targetNumber_);
    setVelocity(velocity_);
    setActivePathNumber(activePathNumber_);
    setBallTypeNumber(ballTypeNumber_);
    // Both lists are copied, so the caller's vectors may change or go away afterwards.
    propTypes = propTypes_;
    sameBallNumbers = sameBallNumbers_;
    return true;
}

MyTaskData::~MyTaskData() = default;

int MyTaskData::getVelocity() const {
    return velocity;
}
void MyTaskData::setVelocity(int velocity_) {
    velocity = velocity_;
}
int MyTaskData::getTargetNumber() const {
    return targetNumber;
}
void MyTaskData::setTargetNumber(int targetNumber_) {
    targetNumber = targetNumber_;
}
int MyTaskData::getActivePathNumber() const {
    return activePathNumber;
}
void MyTaskData::setActivePathNumber(int activePathNumber_) {
    activePathNumber = activePathNumber_;
}
int MyTaskData::getBallTypeNumber() const {
    return ballTypeNumber;
}
void MyTaskData::setBallTypeNumber(int ballTypeNumber_) {
    ballTypeNumber = ballTypeNumber_;
}

int MyTaskData::getRandomBallType() const {
    // Avoids a remainder by zero, and keeps a negative count from producing colours. With 4
    // colours a raw draw of 10 gives colour 2.
    if (ballTypeNumber <= 0) return 0;
    return static_cast<int>(lrand48() % ballTypeNumber);
}

int MyTaskData::getRandomPropType() const {
    return randomEntry(propTypes, kNoProp);
}

int MyTaskData::getSameTypeBallCnt() const {
    return randomEntry(sameBallNumbers, kShortestRun);
}
