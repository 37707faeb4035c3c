// Full-screen backgrounds, 960 × 1280 so that they fill screens up to 3:4. Play
// backgrounds keep the middle calm and dim (the chains and the path are drawn over them)
// and put the detail at the edges; the title background is the brightest of the set.
#include <string>

#include "Canvas.h"
#include "Noise.h"
#include "Studio.h"
#include "art/ArtRecipes.h"
#include "art/Palette.h"
#include "art/Scenery.h"
#include "art/Style.h"

namespace art {
namespace {

constexpr int kW = 960;
constexpr int kH = 1280;

struct Dusk {
    Colour sky[4];    // top to horizon
    Colour hills[3];  // far to near
    Colour light;     // moon glow, bokeh and flowers
    Colour foliage;
    double moonX, moonY;
};

const Dusk kDusks[] = {
    {{Colour::hex(0x0f2140), Colour::hex(0x1d3d66), Colour::hex(0x2f6b84), Colour::hex(0x58a3a0)},
     {Colour::hex(0x2a5a6e), Colour::hex(0x1c3f56), Colour::hex(0x112a3c)},
     Colour::hex(0xbff6ff),
     Colour::hex(0x1d4a4c),
     720,
     230},
    {{Colour::hex(0x1e1238), Colour::hex(0x3f1f5c), Colour::hex(0x7a3a72), Colour::hex(0xd0797c)},
     {Colour::hex(0x5a2f5e), Colour::hex(0x3e2049), Colour::hex(0x2a1536)},
     Colour::hex(0xffd1b8),
     Colour::hex(0x3b1f45),
     240,
     260},
    {{Colour::hex(0x0b1a24), Colour::hex(0x163344), Colour::hex(0x24524c), Colour::hex(0x4d8a5f)},
     {Colour::hex(0x1f4a3c), Colour::hex(0x15362d), Colour::hex(0x0c231e)},
     Colour::hex(0xd8ffb0),
     Colour::hex(0x173a2a),
     660,
     190},
    {{Colour::hex(0x08132e), Colour::hex(0x12295a), Colour::hex(0x1d4f8a), Colour::hex(0x3f93b8)},
     {Colour::hex(0x1f3f73), Colour::hex(0x142c57), Colour::hex(0x0c1c3d)},
     Colour::hex(0xc8e8ff),
     Colour::hex(0x142c4c),
     300,
     210},
    {{Colour::hex(0x1d0f1e), Colour::hex(0x44203a), Colour::hex(0x8a4a3e), Colour::hex(0xe0a24e)},
     {Colour::hex(0x6a3a3a), Colour::hex(0x4a2630), Colour::hex(0x2e1722)},
     Colour::hex(0xffe2a0),
     Colour::hex(0x3a2024),
     600,
     240},
};

// One dusk landscape. `calm` dims the middle for play; the title screen is left bright.
Canvas landscape(const Dusk& d, std::uint32_t seed, bool calm) {
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    scenery::skyBand(cr, kW, 0, 980, d.sky, 4);
    scenery::skyBand(cr, kW, 980, kH, &d.sky[3], 1);
    scenery::stars(cr, kW, 0, 760, 90, seed);
    style::glow(cr, d.moonX, d.moonY, 300, d.light.alpha(0.35));
    style::glow(cr, d.moonX, d.moonY, 70, d.light.alpha(0.9));
    scenery::bokeh(cr, kW, 80, 1100, 16, seed + 1, d.light);
    scenery::hills(cr, kW, 900, 60, kH, seed + 2, d.hills[0]);
    scenery::hills(cr, kW, 1010, 70, kH, seed + 3, d.hills[1]);
    scenery::hills(cr, kW, 1130, 50, kH, seed + 4, d.hills[2]);
    // Foliage leaning in from both sides, with glowing flowers among it.
    Noise noise(seed + 5);
    for (int i = 0; i < 9; ++i) {
        const double y = 380 + i * 110 + noise.range(-30, 30);
        const double size = noise.range(110, 170);
        // Rooted just inside the part a 9:16 screen shows (x 120 to 840).
        scenery::leaves(cr, 90, y, size, noise.range(0.5, 1.1), seed + 10 + i, d.foliage);
        scenery::leaves(cr, kW - 90, y + 50, size, -noise.range(0.5, 1.1), seed + 30 + i,
                        d.foliage);
    }
    for (int i = 0; i < 6; ++i) {
        const bool left = i % 2 == 0;
        const double x = left ? noise.range(130, 200) : noise.range(kW - 200, kW - 130);
        scenery::lanternFlower(cr, x, noise.range(600, 1180), noise.range(9, 14), d.light);
    }
    if (calm) {
        // A soft veil over the middle keeps the chains the brightest thing on screen.
        cairo_pattern_t* g =
            cairo_pattern_create_radial(kW / 2.0, kH / 2.0, 80, kW / 2.0, kH / 2.0, 620);
        palette::kPlaqueDeep.alpha(0.28).stop(g, 0);
        palette::kPlaqueDeep.alpha(0).stop(g, 1);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    scenery::vignette(cr, kW, kH, calm ? 0.55 : 0.4);
    return c;
}

}  // namespace

void makeBackgrounds(Studio& studio) {
    Dusk title = kDusks[1];
    title.moonX = 480;
    title.moonY = 520;
    studio.out.picture("bg/start_bg.jpg", landscape(title, 500, false));
    for (int i = 0; i < 5; ++i) {
        studio.out.picture("bg/play_bg" + std::to_string(i) + ".jpg",
                           landscape(kDusks[i], 100 + 17 * i, true));
    }
}

}  // namespace art
