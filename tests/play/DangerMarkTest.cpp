// The danger mark lies on the ball layer under the path picture, which covers the hole at
// each path's end: the art has to leave the blinking mark room to be seen. Each path set
// the game ships is played with every path active until each chain's head comes within the
// danger distance; then play stands still while the mark blinks, and the pixels around that
// path's end are compared between its on and off phases.
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "DrawnPlayFixture.h"
#include "chain/Ball.h"
#include "chain/BallSeq.h"
#include "chain/BallSeqControl.h"
#include "chain/ChainRules.h"
#include "data/DataManager.h"
#include "engine/scene/Sprite.h"

namespace {

// Around the end point, in design units: the hole and a ring of its width about it.
constexpr float kAround = 80;
// A pixel counts as changed by the blink beyond this on some colour channel.
constexpr int kChanged = 40;
// The blink must change at least this much of the field round the end, in square design
// units: a patch 40 units across, most of a ball (52).
constexpr double kClearArea = 3.14159 * 20 * 20;

// A path set of the generated levels: its number and how many paths it has.
struct PathSet {
    int number;
    int paths;
};

void PrintTo(const PathSet& set, std::ostream* out) {
    *out << "set " << set.number;
}

std::vector<PathSet> shippedPathSets() {
    namespace fs = std::filesystem;
    std::vector<PathSet> sets;
    std::error_code error;
    for (const auto& folder :
         fs::directory_iterator(TAVO_BINARY_DIR "/assets/res/path_data_encode", error)) {
        PathSet set{std::stoi(folder.path().filename().string()), 0};
        for (const auto& file : fs::directory_iterator(folder.path(), error))
            set.paths += file.path().filename().string().rfind("p_", 0) == 0;
        sets.push_back(set);
    }
    std::sort(sets.begin(), sets.end(),
              [](const PathSet& a, const PathSet& b) { return a.number < b.number; });
    return sets;
}

class DangerMarkTest : public DrawnPlayTest, public ::testing::WithParamInterface<PathSet> {
  protected:
    DangerMarkTest() : DrawnPlayTest(360, 640) {}

    // How much of the field within kAround of `end` differs between `a` and `b` by more
    // than kChanged, in square design units.
    double changedArea(const Frame& a, const Frame& b, engine::Vec2 end) const {
        const float unitsPerPixel = 720.0f / static_cast<float>(pixelsWide);
        int changed = 0;
        for (float y = end.y - kAround; y <= end.y + kAround; y += unitsPerPixel) {
            for (float x = end.x - kAround; x <= end.x + kAround; x += unitsPerPixel) {
                const engine::Vec2 at{x, y};
                if (at.distance(end) > kAround || x < 0 || y < 0 || x >= 720 || y >= 1280) continue;
                changed += difference(pixel(a, at), pixel(b, at)) > kChanged;
            }
        }
        return changed * unitsPerPixel * unitsPerPixel;
    }

    // Steps the blink of `mark` until it shows `visible`; false if it never does.
    bool stepUntilShown(engine::Sprite* mark, bool visible) {
        return stepUntil([&] { return mark->isVisible() == visible; }, 120) >= 0;
    }
};

TEST_P(DangerMarkTest, BlinksPlainlyAtEveryPathEnd) {
    const int set = GetParam().number;
    const int paths = GetParam().paths;
    writeLevel(set, {task(400, 8, paths)});
    ASSERT_NE(play(), nullptr);
    ASSERT_EQ(DataManager::getCurrentPathNum(), paths);
    ASSERT_EQ(static_cast<int>(BallSeqControl::ballSeqs.size()), paths);
    std::vector<bool> sampled(static_cast<std::size_t>(paths), false);
    for (int done = 0; done < paths;) {
        auto newMark = [&] {
            for (int p = 0; p < paths; ++p)
                if (scene->dangerMarks[p] && !sampled[p]) return p;
            return -1;
        };
        ASSERT_GE(stepUntil([&] { return newMark() >= 0; }, 3000), 0)
            << "set " << set << ": " << done << " of " << paths << " paths came into danger";
        const int path = newMark();
        BallSeq* chain = BallSeqControl::ballSeqs.at(static_cast<std::size_t>(path));
        ASSERT_EQ(chain->getPathIndex(), path);
        ASSERT_FALSE(chain->getBalls().empty());
        const int pathLength = static_cast<int>(chain->getPath().size());
        EXPECT_GE(chain->getBalls().front()->getCurrentPoint(),
                  pathLength - ChainRules::kDangerDistance);

        // The chains stand still; the mark's own blink goes on.
        scene->pause();
        engine::Sprite* mark = scene->dangerMarks[path];
        const std::string name =
            "danger-set" + std::to_string(set) + "-path" + std::to_string(path);
        ASSERT_TRUE(stepUntilShown(mark, true));
        const Frame on = draw(name + "-on");
        ASSERT_TRUE(stepUntilShown(mark, false));
        const Frame off = draw(name + "-off");
        scene->resume();

        const engine::Vec2 end = DataManager::getCurrentPathByIndex(path).back();
        EXPECT_GE(changedArea(on, off, end), kClearArea)
            << "set " << set << ", path " << path << ": the blink hardly shows at its end ("
            << end.x << ", " << end.y << ")";
        sampled[static_cast<std::size_t>(path)] = true;
        ++done;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedPathSets, DangerMarkTest, ::testing::ValuesIn(shippedPathSets()),
                         [](const auto& info) {
                             return "Set" + std::to_string(info.param.number);
                         });

}  // namespace
