/*
 * Flattens a node tree into a list in drawing order. The recursion hands each node's world
 * transform, opacity and colour down to its children. A second sort by global z-order runs only
 * when some listed node has a non-zero one.
 */
#include "engine/scene/SceneWalk.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {

void walk(Node& node, const AffineTransform& parentWorld, std::uint8_t parentOpacity,
          Color3B parentColor, bool cascadeOpacity, bool cascadeColor, bool visibleOnly,
          std::vector<WalkEntry>& out) {
    if (visibleOnly && !node.isVisible()) return;
    AffineTransform world = parentWorld * node.getNodeToParentTransform();
    unsigned opacity = node.getOpacity();
    // Integer division rounds down: 128 under a parent at 128 gives 128 * 128 / 255 = 64. The flag
    // tested is the parent's, not this node's own.
    if (cascadeOpacity) opacity = opacity * parentOpacity / 255;
    Color3B color = node.getColor();
    if (cascadeColor) {
        color = {static_cast<std::uint8_t>(color.r * parentColor.r / 255),
                 static_cast<std::uint8_t>(color.g * parentColor.g / 255),
                 static_cast<std::uint8_t>(color.b * parentColor.b / 255)};
    }
    WalkEntry self{&node, world, static_cast<std::uint8_t>(opacity), color};
    bool childOpacity = node.isCascadeOpacityEnabled();
    bool childColor = node.isCascadeColorEnabled();
    const auto& children = node.getChildren();
    std::size_t i = 0;
    // Relies on the children being sorted by local z-order: the scan stops at the first that is
    // not negative, and the second loop goes on from there.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        walk(*children[i], world, self.opacity, color, childOpacity, childColor, visibleOnly, out);
    }
    out.push_back(self);
    for (; i < children.size(); ++i) {
        walk(*children[i], world, self.opacity, color, childOpacity, childColor, visibleOnly, out);
    }
}

}  // namespace

void walkScene(Node& root, bool visibleOnly, std::vector<WalkEntry>& out) {
    out.clear();
    walk(root, AffineTransform::identity(), 255, Color3B::WHITE, false, false, visibleOnly, out);
    bool anyGlobal = std::any_of(out.begin(), out.end(),
                                 [](const WalkEntry& e) { return e.node->getGlobalZOrder() != 0; });
    if (anyGlobal) {
        std::stable_sort(out.begin(), out.end(), [](const WalkEntry& a, const WalkEntry& b) {
            return a.node->getGlobalZOrder() < b.node->getGlobalZOrder();
        });
    }
}

}  // namespace engine
