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

// A decoded field picture, read by field position.
struct FieldPicture {
    std::unique_ptr<unsigned char, ImageDeleter> pixels;

    // Picture rows run downwards from the top; field y runs upwards.
    int alpha(float x, float y) const {
        int px = static_cast<int>(std::floor(x));
        int py = kHeight - 1 - static_cast<int>(std::floor(y));
        if (px < 0 || py < 0 || px >= kWidth || py >= kHeight) return 0;
        return static_cast<int>(pixels.get()[(static_cast<std::size_t>(py) * kWidth + px) * 4 + 3]);
    }
};

// Every path is drawn along its centre line, but under the end hole's floor, which lets the
// danger mark through.
void checkTracks(const std::string& name, const PathSetData& set, const FieldPicture& picture,
                 std::vector<std::string>& faults) {
    for (std::size_t k = 0; k < set.paths.size(); ++k) {
        const std::vector<engine::Vec2>& path = set.paths[k];
        for (std::size_t i = 0; i < path.size(); i += kPointStride) {
            if (path[i].distance(path.back()) < TrackStyle::kHollowRadius + 1) continue;
            if (picture.alpha(path[i].x, path[i].y) < PathPictureRules::kTrackAlpha) {
                faults.push_back(name + " does not show path " + std::to_string(k + 1) +
                                 " at point " + std::to_string(i) +
                                 "; draw the track opaque along the whole path");
                break;
            }
        }
    }
}

// Whether anything of the picture lies within the clear radius of `centre`.
bool covers(const FieldPicture& picture, engine::Vec2 centre) {
    constexpr float kRadius = PathPictureRules::kClearRadius;
    for (float dy = -kRadius; dy <= kRadius; dy += 1) {
        for (float dx = -kRadius; dx <= kRadius; dx += 1) {
            if (dx * dx + dy * dy <= kRadius * kRadius &&
                picture.alpha(centre.x + dx, centre.y + dy) != 0)
                return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::string> PathPictureRules::check(const std::string& name, const PathSetData& set) {
    std::vector<unsigned char> bytes = engine::FileUtils::getInstance().getDataFromFile(name);
    if (bytes.empty()) return {name + " is missing"};
    int w = 0, h = 0, channels = 0;
    FieldPicture picture{std::unique_ptr<unsigned char, ImageDeleter>(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4))};
    if (!picture.pixels) return {name + " is not a picture"};
    if (w != kWidth || h != kHeight) {
        return {name + " is " + std::to_string(w) + " x " + std::to_string(h) + ", not " +
                std::to_string(kWidth) + " x " + std::to_string(kHeight)};
    }
    std::vector<std::string> faults;
    checkTracks(name, set, picture, faults);
    for (std::size_t e = 0; e < set.emplacements.size(); ++e) {
        if (covers(picture, set.emplacements[e]))
            faults.push_back(name + " covers emplacement " + std::to_string(e + 1) +
                             "; leave the picture clear " +
                             std::to_string(static_cast<int>(kClearRadius)) + " round it");
    }
    return faults;
}

}  // namespace levels
