#pragma once

struct Studio;

/// The sound recipes: every effect and both music loops under "Audio/".
namespace sound {

/// Every sound of the game.
void makeAll(Studio& studio);
/// The seventeen effects.
void makeEffects(Studio& studio);
/// "Audio/background.mp3" and "Audio/dangerous.mp3".
void makeMusic(Studio& studio);

}  // namespace sound
