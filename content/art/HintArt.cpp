// The first-play hints' plaque: a plum card with gold trim, stretched by the game around one
// line of the white lettering; a pointing hand for the aiming hint, a run of three for the
// matching one and the rainbow ball.
#include "Canvas.h"
#include "Paths.h"
#include "Studio.h"
#include "art/ArtRecipes.h"
#include "art/Palette.h"
#include "art/Style.h"

namespace art {
namespace {

// The plaque is drawn small and nine-sliced by the game: its corners stay 40 wide.
constexpr int kPanelW = 160;
constexpr int kPanelH = 120;

Canvas panel() {
    Canvas c(kPanelW, kPanelH);
    cairo_t* cr = c.cr();
    paths::roundedRect(cr, 6, 6, kPanelW - 12, kPanelH - 14, 30);
    style::dropShadow(cr, 0, 5, 4);
    paths::roundedRect(cr, 6, 6, kPanelW - 12, kPanelH - 14, 30);
    style::outline(cr, 5);
    style::fillVertical(cr, palette::kPlaque, palette::kPlaqueDeep, 6, kPanelH - 8);
    cairo_new_path(cr);
    paths::roundedRect(cr, 15, 15, kPanelW - 30, kPanelH - 32, 22);
    cairo_set_line_width(cr, 3);
    palette::kGold.alpha(0.8).use(cr);
    cairo_stroke(cr);
    return c;
}

// A cream hand, its finger pointing up, as on a touch screen.
Canvas pointer() {
    constexpr int kSide = 96;
    Canvas c(kSide, kSide);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    paths::roundedRect(cr, 38, 8, 20, 52, 10);   // the finger
    paths::roundedRect(cr, 22, 44, 54, 44, 16);  // the palm and folded fingers
    style::dropShadow(cr, 2, 4, 3);
    cairo_new_path(cr);
    paths::roundedRect(cr, 38, 8, 20, 52, 10);
    paths::roundedRect(cr, 22, 44, 54, 44, 16);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    style::outline(cr, 5);
    style::fillVertical(cr, palette::kCream, palette::kPanelBottom, 8, 88);
    // The knuckles of the folded fingers.
    cairo_set_line_width(cr, 3);
    palette::kInk.alpha(0.6).use(cr);
    for (double x : {64.0, 70.0}) {
        cairo_move_to(cr, x, 50);
        cairo_line_to(cr, x, 62);
    }
    cairo_stroke(cr);
    return c;
}

// Three balls of one colour together, as a run that is about to be cleared.
Canvas run() {
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    const double centres[3][2] = {{48, 28}, {26, 66}, {70, 66}};
    for (const auto& centre : centres)
        style::glossyDisc(cr, centre[0], centre[1], 21, palette::kBall[0].lighter(0.25),
                          palette::kBall[0].darker(0.2));
    return c;
}

// The rainbow ball: a disc of the rainbow's six colours under an ink outline and a gloss.
Canvas rainbow() {
    constexpr double kSide = 96, kR = 40, kPi = 3.14159265358979;
    Canvas c(static_cast<int>(kSide), static_cast<int>(kSide));
    cairo_t* cr = c.cr();
    const double centre = kSide / 2;
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, centre, centre);
        cairo_arc(cr, centre, centre, kR, i * kPi / 3, (i + 1) * kPi / 3);
        cairo_close_path(cr);
        palette::kRainbow[i].use(cr);
        cairo_fill(cr);
    }
    cairo_arc(cr, centre, centre, kR, 0, 2 * kPi);
    style::outline(cr, 5);
    cairo_new_path(cr);
    cairo_arc(cr, centre - 12, centre - 14, 12, 0, 2 * kPi);
    Colour{1, 1, 1, 0.55}.use(cr);
    cairo_fill(cr);
    return c;
}

}  // namespace

void makeHints(Studio& studio) {
    studio.out.picture("hint/panel.png", panel());
    studio.out.picture("hint/pointer.png", pointer());
    studio.out.picture("hint/run.png", run());
    studio.out.picture("hint/rainbow.png", rainbow());
}

}  // namespace art
