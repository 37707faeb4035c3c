#pragma once

#include <functional>

#include "engine/math/Math3D.h"
#include "engine/math/Vec2.h"

/// A picture as a function of its texture coordinates (s right, t down, 0..1), red, green and
/// blue in 0..1.
using Picture = std::function<engine::Vec3(float s, float t)>;

/// What a rolling ball should show at one point, worked out on the CPU from the shading
/// maths: the lit, rolled colour (before clamping) and its opacity.
struct ShadedPoint {
    engine::Vec3 colour;
    float alpha = 0;
    /// How closely the surface faces the highlight direction (1 at the highlight's centre).
    float facing = 0;
};

/// The shading of the ball's picture `picture` at texture coordinate `p`, for the rotation
/// `rotate` and the diffuse colour `mycolor` (0..1), under a white opaque vertex colour.
ShadedPoint shadeReference(engine::Vec2 p, const engine::Mat4& rotate, engine::Vec3 mycolor,
                           const Picture& picture);

/// The pixel that drawing `shaded` tinted by `tint` (0..1, alpha last) with straight-alpha
/// blending over the opaque `background` leaves, in 0..255.
engine::Vec3 blendOver(const ShadedPoint& shaded, engine::Vec4 tint, engine::Vec3 background);
