/*
 * Builds a scene root sized from the installed SceneHost, which therefore has to be installed
 * before init runs.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneHost.h"

namespace engine {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(SceneHost::current().getVisibleSize());
    return true;
}

}  // namespace engine
