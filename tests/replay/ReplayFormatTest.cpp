// The replay file: what is written reads back as it was, and a damaged file is refused with
// its line and the reason, never read in part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/ReplayFormat.h"

namespace {

using Kind = engine::ViewInput::Kind;
using Key = engine::EventKeyboard::KeyCode;

// Leaves the event's kind at its default; the HOST and DRAWS events below set theirs.
ReplayEvent input(std::uint64_t frame, engine::ViewInput in) {
    ReplayEvent event;
    event.frame = frame;
    event.input = std::move(in);
    return event;
}

// One of every kind of line, with coordinates that a decimal round trip could spoil.
Replay everyKind() {
    // The damaged-file test relies on line numbers in this replay's written text: a header, nine
    // events, two outcomes and the end line make 13. Adding or removing an event or outcome means
    // counting again there.
    Replay replay;
    replay.fingerprint = {Replay::kRulesVersion, "fnv1a64:0123456789abcdef"};
    // Negative, so that a lost sign would show.
    replay.seed = -42;
    replay.start.screen = ReplayStart::Screen::LEVEL;
    replay.start.level = 12;
    replay.start.bestLevel = 30;
    replay.start.coins = 777;
    replay.start.sound = false;
    replay.start.stars = {3, 2, 0};
    replay.start.scores = {1500, 900, 0};
    replay.start.visibleWidth = 591.3f;
    replay.start.desktopControls = true;
    replay.start.openLevel = 5;
    replay.start.hintsShown = {"aim", "power_up_slow"};
    replay.events.push_back(
        input(0, {.kind = Kind::POINTER_MOVE, .ids = {}, .points = {{0.1f, 1279.9f}}}));
    replay.events.push_back(input(3, {.kind = Kind::TOUCHES_BEGIN,
                                      .ids = {-1, 2},
                                      .points = {{360.333f, 200.125f}, {1e-7f, -3.5f}}}));
    replay.events.push_back(
        input(3, {.kind = Kind::TOUCHES_MOVE, .ids = {-1}, .points = {{1, 2}}}));
    replay.events.push_back(
        input(4, {.kind = Kind::TOUCHES_CANCEL, .ids = {2}, .points = {{7, 8}}}));
    replay.events.push_back(input(9, {.kind = Kind::TOUCHES_END, .ids = {-1}, .points = {{1, 2}}}));
    replay.events.push_back(input(
        9, {.kind = Kind::KEY, .ids = {}, .points = {}, .key = Key::KEY_BACK, .pressed = true}));
    replay.events.push_back(
        input(10, {.kind = Kind::LEFT_STICK, .ids = {}, .points = {{-1, 0.25f}}}));
    ReplayEvent host;
    host.frame = 11;
    host.kind = ReplayEvent::Kind::HOST;
    host.host = Tool::HostRequest::EXIT;
    replay.events.push_back(host);
    ReplayEvent draws;
    draws.frame = 20;
    draws.kind = ReplayEvent::Kind::DRAWS;
    draws.draws = 3;
    replay.events.push_back(draws);
    // Outcomes are kept apart from the events and merged by frame when written. The first shares
    // frame 9 with two events, which tests the order within one frame.
    replay.outcomes = {{.frame = 9, .level = 12, .won = true, .score = 4321, .stars = 2},
                       {.frame = 30, .level = 13, .won = false, .score = 0, .stars = 0}};
    replay.frames = 31;
    replay.ending = Replay::Ending::LEVEL;
    return replay;
}

// Writes the replay to text, reads that back and compares the parts one by one.
TEST(ReplayFormat, WhatIsWrittenReadsBackAsItWas) {
    const Replay written = everyKind();
    const std::string text = ReplayFormat::write(written);
    ReplayFormat::Fault fault;
    std::optional<Replay> read = ReplayFormat::read(text, fault);
    ASSERT_TRUE(read) << fault.describe() << "\n" << text;
    EXPECT_EQ(read->fingerprint, written.fingerprint);
    EXPECT_EQ(read->seed, written.seed);
    EXPECT_EQ(read->start.screen, written.start.screen);
    EXPECT_EQ(read->start.level, 12);
    EXPECT_EQ(read->start.bestLevel, 30);
    EXPECT_EQ(read->start.coins, 777);
    EXPECT_FALSE(read->start.sound);
    EXPECT_EQ(read->start.stars, written.start.stars);
    EXPECT_EQ(read->start.scores, written.start.scores);
    // Compared exactly, not nearly: 591.3f must be written with enough digits to come back as the
    // same float.
    EXPECT_EQ(read->start.visibleWidth, written.start.visibleWidth);
    EXPECT_TRUE(read->start.desktopControls);
    EXPECT_EQ(read->start.openLevel, 5);
    EXPECT_EQ(read->start.hintsShown, written.start.hintsShown);
    EXPECT_EQ(read->events, written.events);
    EXPECT_EQ(read->outcomes, written.outcomes);
    EXPECT_EQ(read->frames, 31u);
    EXPECT_EQ(read->ending, Replay::Ending::LEVEL);
    // Written in frame order: the level that ended within step 9 comes before frame 9's input.
    EXPECT_LT(text.find("\"result\":\"won\""), text.find("\"key\""));
}

// The written text of `everyKind` with line `line` (from 1) replaced by `with`.
std::string withLine(std::size_t line, const std::string& with) {
    // Walks past line - 1 newlines and replaces up to the next one, which stays, so the lines
    // after it keep their numbers. The line must exist: a failed find gives npos, and npos + 1
    // wraps round to 0, the start of the text.
    std::string text = ReplayFormat::write(everyKind());
    std::size_t from = 0;
    for (std::size_t i = 1; i < line; ++i)
        from = text.find('\n', from) + 1;
    text.replace(from, text.find('\n', from) - from, with);
    return text;
}

// Includes the newline of the last line taken, so the text stops cleanly between two lines. A
// count of 0 gives an empty text.
std::string firstLines(std::size_t count) {
    const std::string text = ReplayFormat::write(everyKind());
    std::size_t end = 0;
    for (std::size_t i = 0; i < count; ++i)
        end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

TEST(ReplayFormat, ADamagedFileIsRefusedWithItsLineAndReason) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t line;
        const char* reason;
    };
    // Two cases cut this header short and close its brackets again. It stays valid JSON, so the
    // fault found is the missing seed or the bad hint, not the syntax.
    const std::string header = firstLines(1);
    // Ids 0 to 10 make eleven fingers, one more than the ten allowed.
    std::string elevenFingers = "[0,1,1]";
    for (int id = 1; id <= 10; ++id)
        elevenFingers += ",[" + std::to_string(id) + ",1,1]";
    const std::vector<Case> cases{
        {"empty", "", 0, "empty"},
        {"truncated", firstLines(4), 4, "without its end line"},
        {"cut inside a line", firstLines(4) + "{\"frame\":9,\"tou", 5, "not a JSON object"},
        {"garbage",
         "\x7f"
         "ELF\x01\x02\x03\n",
         1, "not a JSON object"},
        {"no header", withLine(1, "{\"frame\":0,\"end\":\"game\"}"), 1, "not a replay's header"},
        {"another format", withLine(1, "{\"replay\":2}"), 1, "format 2"},
        {"no seed", withLine(1, header.substr(0, header.find(",\"seed\"")) + "}"), 1, "\"seed\""},
        {"a hint's name that is a path",
         withLine(1, header.substr(0, header.find("\"aim\"")) + "\"../aim\"]}}"), 1,
         "\"hints_shown\""},
        {"absurd frame", withLine(3, "{\"frame\":99999999999,\"pointer\":[1,2]}"), 3, "\"frame\""},
        {"negative frame", withLine(2, "{\"frame\":-1,\"pointer\":[1,2]}"), 2, "\"frame\""},
        {"out of order", withLine(4, "{\"frame\":1,\"pointer\":[1,2]}"), 4, "after frame 3"},
        {"coordinate beyond the limits", withLine(2, "{\"frame\":0,\"pointer\":[1e300,2]}"), 2,
         "two numbers"},
        {"too many fingers",
         withLine(3, "{\"frame\":3,\"touch\":\"began\",\"fingers\":[" + elevenFingers + "]}"), 3,
         "1 to 10 fingers"},
        {"a finger without its point",
         withLine(3, "{\"frame\":3,\"touch\":\"began\",\"fingers\":[[1]]}"), 3, "[id, x, y]"},
        {"unknown touch", withLine(3, "{\"frame\":3,\"touch\":\"hover\",\"fingers\":[[1,1,1]]}"), 3,
         "began, moved"},
        {"unknown key", withLine(7, "{\"frame\":9,\"key\":100000,\"down\":true}"), 7, "\"key\""},
        {"stick beyond its rest", withLine(8, "{\"frame\":10,\"stick\":[2,0]}"), 8, "\"stick\""},
        {"unknown host request", withLine(9, "{\"frame\":11,\"host\":\"reboot\"}"), 9, "\"host\""},
        {"absurd draws", withLine(10, "{\"frame\":20,\"draws\":123456789012}"), 10, "\"draws\""},
        {"an unknown line", withLine(10, "{\"frame\":20,\"sing\":1}"), 10, "no event"},
        {"three stars too many",
         withLine(6, "{\"frame\":9,\"level\":12,\"result\":\"won\",\"score\":1,\"stars\":6}"), 6,
         "\"stars\""},
        {"level 71",
         withLine(6, "{\"frame\":9,\"level\":71,\"result\":\"won\",\"score\":1,\"stars\":1}"), 6,
         "\"level\""},
        {"lines after the end",
         ReplayFormat::write(everyKind()) + "{\"frame\":40,\"pointer\":[1,2]}\n", 14,
         "after the end line"},
        {"a very long line",
         withLine(2, "{\"frame\":0,\"pointer\":[1,2]" + std::string(5000, ' ') + "}"), 2,
         "too long"},
        {"huge", std::string(ReplayFormat::kMaxFileBytes + 1, '\n'), 0, "larger than"},
    };
    for (const Case& c : cases) {
        // Made afresh for each case, so that no line or reason is left over from the case before.
        ReplayFormat::Fault fault;
        EXPECT_FALSE(ReplayFormat::read(c.text, fault)) << c.what;
        EXPECT_EQ(fault.line, c.line) << c.what << ": " << fault.describe();
        EXPECT_NE(fault.reason.find(c.reason), std::string::npos)
            << c.what << ": " << fault.describe();
    }
}

}  // namespace
