/*
 * Runs the make functions one after another on the caller's Studio; drawAppIcon stays out, as it
 * draws on a cairo context its caller supplies.
 */
#include "art/ArtRecipes.h"

namespace art {

void makeAll(Studio& studio) {
    makeBalls(studio);
    makeBadges(studio);
    makeEffects(studio);
    makeCannon(studio);
    makeBackgrounds(studio);
    makeLevelMap(studio);
    makeLevelSelect(studio);
    makeButtons(studio);
    makeHud(studio);
    makeResultPanel(studio);
    makeLettering(studio);
    makeParticles(studio);
    makeShell(studio);
    makeQuitPrompt(studio);
    makeHints(studio);
}

}  // namespace art
