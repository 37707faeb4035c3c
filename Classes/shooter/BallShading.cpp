#include "shooter/BallShading.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <variant>

#include "chain/Ball.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"

namespace {

// The unlit side of each kind takes its colour, so that kinds stay apart in the shade.
constexpr std::array<engine::Color3B, 7> kKindColors{{
    {230, 34, 95},
    {34, 95, 230},
    {90, 235, 90},
    {172, 10, 209},
    {230, 170, 0},
    {20, 180, 220},
    {128, 128, 192},
}};

// Texture coordinates p run from the picture's top-left; the ball is the disc of radius 0.5
// around (0.5, 0.5). The edge fades over the outer 1/52 (one design unit of a 52-unit ball)
// so that the outline is smooth without multisampling. The sphere point is turned back into
// the ball's own frame (row vector times matrix = transposed rotation) to find the part of
// the picture that has rolled there.
constexpr const char* kFragmentSource = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat4 rotate;
uniform vec4 mycolor;

void main() {
    vec2 v = v_texCoord - vec2(0.5, 0.5);
    float r = length(v);
    float alpha = clamp(26.0 - 52.0 * r, 0.0, 1.0);
    if (alpha <= 0.0) discard;
    float z = sqrt(max(0.25 - v.x * v.x - v.y * v.y, 0.0));
    vec3 n = normalize(vec3(v.x, v.y, z));
    vec3 l = normalize(vec3(-1.0, -1.0, 2.0));
    float diffuse = max(0.0, dot(n, l)) * 0.65 + 0.33;
    vec4 q = vec4(v.x, v.y, z, 0.0) * rotate;
    vec3 c = texture2D(u_texture, vec2(q.x + 0.5, q.y + 0.5)).rgb;
    c = (c * diffuse + mycolor.rgb * (1.0 - diffuse)) * 0.98;
    float e = max(0.0, 0.5 - n.z);
    c = c + vec3(e, e, e);
    vec3 h = normalize(vec3(0.0, 0.0, 1.0) + l);
    float s = dot(n, h);
    float k = max(0.0, s - 0.96) * 15.0;
    c = c * (1.0 - k) + k;
    k = max(0.0, s - 0.985) * 70.0;
    c = c * (1.0 - k) + k;
    gl_FragColor = vec4(c, alpha) * v_fragmentColor;
}
)";

std::uint8_t toChannel(float unit) {
    return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(unit, 0.0f), 1.0f) * 255));
}

}  // namespace

const char* BallShading::getFragmentSource() {
    return kFragmentSource;
}

engine::Program* BallShading::createProgram() {
    return engine::Program::createWithSource(engine::Program::getDefaultVertexSource(),
                                             kFragmentSource);
}

engine::Program* BallShading::getProgram() {
    engine::ProgramCache& cache = engine::ProgramCache::getInstance();
    if (engine::Program* program = cache.getProgram(kProgramName)) return program;
    engine::Program* program = createProgram();
    if (program) cache.addProgram(program, kProgramName);
    return program;
}

void BallShading::rebuildProgram() {
    if (engine::Program* program = createProgram())
        engine::ProgramCache::getInstance().addProgram(program, kProgramName);
}

bool BallShading::colorOfKind(BALL_TYPE type, engine::Color3B& color) {
    if (type < BALL_COLOR_0 || type > BALL_COLORFUL) return false;
    color = kKindColors[static_cast<std::size_t>(type)];
    return true;
}

engine::Vec4 BallShading::toUniform(engine::Color3B color) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1.0f};
}

void BallShading::updateGlProgramState(Ball* ball) {
    if (!ball) return;
    engine::Program* program = getProgram();
    engine::ProgramState* state = engine::ProgramState::create(program);
    if (!state) return;
    // Read before the old state goes: it is where the colour of a kind-less ball lives.
    const engine::Color3B kept = getDiffuseColor(ball);
    ball->setProgramState(state);
    state->setUniformMat4(kRotateUniform, ball->getRotation());
    state->setUniformVec4(kColorUniform, toUniform(kept));
    engine::Color3B kindColor;
    if (colorOfKind(ball->getBallType(), kindColor)) setDiffuseColor(ball, kindColor);
    ball->setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

void BallShading::setDiffuseColor(Ball* ball, engine::Color3B color) {
    if (!ball) return;
    if (!ball->getProgramState()) updateGlProgramState(ball);
    if (engine::ProgramState* state = ball->getProgramState())
        state->setUniformVec4(kColorUniform, toUniform(color));
}

engine::Color3B BallShading::getDiffuseColor(const Ball* ball) {
    const engine::ProgramState* state = ball ? ball->getProgramState() : nullptr;
    const engine::ProgramState::Value* value = state ? state->getUniform(kColorUniform) : nullptr;
    const engine::Vec4* unit = value ? std::get_if<engine::Vec4>(value) : nullptr;
    if (!unit) return engine::Color3B::BLACK;
    return {toChannel(unit->r), toChannel(unit->g), toChannel(unit->b)};
}
