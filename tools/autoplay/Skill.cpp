#include "Skill.h"

std::optional<Skill> Skill::named(const std::string& name) {
    // A strong player strays by a few units at the far end of the field and is ready again in
    // an eighth of a second; a weak one strays there by more than half a ball and takes most
    // of a second to react.
    if (name == "strong")
        return Skill{
            .name = name, .aimErrorDegrees = 0.3f, .reactionFrames = 8, .patienceFrames = 30};
    if (name == "weak")
        return Skill{
            .name = name, .aimErrorDegrees = 2.5f, .reactionFrames = 50, .patienceFrames = 0};
    return std::nullopt;
}
