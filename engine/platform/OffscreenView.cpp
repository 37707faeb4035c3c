/*
 * Sets up the SDL window view in its offscreen mode.
 */
#include "engine/platform/OffscreenView.h"

namespace engine {

OffscreenView::OffscreenView(int width, int height)
    : SdlWindowView({"offscreen", width, height, false, true}, true) {}

}  // namespace engine
