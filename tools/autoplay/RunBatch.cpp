/*
 * Lists the runs of a batch and plays them, either in this process or split among forked children.
 * Each child works through its own share and writes fixed-size records into a pipe; the parent
 * polls the pipes, turns each record back into a run and its result, and calls `report`. Parent
 * and children find a run by its position in `_runs`, which the fork copies, so the list must not
 * change once the batch is playing.
 */
#include "RunBatch.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "HeadlessGame.h"

namespace {

// What a process sends back for each run: the run's position and its result, as bytes.
struct Record {
    int run;
    // Sent as raw memory between copies of one program, so `LevelResult` must stay free of
    // pointers and of members that own memory, such as strings.
    LevelResult result;
};

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // A pipe may take only part of the bytes; the loop goes on from where the last write
        // stopped.
        const ssize_t written = write(fd, bytes, size);
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

RunBatch::RunBatch(int first, int last, std::vector<Skill> skills, long firstSeed, int seeds)
    : _skills(std::move(skills)) {
    // Seeds change fastest, then skills, then levels. With two skills and three seeds, position 4
    // is the first level, the second skill and `firstSeed` + 1.
    for (int level = first; level <= last; ++level)
        for (int skill = 0; skill < static_cast<int>(_skills.size()); ++skill)
            for (int s = 0; s < seeds; ++s)
                _runs.push_back({level, skill, firstSeed + s});
}

void RunBatch::playShare(const std::string& assetRoot, int frameLimit, int share, int jobs,
                         const Report& report) const {
    HeadlessGame game(assetRoot);
    game.recordInto(_recordFolder);
    // Shares are dealt like cards: of 3 jobs, share 1 plays positions 1, 4, 7 and so on. A share
    // beyond the last run plays nothing.
    for (std::size_t i = static_cast<std::size_t>(share); i < _runs.size();
         i += static_cast<std::size_t>(jobs)) {
        const Run& run = _runs[i];
        report(run, game.play(run.level, _skills[static_cast<std::size_t>(run.skill)], run.seed,
                              frameLimit));
    }
}

bool RunBatch::play(const std::string& assetRoot, int frameLimit, int jobs,
                    const Report& report) const {
    if (jobs <= 1) {
        playShare(assetRoot, frameLimit, 0, 1, report);
        return true;
    }
    Children children;
    const bool started = startShares(assetRoot, frameLimit, jobs, children);
    const bool heard = hearResults(children.pipes, report);
    // `waitFor` stands first so that it runs even when starting or hearing failed; otherwise the
    // children already started would never be waited for.
    return waitFor(children.pids) && started && heard;
}

bool RunBatch::startShares(const std::string& assetRoot, int frameLimit, int jobs,
                           Children& children) const {
    for (int share = 0; share < jobs; ++share) {
        int ends[2];
        if (pipe(ends) != 0) return false;
        const pid_t child = fork();
        if (child < 0) {
            close(ends[0]);
            close(ends[1]);
            return false;
        }
        if (child == 0) {
            // The child plays its share and sends each result home; nothing of the parent's
            // clean-up may run in it.
            close(ends[0]);
            bool sent = true;
            playShare(assetRoot, frameLimit, share, jobs,
                      [&](const Run& run, const LevelResult& r) {
                          // The position is worked out from the address, which holds because
                          // `playShare` passes a reference to the element of `_runs` itself and
                          // not to a copy.
                          const Record record{static_cast<int>(&run - _runs.data()), r};
                          sent = sent && writeAll(ends[1], &record, sizeof record);
                      });
            close(ends[1]);
            // `_exit` skips exit handlers and static destructors inherited from the parent. The
            // child's own game is already gone by now, as it lives inside `playShare`.
            _exit(sent ? 0 : 1);
        }
        // The parent must drop its copy of the writing end, or the pipe would never report its end
        // after the child has gone. It also keeps later children from inheriting it.
        close(ends[1]);
        children.pipes.push_back({ends[0], POLLIN, 0});
        children.pids.push_back(child);
    }
    return true;
}

bool RunBatch::hearResults(std::vector<pollfd>& pipes, const Report& report) const {
    std::size_t open = pipes.size();
    while (open > 0) {
        if (poll(pipes.data(), pipes.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (pollfd& end : pipes) {
            // `poll` passes over negative descriptors, so a finished pipe keeps its slot as -1. A
            // hang-up sets `revents` too, which is how the end of a pipe gets to `hearOne`.
            if (end.fd < 0 || end.revents == 0) continue;
            if (!hearOne(end.fd, report)) {
                close(end.fd);
                end.fd = -1;
                --open;
            }
        }
    }
    // A pipe still open here was given up on: its child ends when it next writes.
    for (pollfd& end : pipes)
        if (end.fd >= 0) close(end.fd);
    return open == 0;
}

bool RunBatch::hearOne(int fd, const Report& report) const {
    Record record;
    std::size_t got = 0;
    ssize_t n = 0;
    // A record is small: once its first byte is there, the rest follows at once.
    while (got < sizeof record &&
           (n = read(fd, reinterpret_cast<char*>(&record) + got, sizeof record - got)) > 0)
        got += static_cast<std::size_t>(n);
    // A pipe that ends between records gives 0 bytes, one that ends inside a record gives too few;
    // both stop the reading. The range check guards the lookup in `_runs` below.
    if (got != sizeof record || record.run < 0 || record.run >= static_cast<int>(_runs.size()))
        return false;
    report(_runs[static_cast<std::size_t>(record.run)], record.result);
    return true;
}

bool RunBatch::waitFor(const std::vector<pid_t>& pids) {
    bool finished = true;
    for (pid_t child : pids) {
        int status = 0;
        // A child killed by a signal has no exit code and counts as unfinished. The loop carries
        // on after a failure so that the remaining children are waited for as well.
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            finished = false;
    }
    return finished;
}
