// A recorded session plays back in the game's own program to the same frames, scores and
// results; a replay made on other level data is refused, and playing one back leaves the
// player's saves alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "AutoPlayer.h"
#include "HeadlessGame.h"
#include "LevelRun.h"
#include "ProgramRun.h"
#include "Skill.h"
#include "chain/Ball.h"
#include "data/DataManager.h"
#include "engine/input/EventKeyboard.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "menus/GameOver.h"
#include "play/PlayScene.h"
#include "replay/ReplayFormat.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplaySetup.h"
#include "shell/DesktopHost.h"
#include "shooter/Cannon.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const std::string kAssets = std::string(TAVO_BINARY_DIR) + "/assets";
// Passed to the recorder's header, so the recording and its playback start from one fixed seed and
// the session goes the same way on each test run.
constexpr long kSeed = 20261225;
// 36000 frames, ten minutes of play at 60 frames a second: the most that one attempt may take
// before toResult() has to hand back a result. The callers check `finished` as well as `won`, so
// running into the limit isn't mistaken for a loss.
constexpr int kFrameLimit = 60 * 60 * 10;
// Where the lost attempt's result panel has its retry button.
constexpr float kRetryX = 470;

// A node's position is given in its parent's space, so the parent does the conversion. The node
// must already hang in the tree, as its parent is dereferenced here.
engine::Vec2 worldPoint(const engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

// Binary mode hands over the bytes as they are on disk. A file that can't be opened reads as an
// empty string, so the trouble shows up in the caller's parse or comparison.
std::string readText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program on one replay without a window and returns its exit code and its output.
// Entries in `more` go after the fixed arguments.
ProgramRun::Outcome replay(const std::string& file, const std::string& assets,
                           std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--headless", "--assets", assets, "--replay", file};
    args.insert(args.end(), more.begin(), more.end());
    ProgramRun::Setup setup;
    setup.args = args;
    return ProgramRun::run(setup);
}

// Each test calls record() first and then works on the files it left: `file` holds the whole
// session, `afterFirstLevel` a copy taken between the two attempts. GoogleTest builds a new
// fixture for every test, so one test may overwrite its recording without touching another's.
class SessionPlayback : public ::testing::Test {
  protected:
    // Two attempts at level 1 through the result panel's retry: in the first the player
    // swaps, moves the cannon, buys a bomb and pauses but never fires, and loses; in the
    // second the autoplayer wins.
    void record() {
        HeadlessGame game(kAssets);
        game.freshProgress();
        DataManager::setMyCoins(500);
        Replay header = ReplaySetup::header(kSeed, ReplayStart::Screen::LEVEL);
        // Playback has to start under the conditions of the recording, so the header states them:
        // the desktop host's own default loading time, no gifts and the width visible in this
        // headless game. The recorder is built from the header, so these fields must be filled in
        // before it.
        header.start.loadingMs = DesktopHost::kDefaultLoadingMs;
        header.start.giftCount = DesktopHost::kNoGifts;
        header.start.visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
        ReplayRecorder recorder(file, header);
        ASSERT_TRUE(ReplaySetup::openLevel(header));
        recorder.attach();
        engine::FrameDriver& driver = game.driver();
        playWithoutFiring(driver);
        // An ASSERT inside a helper returns from that helper only. Without this check record()
        // would go on after a failed first attempt and copy a recording that doesn't end on a
        // loss.
        ASSERT_FALSE(HasFatalFailure());
        // What a crash now would leave on disk.
        fs::copy_file(file, afterFirstLevel);
        retry(driver);
        ASSERT_FALSE(HasFatalFailure());
        AutoPlayer player(driver, *Skill::named("strong"));
        const LevelResult won = LevelRun(driver, &player).toResult(kFrameLimit);
        ASSERT_TRUE(won.finished && won.won) << "the autoplayer did not win level 1";
        // The tests read `file` only after this call has closed the recording.
        ASSERT_TRUE(recorder.finish());
    }

    void playWithoutFiring(engine::FrameDriver& driver) {
        driver.step(60);
        ASSERT_NE(playScene, nullptr);
        // The move below taps the emplacement at index 1, so there must be two of them.
        ASSERT_GE(playScene->emplacements.size(), 2u) << "level 1 needs a second base";
        // Read before the tap: after a swap the ball that was waiting is the ready one, so this
        // type must turn up in getReadyBallType().
        const int waiting = playScene->cannon->getWaitBall()->getBallType();
        driver.tap(playScene->cannon->getPosition());
        driver.step(60);
        EXPECT_EQ(playScene->cannon->getReadyBallType(), waiting) << "no swap";
        const engine::Vec2 base = playScene->cannon->getPosition();
        driver.tap(worldPoint(playScene->emplacements.at(1)));
        driver.step(60);
        EXPECT_NE(playScene->cannon->getPosition(), base) << "no move";
        driver.tap(worldPoint(playScene->bombPanel->getChildren().front()));
        driver.step(60);
        EXPECT_EQ(playScene->bombsBought, 1);
        // The back key works both ways. This press opens the pause layer, and the second one below
        // closes it, without which the level would stand still and never reach its result.
        driver.pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
        driver.step(60);
        EXPECT_NE(playScene->pauseLayer, nullptr) << "no pause";
        driver.pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
        // With no autoplayer nobody fires, so the level runs on until it is lost.
        const LevelResult lost = LevelRun(driver, nullptr).toResult(kFrameLimit);
        ASSERT_TRUE(lost.finished && !lost.won) << "level 1 was not lost without a shot";
    }

    void retry(engine::FrameDriver& driver) {
        // Once the panel has slid in, its retry button takes the tap.
        driver.step(120);
        GameOver* panel = LevelRun::resultPanel();
        ASSERT_NE(panel, nullptr);
        engine::Node* button = nullptr;
        // The button is told by its place in the panel. At x 470 a lost attempt has retry, but a
        // won one has the next level there and retry at 270, so this helper fits only after a
        // loss.
        for (engine::Node* child : panel->getPanel()->getChildren())
            if (dynamic_cast<engine::Button*>(child) && child->getPositionX() == kRetryX)
                button = child;
        ASSERT_NE(button, nullptr);
        driver.tap(worldPoint(button));
        // The new attempt is the play screen without a result panel, its slide-in done.
        auto playing = [] {
            return playScene && !LevelRun::resultPanel() &&
                   !engine::Director::getInstance()->isInTransition();
        };
        // Stops on the first frame on which the level can be played, so the autoplayer takes over
        // at once; 120 frames is the most it waits.
        for (int frame = 0; frame < 120 && !playing(); ++frame)
            driver.step();
        ASSERT_TRUE(playing()) << "the retry did not open the level again";
    }

    // Must stay above the two paths: members are initialised in the order they are declared, and
    // both paths are made from this folder.
    TempFolder folder;
    const std::string file = folder.file("session.replay");
    const std::string afterFirstLevel = folder.file("first-level.replay");
};

TEST_F(SessionPlayback, PlaysBackToTheSameFramesScoresAndResults) {
    record();
    ASSERT_FALSE(HasFatalFailure());
    ReplayFormat::Fault fault;
    std::optional<Replay> recorded = ReplayFormat::read(readText(file), fault);
    ASSERT_TRUE(recorded) << fault.describe();
    ASSERT_EQ(recorded->outcomes.size(), 2u);
    EXPECT_FALSE(recorded->outcomes[0].won);
    EXPECT_TRUE(recorded->outcomes[1].won);
    EXPECT_GT(recorded->outcomes[1].score, 0);
    // The recording ends on the frame of the second result, with no idle frames after it.
    EXPECT_EQ(recorded->frames, recorded->outcomes[1].frame);

    const ProgramRun::Outcome run = replay(file, kAssets);
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.code, 0) << run.err;
    // The program counts a level as finished whether it was lost or won, so the loss and the win
    // make 2.
    EXPECT_NE(run.out.find("played to frame " + std::to_string(recorded->frames) +
                           " as recorded, 2 levels finished"),
              std::string::npos)
        << run.out << run.err;
}

TEST_F(SessionPlayback, AnotherShotDivergesWithTheFrameAndBothScores) {
    record();
    ASSERT_FALSE(HasFatalFailure());
    ReplayFormat::Fault fault;
    std::optional<Replay> recorded = ReplayFormat::read(readText(file), fault);
    ASSERT_TRUE(recorded) << fault.describe();
    // The autoplayer's first shot of the second attempt lands elsewhere.
    const std::uint64_t retried = recorded->outcomes[0].frame;
    for (ReplayEvent& event : recorded->events) {
        if (event.frame > retried + 60 && event.kind == ReplayEvent::Kind::INPUT &&
            event.input.kind == engine::ViewInput::Kind::TOUCHES_END) {
            // Mirrors the release across a field 720 wide: x 200 becomes 520. The recorded
            // outcomes stay as they are, so the playback has the old result to differ from.
            event.input.points[0].x = 720 - event.input.points[0].x;
            break;
        }
    }
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it.
    std::ofstream(file) << ReplayFormat::write(*recorded);
    const ProgramRun::Outcome run = replay(file, kAssets);
    ASSERT_TRUE(run.exited) << run.err;
    // These tests tell three exit codes apart: 0 for a playback that went as recorded, 1 for a
    // replay that is refused and 3 for one that diverged.
    EXPECT_EQ(run.code, 3) << run.out << run.err;
    EXPECT_NE(run.err.find("the replay diverged at frame "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(", recorded " + std::to_string(recorded->outcomes[1].score)),
              std::string::npos)
        << run.err;
}

TEST_F(SessionPlayback, TheFileIsWholeAfterEveryLevelAndPlaysBackToIt) {
    record();
    ASSERT_FALSE(HasFatalFailure());
    ReplayFormat::Fault fault;
    // The copy was taken while the recorder was still attached and finish() had not been called,
    // so a clean parse shows that the file was already complete at the end of the level.
    std::optional<Replay> kept = ReplayFormat::read(readText(afterFirstLevel), fault);
    ASSERT_TRUE(kept) << fault.describe();
    ASSERT_EQ(kept->outcomes.size(), 1u);
    EXPECT_FALSE(kept->outcomes[0].won);
    EXPECT_EQ(kept->ending, Replay::Ending::LEVEL);
    EXPECT_EQ(kept->frames, kept->outcomes[0].frame);
    const ProgramRun::Outcome run = replay(afterFirstLevel, kAssets);
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("as recorded, 1 levels finished"), std::string::npos) << run.out;
}

// An asset root that shares every file with the built one but holds a changed level 1.
std::string assetsWithChangedLevel(const TempFolder& at) {
    const fs::path built = fs::path(kAssets) / "res";
    const fs::path res = fs::path(at.path()) / "assets" / "res";
    fs::create_directories(res);
    for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
        // The level folder is copied, not linked: writing through a link would change the built
        // assets that the other tests use.
        if (entry.path().filename() != "level_data_encode")
            fs::create_symlink(entry.path(), res / entry.path().filename());
    }
    fs::copy(built / "level_data_encode", res / "level_data_encode");
    // One appended character is enough to make level 1 differ from the level the session was
    // recorded on.
    std::ofstream(res / "level_data_encode" / "1.a", std::ios::app) << "=";
    return (fs::path(at.path()) / "assets").string();
}

TEST_F(SessionPlayback, ARecordingOnOtherLevelDataOrRulesIsRefused) {
    record();
    ASSERT_FALSE(HasFatalFailure());
    TempFolder other;
    const std::string otherRules = other.file("other-rules.replay");
    ReplayFormat::Fault fault;
    std::optional<Replay> recorded = ReplayFormat::read(readText(file), fault);
    ASSERT_TRUE(recorded) << fault.describe();
    // Only the rules number changes while the level data stay the same, so each of the two cases
    // has a single reason to be refused.
    recorded->fingerprint.rules += 1;
    std::ofstream(otherRules) << ReplayFormat::write(*recorded);
    struct Case {
        const char* what;
        std::string file;
        std::string assets;
    };
    for (const Case& c : {Case{"other level data", file, assetsWithChangedLevel(other)},
                          Case{"another rules version", otherRules, kAssets}}) {
        const ProgramRun::Outcome run = replay(c.file, c.assets);
        ASSERT_TRUE(run.exited) << c.what << "\n" << run.err;
        EXPECT_EQ(run.code, 1) << c.what << "\n" << run.out << run.err;
        EXPECT_NE(run.err.find("was made with other rules or level data"), std::string::npos)
            << c.what << "\n"
            << run.err;
        // The refusal must come before any frame is played, so the output may not report progress
        // either.
        EXPECT_EQ(run.out.find("played"), std::string::npos) << c.what << "\n" << run.out;
    }
}

TEST_F(SessionPlayback, PlayingBackLeavesTheSavesAndNoScratchFolderBehind) {
    record();
    ASSERT_FALSE(HasFatalFailure());
    TempFolder saves, scratch;
    std::ofstream(saves.file("season5.b")) << "{\"kept\":1}";
    // The second path was never written, so that run has no replay to read. It must clean up after
    // itself just as the successful one does.
    for (const std::string& replayed : {file, folder.file("missing.replay")}) {
        ProgramRun::Setup setup;
        setup.args = {"--headless", "--assets", kAssets, "--data-dir",
                      saves.path(), "--replay", replayed};
        // Sends the program's temporary files into an empty folder of the test's own, where
        // anything left over can be seen.
        setup.env = {{"TMPDIR", scratch.path()}};
        const ProgramRun::Outcome run = ProgramRun::run(setup);
        ASSERT_TRUE(run.exited) << run.err;
        // A directory iterator equals the default-constructed one only when it has no entries
        // left, so this holds for an empty folder.
        EXPECT_EQ(fs::directory_iterator(scratch.path()), fs::directory_iterator())
            << "a scratch folder was left behind";
    }
    EXPECT_EQ(readText(saves.file("season5.b")), "{\"kept\":1}");
    // Together with the unchanged text, a single entry shows that no other save was written beside
    // the old one.
    EXPECT_EQ(std::distance(fs::directory_iterator(saves.path()), fs::directory_iterator()), 1);
}

}  // namespace
