#pragma once

#include <cairo.h>

struct Studio;

/// The picture recipes, one function per family of pictures.
namespace art {

/// Every picture, sheet, font and particle file of the game.
void makeAll(Studio& studio);

/// "ball/0.png" to "ball/6.png", "ball/shadow.png", "ball/ring_%d.png".
void makeBalls(Studio& studio);
/// "prop/0.png" to "prop/6.png".
void makeBadges(Studio& studio);
/// "effect/...": the burst frames, power-up flashes and the danger mark.
void makeEffects(Studio& studio);
/// "cannon/...".
void makeCannon(Studio& studio);
/// "bg/start_bg.jpg" and "bg/play_bg0.jpg" to "bg/play_bg4.jpg".
void makeBackgrounds(Studio& studio);
/// "bg/level_select_bg0.jpg" to "bg/level_select_bg4.jpg".
void makeLevelMap(Studio& studio);
/// "level_select/...": level icons, stars, the arrow, the back button, the coin plaque.
void makeLevelSelect(Studio& studio);
/// "button/...".
void makeButtons(Studio& studio);
/// "playbg/...": the play screen's top bar and bomb panel.
void makeHud(Studio& studio);
/// "over/...": the result panel.
void makeResultPanel(Studio& studio);
/// The digit sheets, the combo banner and the bitmap font "ui_font.fnt".
void makeLettering(Studio& studio);
/// "starsLz.plist", "particle/winStar.plist" and their pictures.
void makeParticles(Studio& studio);
/// The title screen's and loading screen's pictures, "icon.png" and "circle.png".
void makeShell(Studio& studio);
/// Draws the desktop's application icon from the title's art, on the square from (0, 0) to
/// (512, 512) of `cr`'s user space (scaled by the caller to any size, or drawn as vectors).
void drawAppIcon(cairo_t* cr, const Studio& studio);
/// "quit/...": the desktop's quit prompt.
void makeQuitPrompt(Studio& studio);
/// "hint/...": the first-play hints' plaque, pointing hand, run of three and rainbow ball.
void makeHints(Studio& studio);

}  // namespace art
