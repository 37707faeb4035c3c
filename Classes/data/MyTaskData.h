#pragma once

#include <vector>

#include "engine/base/Ref.h"

/// One task (wave) of a level: how many balls enter, how fast, on how many paths, in how many
/// colours, and the random draws that the chains and the cannon make from it.
class MyTaskData : public engine::Ref {
  public:
    /// A new autoreleased task holding copies of both lists.
    static MyTaskData* create(int targetNumber, int velocity, int activePathNumber,
                              int ballTypeNumber, const std::vector<int>& propTypes,
                              const std::vector<int>& sameBallNumbers);
    /// Stores the numbers through the setters and copies the lists; always succeeds.
    bool init(int targetNumber, int velocity, int activePathNumber, int ballTypeNumber,
              const std::vector<int>& propTypes, const std::vector<int>& sameBallNumbers);

    ~MyTaskData() override;
    /// Chain speed in path points per frame.
    virtual int getVelocity() const;
    /// Sets the chain speed.
    virtual void setVelocity(int velocity);
    /// Balls this task adds to the generation quota when it starts.
    virtual int getTargetNumber() const;
    /// Sets the balls this task adds.
    virtual void setTargetNumber(int targetNumber);
    /// How many of the level's paths carry a chain during this task.
    virtual int getActivePathNumber() const;
    /// Sets how many paths carry a chain.
    virtual void setActivePathNumber(int activePathNumber);
    /// Colours in play: 0 to this number minus one.
    virtual int getBallTypeNumber() const;
    /// Sets the number of colours.
    virtual void setBallTypeNumber(int ballTypeNumber);

    /// The power-up kinds this task can put on a ball, as listed (repeats weigh more).
    const std::vector<int>& getPropTypes() const { return propTypes; }
    /// The run lengths a new colour run can have, as listed.
    const std::vector<int>& getSameBallNumbers() const { return sameBallNumbers; }

    /// A colour from 0 to ballTypeNumber - 1 (0 when there are no colours).
    int getRandomBallType() const;
    /// A random entry of the power-up list; every entry is equally likely (7, no power-up, when
    /// the list is empty).
    int getRandomPropType() const;
    /// A random entry of the run-length list (1 when the list is empty).
    int getSameTypeBallCnt() const;

  private:
    int velocity = 0;
    int targetNumber = 0;
    int activePathNumber = 0;
    int ballTypeNumber = 0;
    std::vector<int> propTypes;
    std::vector<int> sameBallNumbers;
};
