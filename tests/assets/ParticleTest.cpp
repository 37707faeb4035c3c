/*
 * Checks the particle property lists. Two tests run for each listed file: one compares its keys
 * and element names with a table, the other looks at the values and loads the texture. A separate
 * test adds up the times of two particular emitters. Values are looked up with
 * PlistDocument::value, which gives an empty node for a missing key.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AssetManifest.h"
#include "AssetTree.h"
#include "Picture.h"
#include "PlistDocument.h"

namespace {

// Every key docs/asset-formats.md lists for a particle file, with its element.
const struct {
    // Looked up by exact name; keys in a file that are not in this table are not reported.
    const char* key;
    // The element name must match exactly: a whole number under a `real` key still has to be
    // written as `<real>5</real>`.
    const char* element;
} kKeys[] = {
    {"maxParticles", "integer"},
    {"duration", "real"},
    {"emissionRate", "real"},
    {"life", "real"},
    {"lifeVariance", "real"},
    {"speed", "real"},
    {"speedVariance", "real"},
    {"angle", "real"},
    {"angleVariance", "real"},
    {"gravityX", "real"},
    {"gravityY", "real"},
    {"positionVarianceX", "real"},
    {"positionVarianceY", "real"},
    {"startColorRed", "real"},
    {"startColorGreen", "real"},
    {"startColorBlue", "real"},
    {"startColorAlpha", "real"},
    {"startColorVarianceRed", "real"},
    {"startColorVarianceGreen", "real"},
    {"startColorVarianceBlue", "real"},
    {"startColorVarianceAlpha", "real"},
    {"endColorRed", "real"},
    {"endColorGreen", "real"},
    {"endColorBlue", "real"},
    {"endColorAlpha", "real"},
    {"endColorVarianceRed", "real"},
    {"endColorVarianceGreen", "real"},
    {"endColorVarianceBlue", "real"},
    {"endColorVarianceAlpha", "real"},
    {"startSize", "real"},
    {"startSizeVariance", "real"},
    {"endSize", "real"},
    {"endSizeVariance", "real"},
    {"startSpin", "real"},
    {"startSpinVariance", "real"},
    {"endSpin", "real"},
    {"endSpinVariance", "real"},
    {"positionType", "integer"},
    {"textureFileName", "string"},
    {"blend", "string"},
};

class ParticleFile : public ::testing::TestWithParam<std::string> {
  protected:
    // A missing key has empty text and reads as 0. Checks for more than 0 fail on it, but those
    // that allow 0 pass, so HoldsEveryKeyWithItsType is what finds the gap.
    double number(const PlistDocument& doc, const char* key) {
        return std::atof(PlistDocument::value(doc.root(), key).child_value());
    }
};

// GoogleTest needs unique names of letters, digits and underscores, so the folder and ending go:
// `particle/winStar.plist` has its slash at 8 and its dot at 16, which leaves the 7 characters
// `winStar`. Without a slash, rfind gives npos, and adding 1 wraps to 0, so `starsLz.plist` gives
// `starsLz`. The first dot must be the one before the ending.
std::string fileName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param.substr(info.param.rfind('/') + 1,
                             info.param.find('.') - info.param.rfind('/') - 1);
}

TEST_P(ParticleFile, HoldsEveryKeyWithItsType) {
    const PlistDocument doc(asset_tree::path(GetParam()));
    ASSERT_TRUE(doc.root()) << GetParam();
    for (const auto& k : kKeys) {
        const pugi::xml_node v = PlistDocument::value(doc.root(), k.key);
        // Not fatal, so one run lists all the missing keys of a file.
        EXPECT_TRUE(v) << k.key << " missing";
        EXPECT_STREQ(v.name(), k.element) << k.key;
    }
}

TEST_P(ParticleFile, DescribesAVisibleEmitter) {
    const std::filesystem::path file = asset_tree::path(GetParam());
    const PlistDocument doc(file);
    ASSERT_TRUE(doc.root());
    EXPECT_GT(number(doc, "maxParticles"), 0);
    EXPECT_GT(number(doc, "emissionRate"), 0);
    // With a life of 1.0 and a variance of 0.3 to either side, the shortest life is 0.7; a
    // variance as large as the life could bring it to 0.
    EXPECT_GT(number(doc, "life"), number(doc, "lifeVariance")) << "particles live";
    EXPECT_GT(number(doc, "startSize"), number(doc, "startSizeVariance")) << "and are seen";
    EXPECT_GT(number(doc, "startColorAlpha"), 0.5);
    for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) {
        for (const char* which : {"startColor", "endColor"}) {
            // The joined key, such as `startColorRed`, is a temporary that lives until the end of
            // this statement, long enough for the look-up.
            const double v = number(doc, (std::string(which) + channel).c_str());
            EXPECT_TRUE(v >= 0 && v <= 1) << which << channel;
        }
    }
    const std::string blend = PlistDocument::value(doc.root(), "blend").child_value();
    EXPECT_TRUE(blend == "additive" || blend == "alpha") << blend;
    const double type = number(doc, "positionType");
    EXPECT_TRUE(type == 0 || type == 1);
    const std::string texture = PlistDocument::value(doc.root(), "textureFileName").child_value();
    // The texture is named relative to the particle file's own folder.
    const Picture picture(file.parent_path() / texture);
    EXPECT_TRUE(picture.valid()) << texture << " beside " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Tree, ParticleFile, ::testing::ValuesIn(manifest::particleFiles()),
                         fileName);

// The arrow's sparkles run as long as the map is shown; the result panel's burst must end,
// since the panel lets it remove itself when finished.
TEST(ParticleLifetimes, ArrowSparklesRunForEverAndTheStarBurstEnds) {
    const PlistDocument sparkles(asset_tree::path("starsLz.plist"));
    const PlistDocument burst(asset_tree::path("particle/winStar.plist"));
    ASSERT_TRUE(sparkles.root() && burst.root());
    // A plain TEST has no access to the fixture's `number`, hence this local equivalent.
    const auto real = [](const PlistDocument& d, const char* key) {
        return std::atof(PlistDocument::value(d.root(), key).child_value());
    };
    EXPECT_EQ(real(sparkles, "duration"), -1);
    // A particle born at the very end still lives its full time: 0.3 + 0.9 + 0.4 gives 1.6 s,
    // under the limit.
    const double lasts =
        real(burst, "duration") + real(burst, "life") + real(burst, "lifeVariance");
    // Needed beside the upper limit: a duration of -1, as the sparkles have, would make the sum
    // smaller and pass it.
    EXPECT_GT(real(burst, "duration"), 0);
    EXPECT_LT(lasts, 2.0) << "the burst outlives the star's landing";
}

}  // namespace
