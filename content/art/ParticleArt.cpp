// Particle files (keys in docs/asset-formats.md) and their pictures. The pictures are
// white to pale gold so that the files' colours tint them.
#include <string>

#include "Canvas.h"
#include "Paths.h"
#include "PlistWriter.h"
#include "Studio.h"
#include "art/ArtRecipes.h"
#include "art/Palette.h"
#include "art/Style.h"

namespace art {
namespace {

// Builds two particle effects as white or pale pictures plus the plist files that colour and move
// them. An Emitter holds one effect's numbers; particleFile turns it into plist text in a single
// pass, with colour spreading each Rgba over four keys. makeParticles draws both pictures, then
// fills one Emitter per effect and hands the text to studio.out. No state is kept between effects,
// so a new one needs only its own Emitter, a texture name and an output path.
struct Rgba {
    double r, g, b, a;
};

// Everything a particle file says, in the order the file lists it.
struct Emitter {
    // The effects below fill these fields by position, and long runs of them are doubles, so
    // adding or swapping a field here still compiles while shifting values into the wrong keys.
    // Change both initialisers and particleFile along with it.
    int maxParticles;
    double duration, emissionRate;
    double life, lifeVariance;
    double speed, speedVariance;
    double angle, angleVariance;
    double gravityX, gravityY;
    double positionVarianceX, positionVarianceY;
    Rgba startColor, startColorVariance, endColor, endColorVariance;
    double startSize, startSizeVariance, endSize, endSizeVariance;
    double startSpin, startSpinVariance, endSpin, endSpinVariance;
    int positionType;  // 0 free, 1 relative
    // Borrowed pointers, so the text must outlive the Emitter; string literals do.
    const char* texture;
    const char* blend;
};

// The channel goes after the whole name, so "startColorVariance" yields startColorVarianceRed, not
// startColorRedVariance.
void colour(PlistWriter& p, const std::string& name, const Rgba& c) {
    p.entry(name + "Red", c.r);
    p.entry(name + "Green", c.g);
    p.entry(name + "Blue", c.b);
    p.entry(name + "Alpha", c.a);
}

std::string particleFile(const Emitter& e) {
    PlistWriter p;
    p.beginDict();
    // The count and positionType are written as integers through key and integer, unlike the
    // doubles, which go through entry.
    p.key("maxParticles");
    p.integer(e.maxParticles);
    p.entry("duration", e.duration);
    p.entry("emissionRate", e.emissionRate);
    p.entry("life", e.life);
    p.entry("lifeVariance", e.lifeVariance);
    p.entry("speed", e.speed);
    p.entry("speedVariance", e.speedVariance);
    p.entry("angle", e.angle);
    p.entry("angleVariance", e.angleVariance);
    p.entry("gravityX", e.gravityX);
    p.entry("gravityY", e.gravityY);
    p.entry("positionVarianceX", e.positionVarianceX);
    p.entry("positionVarianceY", e.positionVarianceY);
    colour(p, "startColor", e.startColor);
    colour(p, "startColorVariance", e.startColorVariance);
    colour(p, "endColor", e.endColor);
    colour(p, "endColorVariance", e.endColorVariance);
    p.entry("startSize", e.startSize);
    p.entry("startSizeVariance", e.startSizeVariance);
    p.entry("endSize", e.endSize);
    p.entry("endSizeVariance", e.endSizeVariance);
    p.entry("startSpin", e.startSpin);
    p.entry("startSpinVariance", e.startSpinVariance);
    p.entry("endSpin", e.endSpin);
    p.entry("endSpinVariance", e.endSpinVariance);
    p.key("positionType");
    p.integer(e.positionType);
    p.entry("textureFileName", e.texture);
    p.entry("blend", e.blend);
    p.endDict();
    return p.finish();
}

Canvas sparkle() {
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    // Glow first, so the opaque star stays crisp on top. Both reach 15 from the centre at 16, that
    // is from 1 to 31, which keeps a pixel clear at each edge.
    style::glow(c.cr(), 16, 16, 15, Colour{1, 1, 1, 0.7});
    paths::star(cr, 16, 16, 15, 3, 4);
    Colour{1, 1, 1, 1}.use(cr);
    cairo_fill(cr);
    return c;
}

Canvas winStar() {
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    // The centre sits at 17, not 16, because a five-pointed star reaches less far down than up:
    // the tip is at 17 - 14 = 3, where the gradient below starts, and the lower points are near
    // 28.
    paths::star(cr, 16, 17, 14, 6.5, 5);
    // The outline has to leave the path in place, since the fill uses the same one.
    style::outline(cr, 2.5);
    style::fillVertical(cr, Colour{1, 1, 1, 1}, Colour::hex(0xffe9a8), 3, 30);
    return c;
}

}  // namespace

void makeParticles(Studio& studio) {
    studio.out.picture("particle/sparkle.png", sparkle());
    studio.out.picture("particle/win_star.png", winStar());

    // A slow twinkling cloud over the level map's arrow, for ever.
    const Emitter arrowSparkles{40,
                                -1,
                                14,
                                1.6,
                                0.5,
                                30,
                                15,
                                90,
                                70,
                                0,
                                -25,
                                40,
                                14,
                                {1, 0.92, 0.55, 1},
                                {0, 0.08, 0.2, 0},
                                {1, 0.8, 0.4, 0},
                                {0, 0, 0, 0},
                                22,
                                8,
                                6,
                                3,
                                0,
                                90,
                                180,
                                90,
                                0,
                                "particle/sparkle.png",
                                "additive"};
    // At 14 a second and a life of 1.6 about 22 sparkles are alive, and even at 1.6 + 0.5 about
    // 29, so the limit of 40 is not reached. The texture path is relative to the plist's own
    // folder, here the output root.
    studio.out.text("starsLz.plist", particleFile(arrowSparkles));

    // A short burst of gold stars where a result star lands; finished after about 1 s.
    const Emitter starBurst{40,
                            0.15,
                            260,
                            0.9,
                            0.25,
                            260,
                            90,
                            90,
                            180,
                            0,
                            -500,
                            6,
                            6,
                            {1, 0.88, 0.35, 1},
                            {0, 0.1, 0.25, 0},
                            {1, 0.7, 0.2, 0},
                            {0, 0, 0, 0},
                            30,
                            10,
                            10,
                            4,
                            0,
                            180,
                            360,
                            180,
                            1,
                            "win_star.png",
                            "alpha"};
    // 260 a second for 0.15 s gives 39 stars, just inside the limit of 40; raise the limit with
    // either number. An angle of 90 with a variance of 180 covers the full circle. This plist lies
    // in particle/ beside its picture, hence the texture name without a folder.
    studio.out.text("particle/winStar.plist", particleFile(starBurst));
}

}  // namespace art
