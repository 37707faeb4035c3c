#include "chain/BallShading.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <variant>
#include <vector>

#include "chain/Ball.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureSheet.h"

namespace {

// The unlit side of each kind takes its colour, so that kinds stay apart in the shade.
constexpr int kPictureKinds = 7;
constexpr std::array<engine::Color3B, kPictureKinds> kKindColors{{
    {230, 34, 95},
    {34, 95, 230},
    {90, 235, 90},
    {172, 10, 209},
    {230, 170, 0},
    {20, 180, 220},
    {128, 128, 192},
}};

// Each ball's rotation and colour travel in its quad's vertices rather than as uniforms, so
// that balls drawn from one texture share a call; the sprite stage passes on only the parts
// the fragment stage reads (the first two columns' x, y, z and the colour's red, green, blue).
constexpr const char* kVertexSource = R"(attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
attribute mat4 rotate;
attribute vec4 mycolor;
uniform mat4 u_PMatrix;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
varying vec3 v_rotateX;
varying vec3 v_rotateY;
varying vec3 v_mycolor;
void main() {
    gl_Position = u_PMatrix * vec4(a_position, 0.0, 1.0);
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
    v_rotateX = rotate[0].xyz;
    v_rotateY = rotate[1].xyz;
    v_mycolor = mycolor.rgb;
}
)";

// The quad shows the ball's picture inside a sheet of pictures laid out in equal cells
// ("sheet": the step from cell to cell, then the picture's size, in texture units; a picture
// drawn alone is a sheet of one cell, (1, 1, 1, 1)). Its corner in the sheet gives p, the
// coordinate in the picture alone, running from its top-left; the ball is the disc of radius
// 0.5 around (0.5, 0.5). The edge fades over the outer 1/52 (one design unit of a 52-unit
// ball) so that the outline is smooth without multisampling. The sphere point is turned back
// into the ball's own frame (row vector times matrix = transposed rotation, of which only x
// and y are needed) to find the part of the picture that has rolled there.
// Coordinates in the sheet take high precision where there is any: medium precision over the
// whole sheet would move the outline and the look-up by a fraction of a picture's texel.
constexpr const char* kFragmentSource = R"(#ifdef GL_ES
precision mediump float;
#ifdef GL_FRAGMENT_PRECISION_HIGH
#define SHEET_PRECISION highp
#else
#define SHEET_PRECISION mediump
#endif
#else
#define SHEET_PRECISION
#endif
varying vec4 v_fragmentColor;
varying SHEET_PRECISION vec2 v_texCoord;
varying vec3 v_rotateX;
varying vec3 v_rotateY;
varying vec3 v_mycolor;
uniform sampler2D u_texture;
uniform SHEET_PRECISION vec4 sheet;

void main() {
    SHEET_PRECISION vec2 corner =
        floor(v_texCoord / sheet.xy) * sheet.xy + (sheet.xy - sheet.zw) * 0.5;
    vec2 v = (v_texCoord - corner) / sheet.zw - vec2(0.5, 0.5);
    float r = length(v);
    float alpha = clamp(26.0 - 52.0 * r, 0.0, 1.0);
    if (alpha <= 0.0) discard;
    float z = sqrt(max(0.25 - v.x * v.x - v.y * v.y, 0.0));
    vec3 n = normalize(vec3(v.x, v.y, z));
    vec3 l = normalize(vec3(-1.0, -1.0, 2.0));
    float diffuse = max(0.0, dot(n, l)) * 0.65 + 0.33;
    vec3 surface = vec3(v.x, v.y, z);
    vec2 q = vec2(dot(surface, v_rotateX), dot(surface, v_rotateY));
    vec3 c = texture2D(u_texture, corner + (q + vec2(0.5, 0.5)) * sheet.zw).rgb;
    c = (c * diffuse + v_mycolor * (1.0 - diffuse)) * 0.98;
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

// A picture drawn from itself: one cell, no border.
constexpr engine::Vec4 kOwnPicture{1.0f, 1.0f, 1.0f, 1.0f};

// The sheet every ball picture is drawn from, and the cached pictures it was made from (held,
// so that a texture made later at a freed one's address cannot pass for it).
struct BallSheet {
    engine::RefPtr<engine::TextureSheet> sheet;
    std::array<engine::RefPtr<engine::Texture2D>, kPictureKinds> from;
};

BallSheet& ballSheet() {
    static BallSheet held;
    return held;
}

std::array<engine::RefPtr<engine::Texture2D>, kPictureKinds> cachedBallPictures() {
    std::array<engine::RefPtr<engine::Texture2D>, kPictureKinds> pictures;
    for (int kind = 0; kind < kPictureKinds; ++kind) {
        pictures[static_cast<std::size_t>(kind)] =
            engine::TextureCache::getInstance().getTextureForKey(
                Ball::getPictureFile(static_cast<BALL_TYPE>(kind)));
    }
    return pictures;
}

// The sheet holding `picture`, made or remade when the cache's ball pictures are no longer
// those it was made from; null when it cannot hold it. A ball still showing a picture the
// cache dropped, or one whose pixels cannot be read, thus never remakes it frame after frame.
engine::TextureSheet* sheetHolding(const engine::Texture2D* picture, engine::Rect& cell) {
    BallSheet& held = ballSheet();
    if (held.sheet && held.sheet->findCell(picture, cell)) return held.sheet.get();
    auto current = cachedBallPictures();
    if (current == held.from) return nullptr;
    held.from = current;
    std::vector<engine::Texture2D*> pictures;
    for (const auto& p : current)
        pictures.push_back(p.get());
    held.sheet = engine::TextureSheet::create(pictures);
    return held.sheet && held.sheet->findCell(picture, cell) ? held.sheet.get() : nullptr;
}

std::uint8_t toChannel(float unit) {
    return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(unit, 0.0f), 1.0f) * 255));
}

}  // namespace

const char* BallShading::getFragmentSource() {
    return kFragmentSource;
}

const char* BallShading::getVertexSource() {
    return kVertexSource;
}

engine::Program* BallShading::createProgram() {
    return engine::Program::createWithSource(kVertexSource, kFragmentSource,
                                             {{kRotateUniform, 16}, {kColorUniform, 4}});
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

void BallShading::updateGlProgramState(engine::Sprite* ball, BALL_TYPE kind,
                                       const engine::Mat4& rotation) {
    if (!ball) return;
    engine::Program* program = getProgram();
    engine::ProgramState* state = engine::ProgramState::create(program);
    if (!state) return;
    // Read before the old state goes: it is where the colour of a kind-less ball lives.
    const engine::Color3B kept = getDiffuseColor(ball);
    ball->setProgramState(state);
    state->setUniformMat4(kRotateUniform, rotation);
    state->setUniformVec4(kColorUniform, toUniform(kept));
    state->setUniformVec4(kSheetUniform, kOwnPicture);
    engine::Color3B kindColor;
    if (colorOfKind(kind, kindColor)) setDiffuseColor(ball, kindColor);
    ball->setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

void BallShading::setDiffuseColor(engine::Sprite* ball, engine::Color3B color) {
    if (!ball) return;
    if (engine::ProgramState* state = ball->getProgramState())
        state->setUniformVec4(kColorUniform, toUniform(color));
}

engine::Color3B BallShading::getDiffuseColor(const engine::Sprite* ball) {
    const engine::ProgramState* state = ball ? ball->getProgramState() : nullptr;
    const engine::ProgramState::Value* value = state ? state->getUniform(kColorUniform) : nullptr;
    const engine::Vec4* unit = value ? std::get_if<engine::Vec4>(value) : nullptr;
    if (!unit) return engine::Color3B::BLACK;
    return {toChannel(unit->r), toChannel(unit->g), toChannel(unit->b)};
}

engine::Texture2D* BallShading::sheetForDrawing(engine::Sprite* ball, engine::Rect& uv) {
    engine::ProgramState* state = ball ? ball->getProgramState() : nullptr;
    engine::Texture2D* picture = ball ? ball->getTexture() : nullptr;
    if (!state || !picture) return nullptr;
    engine::Rect cell;
    engine::TextureSheet* sheet = sheetHolding(picture, cell);
    state->setUniformVec4(kSheetUniform, sheet ? sheet->getLayout() : kOwnPicture);
    if (!sheet) return nullptr;
    const engine::Rect& rect = ball->getTextureRect();
    const engine::Size pixels = picture->getContentSize();
    const float scaleX = cell.size.width / pixels.width;
    const float scaleY = cell.size.height / pixels.height;
    uv = {cell.origin.x + rect.origin.x * scaleX, cell.origin.y + rect.origin.y * scaleY,
          rect.size.width * scaleX, rect.size.height * scaleY};
    return sheet->getTexture();
}
