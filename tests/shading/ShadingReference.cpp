/*
 * Computes in plain arithmetic the colour a lit sphere shows at a texture point, and then what
 * blending leaves in the frame. shadeReference returns its colour unclamped; blendOver tints first
 * and clamps afterwards, so the order matters for highlights above 1.
 */
#include "ShadingReference.h"

#include <algorithm>
#include <cmath>

ShadedPoint shadeReference(engine::Vec2 p, const engine::Mat4& rotate, engine::Vec3 mycolor,
                           const Picture& picture) {
    const glm::vec2 v(p.x - 0.5f, p.y - 0.5f);
    // Opaque up to 25/52 = 0.481 from the centre, gone at 0.5, with a linear fade between.
    const float alpha = std::clamp(26 - 52 * glm::length(v), 0.0f, 1.0f);
    if (alpha <= 0) return {};
    const float z = std::sqrt(std::max(0.25f - v.x * v.x - v.y * v.y, 0.0f));
    const glm::vec3 n = glm::normalize(glm::vec3(v, z));
    const glm::vec3 light = glm::normalize(glm::vec3(-1, -1, 2));
    const float diffuse = std::max(0.0f, glm::dot(n, light)) * 0.65f + 0.33f;
    // The point on the sphere, taken back into the ball's own frame.
    const glm::vec4 own = glm::transpose(rotate) * glm::vec4(v, z, 0);
    glm::vec3 c = picture(own.x + 0.5f, own.y + 0.5f);
    c = (c * diffuse + mycolor * (1 - diffuse)) * 0.98f;
    c += glm::vec3(std::max(0.0f, 0.5f - n.z));
    const float h = glm::dot(n, glm::normalize(glm::vec3(0, 0, 1) + light));
    for (const auto& [threshold, steepness] : {std::pair{0.96f, 15.0f}, std::pair{0.985f, 70.0f}}) {
        // At h = 0.98 the first pass mixes in 0.02 * 15 = 0.3 white and the second nothing; at h =
        // 1 the second reaches 1.05, which is left for blendOver to clamp.
        const float k = std::max(0.0f, h - threshold) * steepness;
        c = c * (1 - k) + glm::vec3(k);
    }
    return {c, alpha, h};
}

engine::Vec3 blendOver(const ShadedPoint& shaded, engine::Vec4 tint, engine::Vec3 background) {
    const glm::vec3 source = glm::clamp(shaded.colour * glm::vec3(tint), 0.0f, 1.0f);
    const float a = std::clamp(shaded.alpha * tint.a, 0.0f, 1.0f);
    return (source * a + background * (1 - a)) * 255.0f;
}
