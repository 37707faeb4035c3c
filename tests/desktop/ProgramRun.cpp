/*
 * Runs the game as a child process and collects what it wrote and how it ended. The constructor
 * prepares the output file, pipe, arguments and environment, then forks; the child redirects its
 * streams, may change user, and execs. The waiting methods and `finish` all take error output
 * through `readSome`, which gathers it in `_err`, so text read by one stays visible to the others.
 * `finish` reaps the child and resets `_pid`, after which `send` and the destructor signal
 * nothing.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#ifndef TAVO_GAME
#error "TAVO_GAME must name the game's program"
#endif

namespace {

// The test's own environment with the setup's changes.
std::vector<std::string> childEnvironment(const ProgramRun::Setup& setup) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        // Each variable the setup names is dropped here, then added below only if it has a value,
        // so none appears twice.
        if (!setup.env.count(text.substr(0, text.find('=')))) env.push_back(text);
    }
    for (const auto& [name, value] : setup.env)
        if (value) env.push_back(name + "=" + *value);
    return env;
}

// The pointers reach into `words`, which must stay alive and unchanged until the exec. The closing
// null is what `execve` needs to find the end.
std::vector<char*> pointers(std::vector<std::string>& words) {
    std::vector<char*> list;
    for (std::string& word : words)
        list.push_back(word.data());
    list.push_back(nullptr);
    return list;
}

// Who the child becomes, when it is not the test's own user.
struct Identity {
    bool change = false;
    uid_t uid = 0;
    gid_t gid = 0;
};

// Runs in the child between fork and exec: only calls that are safe there.
[[noreturn]] void becomeTheGame(bool withoutStdin, const Identity& identity, char** argv,
                                char** envp, int errWrite, const char* outFile) {
    // Opened before the change of user: `mkstemp` made the file for the test's user alone.
    int out = open(outFile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(errWrite, STDERR_FILENO) < 0) _exit(127);
    if (withoutStdin) close(STDIN_FILENO);
    // The user goes last, since after `setuid` the child may no longer change its groups.
    if (identity.change &&
        (setgroups(0, nullptr) != 0 || setgid(identity.gid) != 0 || setuid(identity.uid) != 0))
        _exit(126);
    execve(TAVO_GAME, argv, envp);
    _exit(127);
}

}  // namespace

ProgramRun::ProgramRun(const Setup& setup) {
    char pattern[] = "/tmp/tavo-out-XXXXXX";
    int outFd = mkstemp(pattern);
    if (outFd < 0) {
        ADD_FAILURE() << "no file for the program's output";
        return;
    }
    close(outFd);
    _outFile = pattern;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe for the program's errors";
        return;
    }
    Identity identity;
    if (!setup.user.empty()) {
        const passwd* entry = getpwnam(setup.user.c_str());
        if (!entry) {
            ADD_FAILURE() << "no user " << setup.user;
            return;
        }
        identity = {true, entry->pw_uid, entry->pw_gid};
    }
    // Everything that allocates is done before the fork.
    std::vector<std::string> words{TAVO_GAME};
    words.insert(words.end(), setup.args.begin(), setup.args.end());
    std::vector<char*> argv = pointers(words);
    std::vector<std::string> env = childEnvironment(setup);
    std::vector<char*> envp = pointers(env);
    _pid = fork();
    if (_pid == 0) {
        close(pipeEnds[0]);
        becomeTheGame(setup.withoutStdin, identity, argv.data(), envp.data(), pipeEnds[1],
                      _outFile.c_str());
    }
    // While the parent held this write end, reading would never meet the end of the pipe.
    close(pipeEnds[1]);
    _errPipe = pipeEnds[0];
    if (_pid < 0) ADD_FAILURE() << "cannot start " << TAVO_GAME;
}

ProgramRun::~ProgramRun() {
    // A test that stopped early leaves no game running behind it.
    if (_pid > 0) {
        kill(_pid, SIGKILL);
        finish();
    }
    if (_errPipe >= 0) close(_errPipe);
    if (!_outFile.empty()) std::filesystem::remove(_outFile);
}

bool ProgramRun::readSome() {
    char buffer[4096];
    ssize_t count;
    do {
        count = read(_errPipe, buffer, sizeof buffer);
    } while (count < 0 && errno == EINTR);
    if (count <= 0) return false;
    _err.append(buffer, static_cast<std::size_t>(count));
    return true;
}

bool ProgramRun::waitForOutput(const std::string& text) {
    // Searching all of `_err` finds text split across two chunks, or read by an earlier call.
    while (_err.find(text) == std::string::npos) {
        if (_errPipe < 0 || !readSome()) return false;
    }
    return true;
}

bool ProgramRun::readable(std::chrono::milliseconds limit) const {
    pollfd wait{.fd = _errPipe, .events = POLLIN, .revents = 0};
    int ready;
    do {
        ready = poll(&wait, 1, static_cast<int>(limit.count()));
    } while (ready < 0 && errno == EINTR);
    // `poll` also reports a closed pipe, so the end counts as ready.
    return ready > 0;
}

bool ProgramRun::endsWithin(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (_errPipe >= 0) {
        // Chunks do not extend the limit: with 1000 ms, one arriving after 300 leaves 700.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !readable(left)) return false;
        if (!readSome()) return true;
    }
    return true;
}

void ProgramRun::send(int signal) const {
    if (_pid > 0) kill(_pid, signal);
}

ProgramRun::Outcome ProgramRun::finish() {
    Outcome outcome;
    if (_errPipe >= 0) {
        // Drained before waiting, because a child blocked on a full pipe would never end.
        while (readSome()) {
        }
    }
    int status = 0;
    if (_pid > 0) {
        while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
        }
        _pid = -1;
        outcome.exited = WIFEXITED(status);
        // A child killed by SIGKILL gives `exited` false, `code` -1 and `signal` 9.
        outcome.code = outcome.exited ? WEXITSTATUS(status) : -1;
        outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    std::ifstream out(_outFile, std::ios::binary);
    outcome.out.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
    outcome.err = _err;
    return outcome;
}

ProgramRun::Outcome ProgramRun::run(const Setup& setup) {
    ProgramRun program(setup);
    return program.finish();
}
