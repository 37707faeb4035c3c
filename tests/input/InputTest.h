#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/FrameDriver.h"
#include "engine/scene/Scene.h"

// A plain node named `name`, added to `parent` at `z` unless `parent` is null.
engine::Node* addNode(engine::Node* parent, const std::string& name, int z = 0);

// A running scene, the real input entry points and a journal that listeners write into.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    engine::EventDispatcher& dispatcher() const;
    // A touch listener that writes "<name> began|moved|ended|cancelled <id>" and claims
    // every touch when `claims`.
    engine::EventListenerTouchOneByOne* touchRecorder(const std::string& name, bool claims = true,
                                                      bool swallows = false);
    // The same, registered on `node`.
    engine::EventListenerTouchOneByOne* recordTouchesOn(engine::Node* node, bool claims = true,
                                                        bool swallows = false);

    void touchDown(int id, engine::Vec2 at = {100, 100}) const;
    void touchMove(int id, engine::Vec2 to = {110, 110}) const;
    void touchUp(int id, engine::Vec2 at = {110, 110}) const;
    // The journal so far, emptied.
    std::vector<std::string> takeJournal();

    std::optional<engine::FrameDriver> driver;
    engine::RefPtr<engine::Scene> scene;
    std::vector<std::string> journal;
};
