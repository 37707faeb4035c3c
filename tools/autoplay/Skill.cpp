#include "Skill.h"

std::optional<Skill> Skill::named(const std::string& name) {
    // A strong player strays by a few units at the far end of the field and is ready again in
    // an eighth of a second; a weak one strays there by more than half a ball and takes most
    // of a second to react. Both forecast the chains through the game's own rules.
    if (name == "strong")
        return Skill{
            .name = name, .aimErrorDegrees = 0.3f, .reactionFrames = 8, .patienceFrames = 30};
    if (name == "weak")
        return Skill{
            .name = name, .aimErrorDegrees = 2.5f, .reactionFrames = 50, .patienceFrames = 0};
    // A casual player: decides in 0.6 to 1.5 s after the last ball has landed, strays by
    // about 3 degrees, aims at what the screen shows now, takes a swap now and then and keeps
    // the bombs for later levels. These figures are our assumptions (docs/balance.md).
    if (name == "human")
        return Skill{.name = name,
                     .aimErrorDegrees = 3.0f,
                     .reactionFrames = 36,
                     .reactionSpreadFrames = 54,
                     .patienceFrames = 0,
                     .forecasts = false,
                     .swapPercent = 30,
                     .firstBombLevel = 5};
    return std::nullopt;
}
