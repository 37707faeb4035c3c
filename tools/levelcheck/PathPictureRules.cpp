#include "PathPictureRules.h"

#include <stb_image.h>

#include <cmath>
#include <memory>

#include "ScreenLayout.h"
#include "TrackStyle.h"
#include "engine/base/FileUtils.h"

namespace levels {
namespace {

constexpr int kWidth = static_cast<int>(ScreenLayout::kFieldWidth);
constexpr int kHeight = static_cast<int>(ScreenLayout::kFieldHeight);
// Every few points of a path are enough to see that the track follows it.
constexpr std::size_t kPointStride = 8;

struct ImageDeleter {
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

std::vector<std::string> PathPictureRules::check(const std::string& name, const PathSetData& set) {
    std::vector<unsigned char> bytes = engine::FileUtils::getInstance().getDataFromFile(name);
    if (bytes.empty()) return {name + " is missing"};
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, ImageDeleter> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4));
    if (!pixels) return {name + " is not a picture"};
    if (w != kWidth || h != kHeight) {
        return {name + " is " + std::to_string(w) + " x " + std::to_string(h) + ", not " +
                std::to_string(kWidth) + " x " + std::to_string(kHeight)};
    }
    // Picture rows run downwards from the top; field y runs upwards.
    auto alpha = [&](float x, float y) {
        int px = static_cast<int>(std::floor(x));
        int py = kHeight - 1 - static_cast<int>(std::floor(y));
        if (px < 0 || py < 0 || px >= kWidth || py >= kHeight) return 0;
        return static_cast<int>(pixels.get()[(static_cast<std::size_t>(py) * kWidth + px) * 4 + 3]);
    };
    std::vector<std::string> faults;
    for (std::size_t k = 0; k < set.paths.size(); ++k) {
        const std::vector<engine::Vec2>& path = set.paths[k];
        for (std::size_t i = 0; i < path.size(); i += kPointStride) {
            // The end hole's floor lets the danger mark through.
            if (path[i].distance(path.back()) < TrackStyle::kHollowRadius + 1) continue;
            if (alpha(path[i].x, path[i].y) < kTrackAlpha) {
                faults.push_back(name + " does not show path " + std::to_string(k + 1) +
                                 " at point " + std::to_string(i));
                break;
            }
        }
    }
    for (std::size_t e = 0; e < set.emplacements.size(); ++e) {
        engine::Vec2 c = set.emplacements[e];
        bool covered = false;
        for (float dy = -kClearRadius; dy <= kClearRadius && !covered; dy += 1) {
            for (float dx = -kClearRadius; dx <= kClearRadius && !covered; dx += 1) {
                covered = dx * dx + dy * dy <= kClearRadius * kClearRadius &&
                          alpha(c.x + dx, c.y + dy) != 0;
            }
        }
        if (covered) {
            faults.push_back(name + " covers emplacement " + std::to_string(e + 1));
        }
    }
    return faults;
}

}  // namespace levels
