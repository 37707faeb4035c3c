#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystemConfig.h"

namespace engine {

/// An emitter of textured particles, read from a particle file. While running it steps once
/// per frame (schedule "particleUpdate"): old particles age and move, then new ones are
/// emitted at the file's rate. Its randomness comes from its own 48-bit generator (the
/// lrand48 family with private state), so particles never disturb the game's lrand48
/// sequence; every system starts from the same seed unless told otherwise.
///
/// Particles are born around the node's origin (its position; the content size is zero).
/// Emission angles and gravity run along the axes of the space the particles live in
/// (the world when free, the parent when relative).
class ParticleSystem : public Node {
  public:
    /// A system reading `plistFile`; null when the file cannot be read.
    static ParticleSystem* create(const std::string& plistFile);
    /// Reads the file and its texture; false when the file cannot be read. Without a picture
    /// named, particles are plain squares; with one that cannot be read, they draw nothing
    /// (but still live, so the effect keeps its timing).
    bool init(const std::string& plistFile);

    /// Whether the system removes itself from its parent once finished (stopped, no
    /// particle left). Off by default.
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    /// Overrides the file's positioning of new and live particles' space.
    void setPositionType(ParticlePositionType type) { _positionType = type; }
    ParticlePositionType getPositionType() const { return _positionType; }

    /// Stops emitting; live particles finish their lives.
    void stopSystem();
    /// Drops every particle and starts emitting again from the beginning of its duration.
    void resetSystem();
    /// Whether it is still emitting.
    bool isActive() const { return _active; }
    /// Particles alive now.
    std::size_t getParticleCount() const { return _particles.size(); }
    /// Restarts the random generator from `seed`.
    void setRandomSeed(std::uint32_t seed);
    const ParticleSystemConfig& getConfig() const { return _config; }

    /// Starts the per-frame step (again, after a removal's cleanup stopped it).
    void onEnter() override;
    /// Draws every particle as its texture at its size, colour and rotation.
    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    struct Particle {
        /// In the world (free) or in the parent's space (relative).
        Vec2 position;
        Vec2 velocity;
        Color4F color, colorPerSecond;
        float size, sizePerSecond;
        float rotation, rotationPerSecond;
        float timeToLive;
    };

    void update(float dt);
    void emitParticle();
    /// Uniform in [-1, 1].
    float randomMinus1To1();

    ParticleSystemConfig _config;
    ParticlePositionType _positionType = ParticlePositionType::FREE;
    /// Null draws plain squares (the renderer's white texture) unless the picture is missing.
    RefPtr<Texture2D> _texture;
    std::vector<Particle> _particles;
    /// Kept between frames so that drawing allocates nothing.
    std::vector<Quad> _quads;
    std::array<unsigned short, 3> _randomState{};
    double _emitCounter = 0;
    double _elapsed = 0;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
};

}  // namespace engine
