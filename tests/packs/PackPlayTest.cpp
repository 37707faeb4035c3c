#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "HeadlessGame.h"
#include "PackSource.h"
#include "PathSampler.h"
#include "data/DataManager.h"
#include "data/LevelPack.h"
#include "data/StringUtil.h"
#include "packs/PackFixture.h"

namespace {

namespace fs = std::filesystem;

const std::string kAssets = TAVO_BINARY_DIR "/assets";

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class PackPlayTest : public PackFixture {
  protected:
    void SetUp() override {
        PackFixture::SetUp();
        std::string output;
        ASSERT_EQ(
            run(std::string(TAVO_LEVELGEN) + " --pack " + source() + " --out " + built(), output),
            0)
            << output;
    }
    void TearDown() override {
        HeadlessGame::usePack("", 0);
        PackFixture::TearDown();
    }

    // The pack's progress folder in the data folder `data`.
    static fs::path packFolder(const std::string& data) {
        return fs::path(data) / LevelPack::kProgressFolder / LevelPack::folderName("Example pack");
    }
};

// The example pack as a player meets it: built, checked, and every level won by the
// autoplayer playing it in place of the game's levels.
TEST_F(PackPlayTest, TheExamplePackIsBuiltCheckedAndWonByTheAutoplayer) {
    std::string output;
    EXPECT_EQ(run(std::string(TAVO_LEVELCHECK) + " --pack " + source(), output), 0) << output;
    EXPECT_NE(output.find("passes every rule"), std::string::npos) << output;
    ASSERT_EQ(run(std::string(TAVO_AUTOPLAY) + " --assets " + kAssets + " --pack " + built() +
                      " --levels 1-3 --seed 1",
                  output),
              0)
        << output;
    for (int level = 1; level <= 3; ++level) {
        EXPECT_NE(output.find("level " + std::to_string(level) + " strong seed 1: won"),
                  std::string::npos)
            << output;
    }
    EXPECT_NE(run(std::string(TAVO_AUTOPLAY) + " --assets " + kAssets + " --pack " + built() +
                      " --levels 4",
                  output),
              0)
        << "the pack has three levels";
}

// A win of the pack's first level: the game plays the pack's own path, keeps the stars and
// the opened level in the pack's folder, and pays the coins into the player's own.
TEST_F(PackPlayTest, AWinIsKeptInThePacksFolderAndItsCoinsAreThePlayers) {
    ASSERT_EQ(HeadlessGame::usePack(built(), 1), "");
    HeadlessGame game(kAssets);
    const LevelResult result = game.play(1, *Skill::named("strong"), 1, 60 * 60 * 10);
    ASSERT_TRUE(result.won);

    std::vector<std::string> faults;
    const levels::PackSource pack = levels::PackSource::read(source(), faults);
    ASSERT_TRUE(faults.empty());
    EXPECT_EQ(DataManager::getCurrentPathByIndex(0).size(),
              levels::PathSampler::sample(pack.sets.at(1).source.paths[0]).size())
        << "the level was played on the pack's path";
    DataManager::saveData();

    const fs::path own = packFolder(game.saveFolder());
    EXPECT_NE(contentOf(own / "season0.b")
                  .rfind("[{\"st\":" + std::to_string(result.stars) +
                             ",\"sc\":" + std::to_string(result.score),
                         0),
              std::string::npos);
    EXPECT_NE(contentOf(own / "season5.b").find("\"best_level\":1"), std::string::npos);
    EXPECT_NE(contentOf(own / "season5.b").find("\"coins\":\"MA==\""), std::string::npos)
        << "a pack keeps no coins of its own";
    EXPECT_FALSE(fs::exists(fs::path(game.saveFolder()) / "season0.b"));
    EXPECT_EQ(DataManager::getMyCoins(), result.score / 500);
    EXPECT_NE(
        contentOf(fs::path(game.saveFolder()) / "season5.b")
            .find("\"coins\":\"" + StringUtil::encodeData(std::to_string(result.score / 500))),
        std::string::npos);
}

// tavo2 --levels: the pack's progress goes to its folder and the main progress stays as it
// was, byte for byte.
TEST_F(PackPlayTest, TheGamePlaysABuiltPackWithItsOwnProgress) {
    TempFolder data;
    const std::string mainSettings =
        R"({"coins":"MTUw","current_level":7,"best_level":9,"sound":true,"music":true})";
    std::ofstream(data.file("season5.b")) << mainSettings;
    std::string output;
    ASSERT_EQ(run(std::string(TAVO_GAME) + " --levels " + built() + " --headless --level 2 " +
                      "--loading-ms 0 --frames 600 --seed 1 --data-dir " + data.path(),
                  output),
              0)
        << output;
    EXPECT_EQ(contentOf(data.file("season5.b")), mainSettings);
    EXPECT_FALSE(fs::exists(data.file("season0.b")));
    EXPECT_NE(contentOf(packFolder(data.path()) / "season5.b").find("\"current_level\":1"),
              std::string::npos)
        << output;
    EXPECT_EQ(run(std::string(TAVO_GAME) + " --levels " + built() + " --headless --level 4 " +
                      "--frames 60 --data-dir " + data.path(),
                  output),
              1);
    EXPECT_NE(output.find("has 3 levels, no level 4"), std::string::npos) << output;
}

// A pack that fails the checks does not start; the player is told why and how to see more.
TEST_F(PackPlayTest, APackThatFailsTheChecksDoesNotStart) {
    write("paths/1.json", [&] {
        std::string text = read("paths/1.json");
        text.replace(text.find("[[360, 270]"), 11, "[[360, 600]");
        return text;
    }());
    // Built again over the earlier build, which is replaced.
    std::string output;
    ASSERT_EQ(run(std::string(TAVO_LEVELGEN) + " --pack " + source() + " --out " + built(), output),
              0)
        << output;
    EXPECT_EQ(
        run(std::string(TAVO_LEVELGEN) + " --pack " + source() + " --out " + source(), output), 1)
        << "a folder of other files is not built over";
    EXPECT_NE(output.find("holds other files"), std::string::npos) << output;
    TempFolder data;
    EXPECT_EQ(run(std::string(TAVO_GAME) + " --levels " + built() +
                      " --headless --loading-ms 0 --frames 60 --data-dir " + data.path(),
                  output),
              1);
    EXPECT_NE(output.find("the level pack \"Example pack\" in " + built() +
                          " cannot be played: " + "path set 1 (levels 1, 2, 3): path 1 point"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("`levelcheck --pack " + source() +
                          "` shows every fault with its file and line"),
              std::string::npos)
        << output;
    EXPECT_FALSE(fs::exists(fs::path(data.path()) / LevelPack::kProgressFolder));
    // A folder that is not a built pack is turned down as well.
    EXPECT_EQ(run(std::string(TAVO_GAME) + " --levels " + source() +
                      " --headless --frames 60 --data-dir " + data.path(),
                  output),
              1);
    EXPECT_NE(output.find("holds a pack's sources: build it with `levelgen --pack"),
              std::string::npos)
        << output;
}

}  // namespace
