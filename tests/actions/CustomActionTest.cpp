/*
 * Checks how the engine drives an interval action written outside it: when it calls start, update
 * and stop, and with which progress values. A probe action appends each call to a log the test
 * owns, the fixture's step moves time on by whole frames, and the log is then compared with
 * hand-worked counts. The counts rest on frames of 1/60 s, so 0.1 s is 6 frames. The probe is run
 * alone, inside composites and cut short.
 */
#include <functional>
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/EaseSineInOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/RefPtr.h"

using namespace engine;

namespace {

// A game-style interval action that writes down every call the engine makes on it.
class Probe : public ActionInterval {
  public:
    // Kept outside the probe, so a test can still read it after the engine has let go of the
    // action.
    struct Log {
        int starts = 0;
        int stops = 0;
        // The progress values of each round, a new round at each start.
        std::vector<std::vector<float>> rounds;
        // Sticky: one stop without a target turns it false for good, whatever later stops see.
        bool stoppedOnTarget = true;
    };

    static Probe* create(float duration, Log* log) {
        auto* probe = new Probe();
        // A probe that fails to initialise is not yet in the autorelease pool, so it is deleted by
        // hand.
        if (!probe->initWithDuration(duration)) {
            delete probe;
            return nullptr;
        }
        probe->_log = log;
        probe->autorelease();
        return probe;
    }

    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        ++_log->starts;
        // update writes to the last round, so one has to be opened here first; back() on an empty
        // list would be undefined.
        _log->rounds.emplace_back();
    }
    void update(float t) override { _log->rounds.back().push_back(t); }
    void stop() override {
        ++_log->stops;
        // The target is read before the base class's stop runs, so the log shows what the probe
        // still had when the engine called.
        _log->stoppedOnTarget = _log->stoppedOnTarget && getTarget() != nullptr;
        ActionInterval::stop();
    }

  private:
    // Not owned and not checked for null; the log has to outlive the probe's run.
    Log* _log = nullptr;
};

// Each round rises strictly, stays below 1 and ends on exactly 1; `updates` holds the
// number of updates of each round.
void expectWholeRounds(const Probe::Log& log, const std::vector<std::size_t>& updates) {
    // A failed ASSERT leaves this helper at once, which keeps the indexing below inside
    // log.rounds.
    ASSERT_EQ(log.rounds.size(), updates.size());
    for (std::size_t r = 0; r < updates.size(); ++r) {
        const auto& round = log.rounds[r];
        ASSERT_EQ(round.size(), updates[r]) << "round " << r;
        for (std::size_t i = 1; i < round.size(); ++i)
            EXPECT_LT(round[i - 1], round[i]);
        EXPECT_EQ(round.back(), 1.0f);
        if (round.size() > 1) {
            EXPECT_LT(round[round.size() - 2], 1.0f);
        }
    }
    EXPECT_EQ(log.starts, static_cast<int>(updates.size()));
    EXPECT_EQ(log.stops, static_cast<int>(updates.size()));
    EXPECT_TRUE(log.stoppedOnTarget);
}

using CustomActionTest = ActionFixture;

TEST_F(CustomActionTest, RunAloneItStartsUpdatesEachFrameUpToExactlyOneAndStopsOnce) {
    Probe::Log log;
    Probe* probe = Probe::create(0.2f, &log);
    node->runAction(probe);
    EXPECT_EQ(log.starts, 1) << "it starts when it is run";
    EXPECT_EQ(probe->getTarget(), node);
    // 0.2 s is 12 frames, so after 11 the probe is still running and the twelfth ends it.
    step(11);
    EXPECT_EQ(log.stops, 0);
    step(1);
    expectWholeRounds(log, {12});
    // Index 5 is the sixth of 12 updates: 6 / 12 = 0.5.
    EXPECT_NEAR(log.rounds[0][5], 0.5f, 1e-5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    step(5);
    EXPECT_EQ(log.rounds[0].size(), 12u) << "no update after the end";
}

TEST_F(CustomActionTest, InsideCompositesEachRoundEndsOnOneAndIsStoppedOnce) {
    struct Case {
        const char* name;
        float duration;
        std::function<Action*(Probe*)> wrap;
        // A member that starts when another ends gets the time left over in that frame:
        // one more update.
        std::vector<std::size_t> updates;
    };
    // At 0.1 s a round takes 6 frames. The second and third repeated rounds also get an update in
    // the frame that ended the round before, hence 7. After the 0.05 s move the probe starts in
    // frame 3 and then needs 6 more, again 7.
    const std::vector<Case> cases = {
        {"alone, zero length", 0, [](Probe* p) -> Action* { return p; }, {1}},
        {"repeated", 0.1f, [](Probe* p) { return Repeat::create(p, 3); }, {6, 7, 7}},
        {"after a move",
         0.1f,
         [](Probe* p) {
             return Sequence::create(MoveBy::create(0.05f, {1, 0}), p);
         },
         {7}},
        // It ends at its own length, not at the end of the longer member.
        {"spawned with a longer move",
         0.1f,
         [](Probe* p) {
             return Spawn::create(p, MoveBy::create(0.5f, {1, 0}));
         },
         {6}},
        {"eased", 0.1f, [](Probe* p) { return EaseSineInOut::create(p); }, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe::Log log;
        Node* target = Node::create();
        scene->addChild(target);
        target->runAction(c.wrap(Probe::create(c.duration, &log)));
        step(60);
        expectWholeRounds(log, c.updates);
        target->removeFromParent();
    }
}

TEST_F(CustomActionTest, StoppedEarlyItIsStoppedOnceAndNeverReachesOne) {
    struct Case {
        const char* name;
        std::function<void(Node*, Action*)> interrupt;
    };
    const std::vector<Case> cases = {
        {"stopped", [](Node* n, Action* a) { n->stopAction(a); }},
        {"all stopped", [](Node* n, Action*) { n->stopAllActions(); }},
        {"node removed", [](Node* n, Action*) { n->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe::Log log;
        // This reference keeps the node alive after it is removed from the scene, so the steps and
        // the second removal below still have a valid node.
        RefPtr<Node> target(Node::create());
        scene->addChild(target.get());
        Action* action = target->runAction(Sequence::create(
            MoveBy::create(0.05f, {1, 0}), Repeat::create(Probe::create(0.1f, &log), 2)));
        // The move takes frames 1 to 3 and the probe starts in frame 3, so its fourth update, in
        // frame 6, is near 0.5.
        step(6);  // the middle of the first round
        c.interrupt(target.get(), action);
        // Uninterrupted, the whole sequence would take 3 + 2 * 6 = 15 frames, so 30 more would
        // reveal a second round.
        step(30);
        EXPECT_EQ(log.starts, 1);
        EXPECT_EQ(log.stops, 1);
        ASSERT_EQ(log.rounds.size(), 1u);
        EXPECT_EQ(log.rounds[0].size(), 4u);  // frames 3 to 6
        EXPECT_LT(log.rounds[0].back(), 1.0f);
        target->removeFromParent();
    }
}

}  // namespace
