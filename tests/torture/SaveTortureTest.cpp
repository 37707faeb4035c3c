// A saving process killed at random moments, a thousand times: every save file must still be
// whole and hold either the last value whose save completed or one that was being saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include <rapidjson/document.h>

#include "data/DataManager.h"
#include "data/SaveDataFormat.h"
#include "data/StringUtil.h"
#include "engine/base/FileUtils.h"
#include "support/TempFolder.h"

namespace {

constexpr int kKills = 1000;
// A save of the six files takes milliseconds: most kills land in the first one or two, and a
// thousand kills take a few seconds.
constexpr long kMaxKillDelayMicros = 3000;
constexpr int kWaitForSaveEvery = 5;

// What every document holds once the save of `value` has completed.
struct Expected {
    int stars, score, coins, bestLevel, currentLevel;
    bool sound, music;
};

Expected expectedFor(long long value) {
    auto v = static_cast<int>(value);
    return {v % (SaveDataFormat::kMaxStars + 1),
            v,
            v * 3,
            (v * 7) % SaveDataFormat::kLevelCount,
            v % SaveDataFormat::kLevelCount,
            v % 2 == 0,
            v % 3 == 0};
}

// The child: saves value after value, telling the parent before ("b") and after ("d") each.
[[noreturn]] void saveForever(int reportFd, long long firstValue) {
    // Should the test die before its kill, the child must not go on saving for ever.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    DataManager::resetForTests();
    DataManager::loadConfig();
    for (long long value = firstValue;; ++value) {
        Expected e = expectedFor(value);
        for (int level = 0; level < SaveDataFormat::kLevelCount; ++level) {
            DataManager::setCurrentLevel(level);
            DataManager::setCurrentStar(e.stars);
            DataManager::setCurrentScore(e.score);
        }
        DataManager::setCurrentLevel(e.currentLevel);
        DataManager::setMyCoins(e.coins);
        DataManager::setBestLevel(e.bestLevel);
        DataManager::setSound(e.sound);
        DataManager::setMusic(e.music);
        std::string begin = "b " + std::to_string(value) + "\n";
        if (write(reportFd, begin.data(), begin.size()) < 0) _exit(1);
        DataManager::saveData();
        std::string done = "d " + std::to_string(value) + "\n";
        if (write(reportFd, done.data(), done.size()) < 0) _exit(1);
    }
}

// The value a whole document holds, or -1 with `fault` set when it holds no single value.
long long valueOf(int index, const std::string& text, std::string& fault) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    if (text.empty() || document.HasParseError() ||
        !SaveDataFormat::check(index, document).empty()) {
        fault = "is empty, not JSON or not a save document: \"" + text.substr(0, 80) + "\"";
        return -1;
    }
    if (index == SaveDataFormat::kSettingsDocument) {
        const rapidjson::Value& coins = document["coins"];
        long long v = std::stoll("0" + StringUtil::decodeData(coins.GetString())) / 3;
        Expected e = expectedFor(v);
        if (document["best_level"].GetInt() != e.bestLevel ||
            document["current_level"].GetInt() != e.currentLevel ||
            document["sound"].GetBool() != e.sound || document["music"].GetBool() != e.music) {
            fault = "mixes values: " + text;
            return -1;
        }
        return v;
    }
    long long v = document[0]["sc"].GetInt();
    for (const rapidjson::Value& entry : document.GetArray()) {
        if (entry["sc"].GetInt() != v || entry["st"].GetInt() != expectedFor(v).stars) {
            fault = "mixes values: " + text;
            return -1;
        }
    }
    return v;
}

// Appends what the child has written to `reports` until it has reported a completed save or
// closed the pipe.
void readUntilSaved(int fd, std::string& reports) {
    char buffer[4096];
    for (ssize_t n;
         reports.find("d ") == std::string::npos && (n = read(fd, buffer, sizeof buffer)) > 0;)
        reports.append(buffer, static_cast<std::size_t>(n));
}

// Reads the rest of what the killed child reported and narrows what each file may hold.
void readReports(int fd, std::string reports, std::set<long long>& possible, long long& lastValue,
                 int& midSaveKills, int& completedSaves) {
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        reports.append(buffer, static_cast<std::size_t>(n));
    bool inFlight = false;
    for (std::size_t at = 0; at < reports.size();) {
        std::size_t end = reports.find('\n', at);
        if (end == std::string::npos) break;
        long long value = std::stoll(reports.substr(at + 2, end - at - 2));
        if (reports[at] == 'b') {
            possible.insert(value);
            inFlight = true;
        } else {
            possible = {value};
            inFlight = false;
            ++completedSaves;
        }
        lastValue = value;
        at = end + 1;
    }
    midSaveKills += inFlight ? 1 : 0;
}

TEST(SaveTorture, KilledSavesLeaveEveryFileWholeWithACompletedOrInFlightValue) {
    TempFolder folder;
    engine::FileUtils::getInstance().setWritablePath(folder.path());
    srand48(20261223);
    // Nothing saved yet: the files are missing and read as the defaults, value 0.
    std::set<long long> possible{0};
    long long lastValue = 0;
    int midSaveKills = 0;
    int completedSaves = 0;
    auto start = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            saveForever(fds[1], lastValue + 1);
        }
        close(fds[1]);
        std::string reports;
        // A save takes longer than most delays: some kills wait for one to complete first, so
        // that the completed values move on too.
        if (kill % kWaitForSaveEvery == 0) readUntilSaved(fds[0], reports);
        usleep(static_cast<useconds_t>(lrand48() % kMaxKillDelayMicros));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        readReports(fds[0], std::move(reports), possible, lastValue, midSaveKills, completedSaves);
        close(fds[0]);
        for (int index = 0; index < SaveDataFormat::kDocumentCount; ++index) {
            std::string name = SaveDataFormat::fileName(index);
            if (!std::filesystem::exists(folder.file(name))) {
                ASSERT_TRUE(possible.count(0)) << "kill " << kill << ": " << name << " vanished";
                continue;
            }
            std::string fault;
            long long value = valueOf(index, folder.read(name), fault);
            ASSERT_TRUE(fault.empty()) << "kill " << kill << ": " << name << " " << fault;
            ASSERT_TRUE(possible.count(value))
                << "kill " << kill << ": " << name << " holds " << value
                << ", neither the last completed save nor one in flight";
        }
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        leftovers += entry.path().extension() != ".b" ? 1 : 0;
    std::printf(
        "%d kills in %.2f s: %d during a save, %d saves completed, %d temporary files "
        "left behind\n",
        kKills, seconds, midSaveKills, completedSaves, leftovers);
    // A run whose kills all missed the saves would prove nothing.
    EXPECT_GT(midSaveKills, kKills / 10);
    EXPECT_GE(completedSaves, kKills / kWaitForSaveEvery);
}

}  // namespace
