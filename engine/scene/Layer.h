#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A full-screen container: as large as the visible area, placed by its bottom-left corner.
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
