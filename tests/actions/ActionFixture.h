#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

// A running scene with one node in it, stepped a whole frame (1/60 s) at a time.
class ActionFixture : public ::testing::Test {
  public:
    // The number of the frame now stepping, counted from the start of the test (1 = first).
    static int frameNow();

  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `frames` whole frames (logic, then the autorelease pool is drained).
    void step(int frames = 1);

    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
};

// What the actions change on a node, compared field by field.
struct Look {
    engine::Vec2 position;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    std::uint8_t opacity = 255;
    bool visible = true;

    static Look of(const engine::Node* node);
    void applyTo(engine::Node* node) const;
    bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Look& look);

// A node that reports its destruction.
class WatchedNode : public engine::Node {
  public:
    static WatchedNode* create(bool* destroyed);
    ~WatchedNode() override { *_destroyed = true; }

  private:
    bool* _destroyed = nullptr;
};
