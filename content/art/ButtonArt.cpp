// Buttons are glossy discs that stand up from the screen (a darker lower lip, a gloss on
// top), each with a cream symbol outlined in ink. Colour says what kind: orange to play,
// teal for settings and pause, violet for the map, green to go on, grey for "off".
#include <cmath>
#include <numbers>
#include <string>

#include "Canvas.h"
#include "Paths.h"
#include "Studio.h"
#include "art/ArtRecipes.h"
#include "art/Palette.h"
#include "art/Style.h"

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kSize = 112;
constexpr double kMid = 56;
// With a radius of 51 the face spans y 2 to 104, leaving 8 pixels of the canvas beneath it.
constexpr double kFaceY = 53;  // the face sits a little high: its shadow falls below

struct Face {
    Colour top, bottom;
};
constexpr Face kOrange{palette::kOrangeTop, palette::kOrangeBottom};
constexpr Face kTeal{palette::kTealTop, palette::kTealBottom};
constexpr Face kViolet{palette::kVioletTop, palette::kVioletBottom};
constexpr Face kGreen{palette::kGreenTop, palette::kGreenBottom};
constexpr Face kGrey{palette::kGreyTop, palette::kGreyBottom};

// Gives each round button its blank face on a new canvas; the caller then draws its symbol centred
// on (kMid, kFaceY), not on the canvas's middle.
Canvas disc(const Face& face) {
    Canvas c(kSize, kSize);
    style::glossyDisc(c.cr(), kMid, kFaceY, 51, face.top, face.bottom);
    return c;
}

// Only adds the path and leaves the inking to the caller, so next() can put its bar into the same
// shape.
void playTriangle(cairo_t* cr, double cx, double cy, double r) {
    const double tri[] = {cx - r * 0.55, cy - r, cx + r * 0.95, cy, cx - r * 0.55, cy + r};
    paths::polygon(cr, tri, 3);
}

void speaker(cairo_t* cr, double cx, double cy) {
    const double body[] = {cx - 22, cy - 8,  cx - 12, cy - 8, cx + 2,  cy - 20,
                           cx + 2,  cy + 20, cx - 12, cy + 8, cx - 22, cy + 8};
    paths::polygon(cr, body, 6);
    style::iconInk(cr);
}

void note(cairo_t* cr, double cx, double cy) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx - 10, cy + 15);
    cairo_rotate(cr, -0.35);
    // The unit circle becomes a tilted ellipse, 10 by 7.5 in radius. Restoring the matrix before
    // the outline keeps the pen round, so the ink has an even width.
    cairo_scale(cr, 10, 7.5);
    paths::circle(cr, 0, 0, 1);
    cairo_restore(cr);
    cairo_rectangle(cr, cx - 2, cy - 22, 6, 38);
    const double flag[] = {cx - 2, cy - 24, cx + 18, cy - 14, cx + 18, cy - 4, cx + 4, cy - 11};
    paths::polygon(cr, flag, 4);
    // Head, stem and flag are outlined as one path and then filled, so the cream hides the ink
    // lines where they cross.
    style::outline(cr, 6);
    palette::kCream.use(cr);
    // The parts overlap: the winding rule keeps the overlaps solid as long as the parts run the
    // same way round, where even-odd would leave holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

// Has to come after the symbol it crosses out. One line is stroked twice, 6 of red over 13 of ink,
// leaving an edge of 3.5.
void slash(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 26, kFaceY - 26);
    cairo_line_to(cr, kMid + 26, kFaceY + 26);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    palette::kInk.use(cr);
    cairo_set_line_width(cr, 13);
    cairo_stroke_preserve(cr);
    Colour::hex(0xff5a6a).use(cr);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

Canvas start() {
    Canvas c(260, 260);
    cairo_t* cr = c.cr();
    // The glow goes down first, so that the disc covers its middle and only the halo outside
    // radius 104 shows.
    style::glow(cr, 130, 126, 128, palette::kGold.alpha(0.5));
    style::glossyDisc(cr, 130, 124, 104, kOrange.top, kOrange.bottom);
    playTriangle(cr, 138, 124, 46);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    style::iconInk(cr, 5);
    return c;
}

Canvas pause() {
    Canvas c = disc(kTeal);
    cairo_t* cr = c.cr();
    // Bars 13 wide at -19 and +6 from the middle leave a gap of 12 and reach 19 to both sides.
    paths::roundedRect(cr, kMid - 19, kFaceY - 22, 13, 44, 4);
    paths::roundedRect(cr, kMid + 6, kFaceY - 22, 13, 44, 4);
    style::iconInk(cr);
    return c;
}

Canvas levelMap() {
    Canvas c = disc(kViolet);
    cairo_t* cr = c.cr();
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            // Tiles of 19 at a step of 23 leave gaps of 4, and the block runs from -21 to +21,
            // centred on the face.
            paths::roundedRect(cr, kMid - 21 + col * 23, kFaceY - 21 + row * 23, 19, 19, 4);
        }
    }
    style::iconInk(cr);
    return c;
}

Canvas retry() {
    Canvas c = disc(kOrange);
    cairo_t* cr = c.cr();
    // A circular arrow running clockwise, open at the top.
    const double r = 18, a0 = -kPi / 2 + 0.55, a1 = a0 + 2 * kPi - 1.2;
    cairo_new_path(cr);
    // The sweep leaves 1.2 radians open round the top, 0.55 to the right and 0.65 to the left,
    // where the arrowhead goes.
    cairo_arc(cr, kMid, kFaceY, r, a0, a1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    palette::kInk.use(cr);
    cairo_set_line_width(cr, 16);
    cairo_stroke_preserve(cr);
    palette::kCream.use(cr);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    // (px, py) is the arc's end. The head's tip lies 13 ahead along the tangent; its base sits 2
    // behind the end, overlapping the line, and spreads 12 to either side along the radius.
    const double px = kMid + r * std::cos(a1), py = kFaceY + r * std::sin(a1);
    const double tx = -std::sin(a1), ty = std::cos(a1);  // the way the arrow runs
    const double nx = std::cos(a1), ny = std::sin(a1);
    const double head[] = {px + tx * 13,          py + ty * 13,          px + nx * 12 - tx * 2,
                           py + ny * 12 - ty * 2, px - nx * 12 - tx * 2, py - ny * 12 - ty * 2};
    paths::polygon(cr, head, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    style::iconInk(cr);
    return c;
}

Canvas next() {
    Canvas c = disc(kGreen);
    cairo_t* cr = c.cr();
    // The tip reaches kMid - 6 + 0.95 x 20 = kMid + 13, just where the bar begins, and both are 40
    // tall, so they read as one symbol.
    playTriangle(cr, kMid - 6, kFaceY, 20);
    paths::roundedRect(cr, kMid + 13, kFaceY - 20, 9, 40, 3);
    style::iconInk(cr);
    return c;
}

Canvas sound(bool on) {
    Canvas c = disc(on ? kTeal : kGrey);
    cairo_t* cr = c.cr();
    speaker(cr, kMid - 2, kFaceY);
    if (on) {
        // Sound waves, 0.8 radians either side of straight right. The outer wave's ink begins at
        // 21 - 5 = 16, clear of the inner wave's cream, which ends at 13.25.
        for (double r : {11.0, 21.0}) {
            // An arc is joined by a line to any current point, so each wave starts from an empty
            // path.
            cairo_new_path(cr);
            cairo_arc(cr, kMid + 2, kFaceY, r, -0.8, 0.8);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            palette::kInk.use(cr);
            cairo_set_line_width(cr, 10);
            cairo_stroke_preserve(cr);
            palette::kCream.use(cr);
            cairo_set_line_width(cr, 4.5);
            cairo_stroke(cr);
        }
    } else {
        slash(cr);
    }
    return c;
}

// Both states share the note; "off" differs by the grey face and the slash, which is drawn last to
// lie on top.
Canvas music(bool on) {
    Canvas c = disc(on ? kTeal : kGrey);
    note(c.cr(), kMid, kFaceY);
    if (!on) slash(c.cr());
    return c;
}

Canvas bomb() {
    Canvas c(100, 100);
    cairo_t* cr = c.cr();
    // The fuse and its spark, then the bomb's round body.
    cairo_new_path(cr);
    // The fuse starts at (60, 30), inside the neck drawn further down, which therefore hides its
    // root.
    cairo_move_to(cr, 60, 30);
    cairo_curve_to(cr, 64, 18, 74, 14, 80, 18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    palette::kInk.use(cr);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    Colour::hex(0xd9b38c).use(cr);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    style::glow(cr, 82, 16, 15, Colour::hex(0xffd84a, 0.95));
    paths::star(cr, 82, 16, 9, 3.5, 6, 0.3);
    Colour{1, 1, 0.85, 1}.use(cr);
    cairo_fill(cr);
    // One circle serves the shadow, the outline and the fill, in that order from back to front;
    // its path must last through all three. The gradient's 24 to 92 is the circle's own height, 58
    // - 34 to 58 + 34.
    paths::circle(cr, 46, 58, 34);
    style::dropShadow(cr, 0, 3, 3);
    style::outline(cr, 7);
    style::fillVertical(cr, Colour::hex(0x5c5478), Colour::hex(0x1d1730), 24, 92);
    cairo_new_path(cr);
    paths::roundedRect(cr, 50, 24, 16, 12, 3);
    style::outline(cr, 5);
    Colour::hex(0x8f86ad).use(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 34, 44);
    cairo_rotate(cr, -0.6);
    // The highlight: a unit circle stretched to 24 by 14 and tilted, in half-transparent white
    // over the upper left of the body.
    cairo_scale(cr, 12, 7);
    paths::circle(cr, 0, 0, 1);
    cairo_restore(cr);
    Colour{1, 1, 1, 0.5}.use(cr);
    cairo_fill(cr);
    return c;
}

}  // namespace

// Each builder returns a finished canvas and needs nothing from the others; sound() and music()
// run twice, once for each state of their switch.
void makeButtons(Studio& studio) {
    studio.out.picture("button/start.png", start());
    studio.out.picture("button/pause.png", pause());
    studio.out.picture("button/level_select.png", levelMap());
    studio.out.picture("button/retry.png", retry());
    studio.out.picture("button/next.png", next());
    studio.out.picture("button/sound_on.png", sound(true));
    studio.out.picture("button/sound_off.png", sound(false));
    studio.out.picture("button/music_on.png", music(true));
    studio.out.picture("button/music_off.png", music(false));
    studio.out.picture("button/bomb.png", bomb());
}

}  // namespace art
