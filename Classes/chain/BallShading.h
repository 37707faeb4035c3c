#pragma once

#include "chain/BallKinds.h"
#include "engine/math/Color.h"
#include "engine/math/Math3D.h"

namespace engine {
class Program;
class ProgramState;
class Sprite;
class Texture2D;
struct Rect;
}  // namespace engine

/// The look of every ball: one shared program, "rollBall", that wraps the flat picture onto a
/// lit sphere turned by the ball's rolling rotation, and one program state per ball holding
/// that rotation ("rotate") and the colour of the ball's kind ("mycolor"), which shows on the
/// unlit side. The state also keeps the ball's diffuse colour between bindings. The program
/// reads both per vertex (engine vertex uniforms), and every ball picture is drawn from one
/// sheet of all of them ("sheet" tells the program its layout), so that balls of every kind
/// share a draw call.
class BallShading {
  public:
    /// The name of the shared program in the engine's program cache.
    static constexpr const char* kProgramName = "rollBall";
    /// The uniform holding the ball's rotation matrix.
    static constexpr const char* kRotateUniform = "rotate";
    /// The uniform holding the ball's diffuse colour (red, green, blue in 0..1, then 1).
    static constexpr const char* kColorUniform = "mycolor";
    /// The uniform holding the layout of the sheet the ball's picture is drawn from: the step
    /// from cell to cell, then the picture's size, in texture units; (1, 1, 1, 1) for the
    /// picture alone.
    static constexpr const char* kSheetUniform = "sheet";

    /// The vertex stage (GLSL ES 1.00): the engine's sprite stage, which also hands the
    /// ball's rotation and colour on from its vertices.
    static const char* getVertexSource();
    /// The fragment stage (GLSL ES 1.00).
    static const char* getFragmentSource();
    /// A new program from the two stages, not yet in the cache; null when it fails to build.
    static engine::Program* createProgram();
    /// The shared program from the cache, built and cached on the first request.
    static engine::Program* getProgram();
    /// Builds a new program and caches it in place of the old one (after the drawing context
    /// was recreated); balls bound before keep the old one until they are bound again.
    static void rebuildProgram();

    /// The diffuse colour of `type` (kinds 0 to 6); false for any other kind, which has none.
    static bool colorOfKind(BALL_TYPE type, engine::Color3B& color);
    /// `color` as the "mycolor" value: channels over 255, then 1.
    static engine::Vec4 toUniform(engine::Color3B color);

    /// Gives the ball picture `ball` a new program state on the shared program with its
    /// rolling `rotation` and colour: the colour of `kind`, or for a kind without one the colour
    /// it had. Straight-alpha blending. Called whenever a ball takes a picture and after the
    /// context was recreated.
    static void updateGlProgramState(engine::Sprite* ball, BALL_TYPE kind,
                                     const engine::Mat4& rotation);
    /// Makes `color` the ball's diffuse colour (sent as "mycolor"); a ball not yet bound has no
    /// state to hold it and is left as it is.
    static void setDiffuseColor(engine::Sprite* ball, engine::Color3B color);
    /// The ball's diffuse colour; black for a ball never bound.
    static engine::Color3B getDiffuseColor(const engine::Sprite* ball);

    /// Readies `ball` to be drawn from the sheet of the ball pictures in the texture cache
    /// (made on the first draw, remade when those pictures change): returns the sheet's
    /// texture and sets `uv` to the ball's picture rectangle in it. Null, and the ball set to
    /// draw from its own picture, when the sheet cannot hold it.
    static engine::Texture2D* sheetForDrawing(engine::Sprite* ball, engine::Rect& uv);
};
