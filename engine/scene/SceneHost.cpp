/*
 * Keeps one pointer to the installed host without owning it; current asserts that it is set, find
 * may return null.
 */
#include "engine/scene/SceneHost.h"

#include <cassert>

namespace engine {
namespace {
SceneHost* installed = nullptr;
}  // namespace

SceneHost& SceneHost::current() {
    assert(installed && "the director installs the scene host when it is made");
    return *installed;
}

SceneHost* SceneHost::find() {
    return installed;
}

void SceneHost::install(SceneHost& host) {
    installed = &host;
}

}  // namespace engine
