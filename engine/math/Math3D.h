#pragma once

// 3D maths for the few places that need it (rolling balls, shader matrices): GLM's types
// under the engine's names.
#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;
using Quaternion = glm::quat;

}  // namespace engine
