#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

namespace engine {

class Renderer;

/// The on-screen statistics: the last frame's draw calls and quads, in small white text in
/// the bottom-left corner, drawn while the director's display-stats switch is on.
class StatsOverlay {
  public:
    /// Draws the numbers of `renderer`'s last frame into the frame being drawn.
    void operator()(Renderer& renderer);

  private:
    RefPtr<Label> _label;
    std::string _shown;
};

}  // namespace engine
