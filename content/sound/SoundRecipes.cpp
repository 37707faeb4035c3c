/*
 * Makes every sound by running the effects, then the music loops.
 */
#include "sound/SoundRecipes.h"

namespace sound {

void makeAll(Studio& studio) {
    makeEffects(studio);
    makeMusic(studio);
}

}  // namespace sound
