#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Math3D.h"
#include "engine/render/Program.h"

namespace engine {

/// A program with the uniform values of one node (a ball's rotation and colour, say). Many
/// states share one program; quads whose states hold the same program and equal values are
/// drawn together. Values are kept without GL, so headless runs can read them back.
class ProgramState : public Ref {
  public:
    /// A value a uniform can hold.
    using Value = std::variant<float, int, Vec4, Mat4>;

    /// A state on `program` with no values set; null for a null program.
    static ProgramState* create(Program* program);
    bool init(Program* program);

    Program* getProgram() const { return _program.get(); }

    /// Sets the uniform `name` (a later set of the same name replaces the value).
    void setUniformMat4(const std::string& name, const Mat4& value);
    void setUniformVec4(const std::string& name, const Vec4& value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformInt(const std::string& name, int value);
    /// The value set under `name`, or null.
    const Value* getUniform(const std::string& name) const;

    /// A uniform and the value set for it.
    struct Uniform {
        std::string name;
        Value value;
    };
    /// Every value set, in order of first setting.
    const std::vector<Uniform>& getUniforms() const { return _uniforms; }

    /// Whether drawing with `other` needs no change of program or uniforms (values of the
    /// program's vertex uniforms apart: they travel with each quad).
    bool sameAs(const ProgramState& other) const;
    /// Writes the values of the program's vertex uniforms into `out`
    /// (getVertexUniformFloats() floats, in its layout); a value unset or of another type
    /// reads as zeros.
    void copyVertexValues(float* out) const;
    /// Makes the program current and uploads the values. False when the program cannot be
    /// built.
    bool apply();

  private:
    void set(const std::string& name, Value value);

    RefPtr<Program> _program;
    std::vector<Uniform> _uniforms;
};

}  // namespace engine
