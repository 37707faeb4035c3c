/*
 * Builds particle files as text, so that a test spells out just the keys it cares about. A full
 * table of defaults comes first, the caller's entries are laid over it, and the result is printed
 * as one plist dictionary. Values travel as ready-made XML elements, so callers wrap numbers with
 * the helper at the end or write the element by hand.
 */
#include "ParticleFile.h"

#include <sstream>

std::string particleFile(const ParticleKeys& changes) {
    ParticleKeys keys = {{"maxParticles", "<integer>100</integer>"},
                         {"duration", "<real>-1</real>"},
                         {"emissionRate", "<real>10</real>"},
                         {"life", "<real>10</real>"},
                         {"lifeVariance", "<real>0</real>"},
                         {"speed", "<real>0</real>"},
                         {"speedVariance", "<real>0</real>"},
                         {"angle", "<real>90</real>"},
                         {"angleVariance", "<real>0</real>"},
                         {"gravityX", "<real>0</real>"},
                         {"gravityY", "<real>0</real>"},
                         {"positionVarianceX", "<real>0</real>"},
                         {"positionVarianceY", "<real>0</real>"},
                         {"startColorRed", "<real>1</real>"},
                         {"startColorGreen", "<real>1</real>"},
                         {"startColorBlue", "<real>1</real>"},
                         {"startColorAlpha", "<real>1</real>"},
                         {"endColorRed", "<real>1</real>"},
                         {"endColorGreen", "<real>1</real>"},
                         {"endColorBlue", "<real>1</real>"},
                         {"endColorAlpha", "<real>1</real>"},
                         {"startSize", "<real>8</real>"},
                         {"endSize", "<real>-1</real>"},
                         {"positionType", "<integer>0</integer>"},
                         {"textureFileName", "<string>dot.png</string>"},
                         {"blend", "<string>alpha</string>"}};
    // Assigning through the index operator replaces a default or adds a key the table lacks, such
    // as startColorVarianceGreen.
    for (const auto& [key, value] : changes)
        keys[key] = value;
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    // The map hands out its entries sorted by key. Nothing is escaped, so keys and values must
    // already be valid XML.
    for (const auto& [key, value] : keys)
        xml << "  <key>" << key << "</key>" << value << "\n";
    xml << "</dict>\n</plist>\n";
    return xml.str();
}

// std::to_string prints six decimals: 12.5 becomes 12.500000, and finer digits are lost.
std::string real(double value) {
    return "<real>" + std::to_string(value) + "</real>";
}
