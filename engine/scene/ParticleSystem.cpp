#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Time steps are sums of 1/60: a particle whose life has this little left is dead, and an
// emission count this close to the next whole particle makes it.
constexpr double kTimeEpsilon = 1e-4;
constexpr std::uint32_t kDefaultSeed = 0x5EED;
constexpr const char* kUpdateKey = "particleUpdate";

float clamp01(float value) {
    return std::clamp(value, 0.f, 1.f);
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createAutoreleased<ParticleSystem>(plistFile);
}

bool ParticleSystem::init(const std::string& plistFile) {
    if (!Node::init()) return false;
    std::optional<ParticleSystemConfig> config = ParticleSystemConfig::load(plistFile);
    if (!config) return false;
    _config = std::move(*config);
    _positionType = _config.positionType;
    _particles.reserve(static_cast<std::size_t>(_config.maxParticles));
    if (!_config.textureFileName.empty()) {
        _texture = TextureCache::getInstance().addImage(_config.textureFileName);
        _config.textureMissing = !_texture;
    }
    setRandomSeed(kDefaultSeed);
    resetSystem();
    return true;
}

void ParticleSystem::setRandomSeed(std::uint32_t seed) {
    // The layout srand48 gives its own state: the seed in the high 32 bits, 0x330E below.
    _randomState = {0x330E, static_cast<unsigned short>(seed & 0xFFFF),
                    static_cast<unsigned short>(seed >> 16)};
}

float ParticleSystem::randomMinus1To1() {
    return static_cast<float>(nrand48(_randomState.data()) * 0x1p-31 * 2 - 1);
}

void ParticleSystem::stopSystem() {
    _active = false;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    _particles.clear();
    _active = true;
    _emitCounter = 0;
    _elapsed = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    schedule([this](float dt) { update(dt); }, kUpdateKey);
}

void ParticleSystem::update(float dt) {
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= kTimeEpsilon) {
            // Particles keep no order among themselves: the last one fills the hole.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += _config.gravity * dt;
        p.position += p.velocity * dt;
        p.color = {p.color.r + p.colorPerSecond.r * dt, p.color.g + p.colorPerSecond.g * dt,
                   p.color.b + p.colorPerSecond.b * dt, p.color.a + p.colorPerSecond.a * dt};
        p.size = std::max(0.f, p.size + p.sizePerSecond * dt);
        p.rotation += p.rotationPerSecond * dt;
        ++i;
    }
    if (_active) {
        _emitCounter += dt * static_cast<double>(_config.emissionRate);
        double due = std::floor(_emitCounter + kTimeEpsilon);
        _emitCounter = std::max(0.0, _emitCounter - due);
        // Particles due while the system is full are dropped, not saved up for later.
        auto room =
            static_cast<double>(_config.maxParticles) - static_cast<double>(_particles.size());
        for (int n = static_cast<int>(std::min(due, room)); n > 0; --n)
            emitParticle();
        _elapsed += dt;
        if (_config.duration >= 0 && _elapsed >= _config.duration - kTimeEpsilon) stopSystem();
    }
    if (!_active && _particles.empty() && _autoRemoveOnFinish && getParent()) {
        // Removal drops the parent's reference; the pool keeps this alive until the frame
        // ends, so the scheduler's call can return safely.
        retain();
        autorelease();
        removeFromParent();
    }
}

void ParticleSystem::emitParticle() {
    const ParticleSystemConfig& c = _config;
    Particle p;
    Vec2 start(c.positionVar.x * randomMinus1To1(), c.positionVar.y * randomMinus1To1());
    p.position = _positionType == ParticlePositionType::FREE
                     ? getNodeToWorldTransform().apply(start)
                     : getNodeToParentTransform().apply(start);
    float life = std::max(0.f, c.life + c.lifeVar * randomMinus1To1());
    p.timeToLive = life;
    float angle = (c.angle + c.angleVar * randomMinus1To1()) * std::numbers::pi_v<float> / 180;
    float speed = c.speed + c.speedVar * randomMinus1To1();
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    auto drawColor = [this](Color4F base, Color4F var) {
        float r = clamp01(base.r + var.r * randomMinus1To1());
        float g = clamp01(base.g + var.g * randomMinus1To1());
        float b = clamp01(base.b + var.b * randomMinus1To1());
        float a = clamp01(base.a + var.a * randomMinus1To1());
        return Color4F(r, g, b, a);
    };
    Color4F startColor = drawColor(c.startColor, c.startColorVar);
    Color4F endColor = drawColor(c.endColor, c.endColorVar);
    p.color = startColor;
    float startSize = std::max(0.f, c.startSize + c.startSizeVar * randomMinus1To1());
    float endSize = c.endSize == ParticleSystemConfig::kInfinite
                        ? startSize
                        : std::max(0.f, c.endSize + c.endSizeVar * randomMinus1To1());
    p.size = startSize;
    float startSpin = c.startSpin + c.startSpinVar * randomMinus1To1();
    float endSpin = c.endSpin + c.endSpinVar * randomMinus1To1();
    p.rotation = startSpin;
    // A particle of no life dies at its first step; it needs no rates.
    float perSecond = life > 0 ? 1 / life : 0;
    p.colorPerSecond = {
        (endColor.r - startColor.r) * perSecond, (endColor.g - startColor.g) * perSecond,
        (endColor.b - startColor.b) * perSecond, (endColor.a - startColor.a) * perSecond};
    p.sizePerSecond = (endSize - startSize) * perSecond;
    p.rotationPerSecond = (endSpin - startSpin) * perSecond;
    _particles.push_back(p);
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform) {
    // A picture that is named but cannot be read shows nothing rather than plain squares.
    if (_particles.empty() || _config.textureMissing) return;
    // Free particles are already in the world; relative ones in the parent's space.
    AffineTransform toWorld = _positionType == ParticlePositionType::FREE
                                  ? AffineTransform::identity()
                                  : transform * getParentToNodeTransform();
    float opacity = getDisplayedOpacity() / 255.f;
    Color3B tint = getDisplayedColor();
    auto channel = [](float value, float scale) {
        return static_cast<std::uint8_t>(std::lround(clamp01(value) * scale));
    };
    _quads.clear();
    for (const Particle& p : _particles) {
        float half = p.size / 2;
        float radians = p.rotation * std::numbers::pi_v<float> / 180;
        // Clockwise, like a node's rotation.
        float c = std::cos(radians), s = std::sin(radians);
        Color4B color{channel(p.color.r, tint.r), channel(p.color.g, tint.g),
                      channel(p.color.b, tint.b), channel(p.color.a * opacity, 255)};
        const Vec2 corners[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        Quad quad;
        for (int i = 0; i < 4; ++i) {
            Vec2 offset(corners[i].x * c + corners[i].y * s, -corners[i].x * s + corners[i].y * c);
            quad.corners[i] = {toWorld.apply(p.position + offset), color, uvs[i]};
        }
        _quads.push_back(quad);
    }
    renderer.drawQuads(_quads.data(), _quads.size(), _texture.get(), nullptr,
                       _config.additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

}  // namespace engine
