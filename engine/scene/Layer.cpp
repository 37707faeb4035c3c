/*
 * Initialises a node that is positioned by its corner yet turns and scales about its centre, sized
 * once at init.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/SceneHost.h"

namespace engine {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(SceneHost::current().getVisibleSize());
    return true;
}

}  // namespace engine
