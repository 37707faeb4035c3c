#pragma once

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
    /// The settings.
    const std::vector<Skill>& skills() const { return _skills; }
    /// Plays every run on the assets at `assetRoot`, each given `frameLimit` frames, in
    /// `jobs` processes; `report` hears each result in the calling process. False when a
    /// process could not be started or did not finish its share.
    bool play(const std::string& assetRoot, int frameLimit, int jobs, const Report& report) const;

  private:
    /// Plays the runs whose position modulo `jobs` is `share`, reporting each.
    void playShare(const std::string& assetRoot, int frameLimit, int share, int jobs,
                   const Report& report) const;

    std::vector<Run> _runs;
    std::vector<Skill> _skills;
};
