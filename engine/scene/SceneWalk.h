#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"

namespace engine {

class Node;

/// One node as it is drawn: its node-to-world transform and the opacity and colour after
/// the cascade from its ancestors.
struct WalkEntry {
    Node* node;
    AffineTransform world;
    std::uint8_t opacity;
    Color3B color;
};

/// Lists the nodes under `root` (itself included) in the order they are drawn: a node's
/// children with a negative local z-order first, then the node, then its other children
/// (each list by z-order, then order of addition); then, stably, by global z-order. Touches
/// ask the same nodes front-most (last) first. With `visibleOnly`, hidden nodes and their
/// subtrees are left out. `out` is cleared first; keeping it between frames avoids
/// allocation.
void walkScene(Node& root, bool visibleOnly, std::vector<WalkEntry>& out);

}  // namespace engine
