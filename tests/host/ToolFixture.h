#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FrameDriver.h"
#include "shell/GameGlobals.h"
#include "shell/HostActivity.h"
#include "shell/Tool.h"
#include "support/LogCapture.h"

/// A clean director on a 960 x 1280 screen (visible 960 x 1280) and `Tool` as at start-up:
/// loading time 2000, loading not over, no skip hook, the default host. The log is captured.
class ToolFixture : public ::testing::Test {
  protected:
    ToolFixture() {
        Tool::loadingMsTime = 2000;
        Tool::loadingOver = false;
        Tool::onSkipLoading = nullptr;
        Tool::setHost(nullptr);
    }
    ~ToolFixture() override { GameGlobals::resetAll(); }

    /// The log lines written under `tag`.
    std::vector<std::string> linesTagged(const std::string& tag) const {
        std::vector<std::string> texts;
        for (const LogCapture::Line& line : logs.lines())
            if (line.tag == tag) texts.push_back(line.text);
        return texts;
    }

    /// Steps frames until `done` holds, at most `limit`; returns how many it took, or -1.
    int stepUntil(const std::function<bool()>& done, int limit) {
        for (int frames = 1; frames <= limit; ++frames) {
            driver.step();
            if (done()) return frames;
        }
        return -1;
    }

    engine::FrameDriver driver{{960, 1280}};
    LogCapture logs;
};
