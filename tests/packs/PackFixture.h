#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/TempFolder.h"

/// A copy of the example pack's sources in a folder of the test's own, to be changed file by
/// file, and the commands that build, check and play packs run as a player runs them.
class PackFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// The pack's source folder (no trailing "/").
    std::string source() const { return folder.path() + "pack"; }
    /// A folder for a built pack (no trailing "/"), not made yet.
    std::string built() const { return folder.path() + "built"; }
    /// Replaces the pack's file `name` (relative to its folder) by `text`.
    void write(const std::string& name, const std::string& text) const;
    /// The pack's file `name`.
    std::string read(const std::string& name) const;
    /// Runs `command` through the shell with SDL's dummy drivers; returns its exit status and
    /// puts what it wrote (both streams) into `output`.
    static int run(const std::string& command, std::string& output);

    TempFolder folder;
};
