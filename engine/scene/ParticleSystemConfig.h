#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

/// Where particles live once emitted.
enum class ParticlePositionType {
    /// In the world: they stay where they were born when the emitter moves.
    FREE,
    /// In the emitter's parent: they move with the parent, not with the emitter itself.
    RELATIVE,
};

/// What a particle file says about an emitter (docs/asset-formats.md lists the keys). Each
/// "...Var" is the half-width of a uniform spread around its value, drawn once per particle.
/// Emission angles run counter-clockwise from +x, spins clockwise like node rotation, both
/// in degrees.
struct ParticleSystemConfig {
    /// A duration of "for ever" and an end size of "the start size".
    static constexpr float kInfinite = -1;

    /// The most particles alive at once.
    int maxParticles = 0;
    /// Seconds the emitter emits, or kInfinite.
    float duration = kInfinite;
    /// Particles per second; fractions carry over between frames.
    float emissionRate = 0;
    /// A particle's seconds of life (at least 0).
    float life = 0, lifeVar = 0;
    /// Its starting speed in units per second, and direction.
    float speed = 0, speedVar = 0;
    float angle = 0, angleVar = 0;
    /// The acceleration of every particle, units per second squared.
    Vec2 gravity;
    /// The spread of the birth place around the system's origin, per axis.
    Vec2 positionVar;
    /// Colours at birth and death, channels 0..1 (clamped after the spread).
    Color4F startColor, startColorVar{0, 0, 0, 0};
    Color4F endColor, endColorVar{0, 0, 0, 0};
    /// Width (and height) at birth and death; an end size of kInfinite keeps the start size.
    float startSize = 0, startSizeVar = 0;
    float endSize = kInfinite, endSizeVar = 0;
    /// Rotation at birth and death.
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;
    /// Where particles live; the system may override it.
    ParticlePositionType positionType = ParticlePositionType::FREE;
    /// Adds light (source × alpha + destination) instead of covering what is behind.
    bool additive = false;
    /// The particle picture; after `load`, its path beside the file.
    std::string textureFileName;
    /// Set by `load` when the file names a picture outside its folder (refused, so cleared).
    bool textureMissing = false;

    /// Reads the XML property list of a particle file; keys it lacks keep the defaults
    /// above. Empty when the text is not a property list holding a dictionary.
    static std::optional<ParticleSystemConfig> parse(std::string_view xml);
    /// Reads `plistFile` through the file search paths. Empty when it is missing or
    /// unreadable; that, and a picture name leaving the file's folder, is logged once per file.
    static std::optional<ParticleSystemConfig> load(const std::string& plistFile);
    /// Forgets which files were reported, so that the next fault with one is logged again.
    static void forgetReported();
};

}  // namespace engine
