#pragma once

#include <functional>
#include <string>
#include <vector>

#include "chain/ChainHost.h"

/// A chain host without a screen: it writes down every event the chains report, in order, and
/// keeps the timed calls for the test to run. Its combo counters count as the play layer's
/// do, since the chains read them back.
class RecordingHost : public ChainHost {
  public:
    void addBallNumber() override;
    void addEliminatedNumber() override;
    void addComboElimnate() override;
    void addRollbackComboElimnate() override;
    void addDangerous(int pathIndex) override;
    void removeDangerous(int pathIndex) override;
    bool isDangerMarked(int pathIndex) const override;
    void showAddCoins(int n, engine::Vec2 position) override;
    void showScoreEffect(engine::Vec2 position, int points) override;
    void showComboEffect() override;
    void showFreezeFlash() override;
    void runAfter(float seconds, std::function<void()> then) override;
    void askCannonForAvailableColours() override;
    void resetCannonPower() override;
    void updateCannonGlProgramState() override;
    engine::Size getFieldSize() const override;

    /// Runs the timed calls waiting now, as if their time had come.
    void runTimedCalls();

    /// The events in the order they came, as "name" or "name value".
    std::vector<std::string> calls;
    /// Whether `addComboElimnate` asks for a power-up, as every third shot combo does.
    bool comboAsksForPowerUp = false;

  private:
    std::vector<std::function<void()>> timed;
    std::vector<bool> marked = std::vector<bool>(4, false);
};
