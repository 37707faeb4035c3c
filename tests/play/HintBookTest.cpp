// The hints shown, as kept in "hints.json" in the data folder: read once, written when a hint
// is first shown, names it does not know kept, a damaged file read as a new player's and
// written whole again, nothing written while the game plays without saving.
#include <string>

#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "play/HintBook.h"
#include "support/LogCapture.h"
#include "support/MenuFixture.h"

namespace {

class HintBookTest : public MenuFixture {
  protected:
    // The fixture's player has seen every hint; these tests read the folder's file.
    HintBookTest() { HintBook::reset(); }
    std::string file() const { return saves.read(HintBook::kFileName); }
};

TEST_F(HintBookTest, ANewPlayerHasNoFileUntilAHintIsShownAndKeepsNamesItDoesNotKnow) {
    EXPECT_FALSE(HintBook::isShown("aim"));
    EXPECT_FALSE(saves.exists(HintBook::kFileName));
    HintBook::markShown("aim");
    EXPECT_EQ(file(), "{\"shown\":[\"aim\"]}\n");

    // A newer game's file, read by this one: its own names stay when it writes.
    saves.write(HintBook::kFileName, R"({"shown": ["aim", "a_later_hint"]})");
    HintBook::reset();
    EXPECT_TRUE(HintBook::isShown("aim"));
    EXPECT_FALSE(HintBook::isShown("swap"));
    HintBook::markShown("swap");
    EXPECT_EQ(file(), "{\"shown\":[\"a_later_hint\",\"aim\",\"swap\"]}\n");
    // Shown already: nothing to write.
    saves.write(HintBook::kFileName, "untouched");
    HintBook::markShown("swap");
    EXPECT_EQ(file(), "untouched");
}

class DamagedHintBookTest : public HintBookTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedHintBookTest, IsLoggedReadAsNewAndWrittenWholeAgain) {
    saves.write(HintBook::kFileName, GetParam());
    LogCapture log;
    EXPECT_FALSE(HintBook::isShown("aim"));
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, {"hints", HintBook::kFileName}));
    HintBook::markShown("match");
    EXPECT_EQ(file(), "{\"shown\":[\"match\"]}\n");
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedHintBookTest,
                         ::testing::Values("", "{\"shown\": [\"aim\"", "[\"aim\"]",
                                           "{\"seen\": [\"aim\"]}", "{\"shown\": \"aim\"}",
                                           "{\"shown\": [\"aim\", 4]}"));

TEST_F(HintBookTest, WhileNothingIsSavedTheHintsAreKeptInMemoryOnly) {
    DataManager::stopSaving("another copy of the game is saving there");
    HintBook::markShown("aim");
    EXPECT_TRUE(HintBook::isShown("aim"));
    EXPECT_FALSE(saves.exists(HintBook::kFileName));
}

}  // namespace
