#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempFolder.h"

/// A temporary asset root for levels: path sets written from their sources by the level
/// generator, level files, and raw files for data the generator would never write.
class LevelFixture : public ::testing::Test {
  public:
    /// Three rows and a tail from the upper left: 1891 points, clear of every control.
    static constexpr const char* kRows =
        R"({"start": [105, 1110], "heading": 0, "segments": [{"line": 440},
            {"arc": 50, "turn": -180}, {"line": 390}, {"arc": 50, "turn": 180}, {"line": 390},
            {"arc": 50, "turn": -180}, {"line": 200}]})";
    /// The cannon's usual place, bottom centre.
    static constexpr const char* kCannon = "[[360, 270]]";

    /// A path-set source with the paths (JSON objects, comma-separated), emplacements and
    /// crossings given.
    static std::string pathSet(const std::string& paths = kRows,
                               const std::string& emplacements = kCannon,
                               const std::string& crossings = "[]");
    /// A task's JSON; each change replaces a member's value.
    static std::string task(const std::vector<std::pair<std::string, std::string>>& changes = {});
    /// A level's JSON on path set `set` with the tasks given (JSON objects, comma-separated).
    static std::string level(int set = 1, const std::string& tasks = task());

    /// Writes path set `number` from its source.
    void writeSet(int number, const std::string& source);
    /// Writes level file `number` (from 1).
    void writeLevel(int number, const std::string& json);
    /// Writes `text` encoded as the asset `name` (relative to "res").
    void writeEncoded(const std::string& name, const std::string& text);
    /// Writes `bytes` as the asset `name`.
    void writeBytes(const std::string& name, const std::vector<unsigned char>& bytes);
    /// Level 1 on path set 1 with the usual path, cannon and task.
    void writeGoodLevel();
    /// What the level checker finds in levels 1 to `count`.
    std::vector<std::string> check(int count = 1);

    /// The asset root; the assets lie in its "res" folder.
    TempFolder assets;

  protected:
    void SetUp() override;
    void TearDown() override;
};

/// Shows a list of faults one per line in failure messages.
std::string faultList(const std::vector<std::string>& faults);
