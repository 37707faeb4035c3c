/*
 * Turns the context's current path, or a shape built from a centre and radius, into finished
 * artwork by stacking layers from the back: shadow, ink, face, gloss. The small helpers that
 * shade, outline and fill keep the path so they can be chained on one shape, while the composite
 * painters use it up. Ink is stroked before the face is filled, so the fill hides the inner half
 * of the line. Source, line width, joins and caps stay changed on the context afterwards.
 */
#include "art/Style.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Canvas.h"
#include "Paths.h"
#include "art/Palette.h"

namespace style {

void fillVertical(cairo_t* cr, const Colour& top, const Colour& bottom, double y0, double y1) {
    // Both x values are 0, so the colour depends on y alone. Anything above y0 or below y1 takes
    // the nearer end colour.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    top.stop(g, 0);
    bottom.stop(g, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

void outline(cairo_t* cr, double width) {
    palette::kInk.use(cr);
    cairo_set_line_width(cr, width);
    // Round joins keep sharp corners, as on letters and stars, from growing long spikes.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

void dropShadow(cairo_t* cr, double dx, double dy, double blur) {
    // The copy holds user-space coordinates, so it must be appended under the same matrix it was
    // taken with.
    cairo_path_t* path = cairo_copy_path(cr);
    double x0, y0, x1, y1;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // The blur canvas is measured in device pixels, so two opposite corners are converted. Taking
    // minimum and absolute difference below copes with a mirrored axis.
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    // Only the box around the shape (plus the blur's reach) is blurred.
    const int margin = static_cast<int>(std::ceil(blur * 3)) + 2;
    const int left = static_cast<int>(std::floor(std::min(x0, x1))) - margin;
    const int top = static_cast<int>(std::floor(std::min(y0, y1))) - margin;
    const int w = static_cast<int>(std::ceil(std::fabs(x1 - x0))) + 2 * margin;
    const int h = static_cast<int>(std::ceil(std::fabs(y1 - y0))) + 2 * margin;
    if (w > 0 && h > 0) {
        Canvas shade(w, h);
        // The same transform, moved so that device pixel (left, top) becomes (0, 0) of the small
        // canvas.
        cairo_matrix_t shifted = m;
        shifted.x0 -= left;
        shifted.y0 -= top;
        cairo_set_matrix(shade.cr(), &shifted);
        cairo_append_path(shade.cr(), path);
        palette::kShadow.use(shade.cr());
        cairo_fill(shade.cr());
        shade.blur(static_cast<int>(std::lround(blur)));
        cairo_save(cr);
        // The blurred canvas is already in device pixels, so it is painted without the caller's
        // scale. dx, dy and blur are therefore device pixels too: at scale 2 an offset of 4 is
        // still 4 pixels.
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, shade.surface(), left + dx, top + dy);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

void glossyDisc(cairo_t* cr, double cx, double cy, double r, const Colour& top,
                const Colour& bottom) {
    cairo_new_path(cr);
    paths::circle(cr, cx, cy, r);
    dropShadow(cr, 0, r * 0.08, r * 0.06);
    palette::kInk.use(cr);
    cairo_fill(cr);
    // The lower lip is the face's darker side: the button stands up from the screen.
    const double face = r - kOutline;
    // The ink disc stays visible as a ring kOutline wide, so r must be larger than that.
    paths::circle(cr, cx, cy, face);
    bottom.darker(0.28).use(cr);
    cairo_fill(cr);
    // The upper face is smaller and raised by the same amount, so both circles meet at the top and
    // a crescent of two lips shows below. With r = 54 the face is 50, the lip 3.5 and the crescent
    // 7 deep.
    const double lip = face * 0.07;
    paths::circle(cr, cx, cy - lip, face - lip);
    fillVertical(cr, top, bottom, cy - face, cy + face);
    cairo_new_path(cr);
    // Gloss over the upper half.
    cairo_save(cr);
    // The ellipse reaches from 0.87 to 0.03 of the face radius above the centre, the same span as
    // its gradient.
    cairo_translate(cr, cx, cy - face * 0.45);
    cairo_scale(cr, face * 0.72, face * 0.42);
    paths::circle(cr, 0, 0, 1);
    cairo_restore(cr);
    fillVertical(cr, Colour{1, 1, 1, 0.6}, Colour{1, 1, 1, 0.04}, cy - face * 0.87,
                 cy - face * 0.03);
    cairo_new_path(cr);
}

void iconInk(cairo_t* cr, double outlineWidth) {
    // Half of the doubled stroke vanishes under the fill, so a width of 3 leaves 3 visible outside
    // the shape.
    outline(cr, 2 * outlineWidth);
    palette::kCream.use(cr);
    cairo_fill(cr);
}

void letteringInk(cairo_t* cr, const Colour& top, const Colour& bottom, double y0, double y1,
                  double outlineWidth) {
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    // The shift must come before the path is appended, as it only moves points added after it. A
    // width of 9 lowers the shadow by 8.1.
    cairo_translate(cr, 0, outlineWidth * 0.9);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    palette::kShadow.use(cr);
    cairo_set_line_width(cr, 2 * outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroke and fill together give the shadow the same thickened silhouette as the inked letters.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    outline(cr, 2 * outlineWidth);
    fillVertical(cr, top, bottom, y0, y1);
    cairo_new_path(cr);
    cairo_path_destroy(path);
}

void glow(cairo_t* cr, double cx, double cy, double r, const Colour& colour) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    colour.stop(g, 0);
    // The early middle stop makes the light drop quickly and then trail off: an alpha of 0.3 is
    // down to 0.135 at 35% of the radius.
    colour.alpha(colour.a * 0.45).stop(g, 0.35);
    colour.alpha(0).stop(g, 1);
    cairo_set_source(cr, g);
    // Any path the caller was still building is lost here.
    cairo_new_path(cr);
    paths::circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void coin(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    paths::circle(cr, cx, cy, r);
    palette::kInk.use(cr);
    cairo_fill(cr);
    // The rim has a floor for small coins: r = 10 gives 1.5, r = 50 gives 6.
    const double k = std::max(1.5, r * 0.12);
    paths::circle(cr, cx, cy, r - k);
    fillVertical(cr, palette::kGold.lighter(0.3), palette::kGoldDeep, cy - r, cy + r);
    cairo_new_path(cr);
    paths::circle(cr, cx, cy, (r - k) * 0.72);
    cairo_set_line_width(cr, std::max(1.0, r * 0.07));
    palette::kGoldDeep.darker(0.15).use(cr);
    cairo_stroke(cr);
    // The darker star is slightly larger and lower, so its edge shows beneath the light one and
    // makes the stamp look raised.
    paths::star(cr, cx, cy + r * 0.03, r * 0.42, r * 0.19, 5);
    palette::kGoldDeep.darker(0.1).use(cr);
    cairo_fill(cr);
    paths::star(cr, cx, cy - r * 0.02, r * 0.4, r * 0.18, 5);
    palette::kGold.lighter(0.45).use(cr);
    cairo_fill(cr);
    // Gloss.
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.25, cy - r * 0.42);
    cairo_scale(cr, r * 0.45, r * 0.24);
    paths::circle(cr, 0, 0, 1);
    cairo_restore(cr);
    Colour{1, 1, 1, 0.55}.use(cr);
    cairo_fill(cr);
}

void goldStar(cairo_t* cr, double cx, double cy, double r, double angle, bool lit) {
    cairo_new_path(cr);
    paths::star(cr, cx, cy, r, r * 0.5, 5, angle);
    dropShadow(cr, 0, r * 0.08, r * 0.06);
    outline(cr, std::max(2.0, r * 0.16));
    if (lit) {
        fillVertical(cr, palette::kGold.lighter(0.45), palette::kGoldDeep, cy - r, cy + r);
    } else {
        fillVertical(cr, Colour::hex(0x7d6f99), Colour::hex(0x4b3f66), cy - r, cy + r);
    }
    cairo_new_path(cr);
    // A smaller star at the same angle, moved up, serves as the gloss; an unlit star gets a much
    // fainter one.
    paths::star(cr, cx, cy - r * 0.12, r * 0.55, r * 0.27, 5, angle);
    Colour{1, 1, 1, lit ? 0.45 : 0.12}.use(cr);
    cairo_fill(cr);
}

}  // namespace style
