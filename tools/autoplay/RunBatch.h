#pragma once

#include <poll.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "LevelRun.h"
#include "Skill.h"

/// Every level, skill setting and seed a command asks for, played one after another or
/// shared among several processes. Each process sets up a headless game of its own; the
/// results come back to the caller as they arrive.
class RunBatch {
  public:
    /// One level played with one setting and one seed.
    struct Run {
        int level;
        int skill;  ///< index into the batch's settings
        long seed;
    };
    /// Receives a run and its result.
    using Report = std::function<void(const Run&, const LevelResult&)>;

    /// The runs of levels `first` to `last`, each with every one of `skills` and with `seeds`
    /// seeds from `firstSeed` on.
    RunBatch(int first, int last, std::vector<Skill> skills, long firstSeed, int seeds);

    /// The runs, in the order they are handed out.
    const std::vector<Run>& runs() const { return _runs; }
    /// Has every game written as a replay into `folder` (empty: none).
    void recordInto(std::string folder) { _recordFolder = std::move(folder); }
    /// The settings.
    const std::vector<Skill>& skills() const { return _skills; }
    /// Plays every run on the assets at `assetRoot`, each given `frameLimit` frames, in
    /// `jobs` processes; `report` hears each result in the calling process. False when a
    /// process could not be started or did not finish its share.
    bool play(const std::string& assetRoot, int frameLimit, int jobs, const Report& report) const;

  private:
    /// The processes sharing the runs: the ends of their pipes home, and their ids.
    struct Children {
        std::vector<pollfd> pipes;
        std::vector<pid_t> pids;
    };

    /// Starts `jobs` processes, each playing its share; false when one could not be started
    /// (those started are in `children`).
    bool startShares(const std::string& assetRoot, int frameLimit, int jobs,
                     Children& children) const;
    /// Reports the results arriving on `pipes` until every one is closed; false when waiting
    /// for them failed.
    bool hearResults(std::vector<pollfd>& pipes, const Report& report) const;
    /// Reads one result from `fd` and reports it; false at the end of the pipe or on a record
    /// that cannot be right.
    bool hearOne(int fd, const Report& report) const;
    /// Waits for every process of `pids`; false when one did not finish its share.
    static bool waitFor(const std::vector<pid_t>& pids);
    /// Plays the runs whose position modulo `jobs` is `share`, reporting each.
    void playShare(const std::string& assetRoot, int frameLimit, int share, int jobs,
                   const Report& report) const;

    std::vector<Run> _runs;
    std::vector<Skill> _skills;
    std::string _recordFolder;
};
