#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/render/Program.h"

namespace engine {

/// Programs by name, shared by every node that draws with them. The default sprite program
/// is always there under `kDefaultSprite` (made on first request).
class ProgramCache {
  public:
    /// Name of the default sprite program (texture times vertex colour).
    static constexpr const char* kDefaultSprite = "engine_positionTextureColor";
    /// Name of the plain sprite program (texture only), drawn in the default one's place
    /// where every quad is white at full opacity.
    static constexpr const char* kPlainSprite = "engine_positionTexture";

    /// The process-wide cache.
    static ProgramCache& getInstance();

    /// Stores `program` under `name`, replacing (and releasing) any program of that name.
    void addProgram(Program* program, const std::string& name);
    /// The program of that name, or null; the default and plain sprite programs are made on
    /// first request.
    Program* getProgram(const std::string& name);
    void removeProgram(const std::string& name);
    /// Drops every program (the default and plain ones are made again on request).
    void removeAllPrograms();

  private:
    ProgramCache() = default;

    std::unordered_map<std::string, RefPtr<Program>> _programs;
};

}  // namespace engine
