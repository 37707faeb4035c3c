/*
 * Starts a program with fork and exec and follows it through a pipe whose write end the child
 * inherits. The parent reads until end of file, which arrives once no process holds the write end,
 * and only then reaps the child for its exit status and peak memory. A child that outlasts the
 * deadline is killed first.
 */
#include "ChildRun.h"

#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr double kTimeoutSeconds = 30;

// Reads what the writer sends on `fd` until it closes its end or the time runs out; false
// on a time-out.
bool readAll(int fd, double deadline, std::string& text) {
    char buffer[64];
    while (true) {
        // Worked out anew on each pass, so the deadline bounds the whole read and not each chunk.
        const int left = static_cast<int>((deadline - ChildRun::now()) * 1000);
        pollfd wait{fd, POLLIN, 0};
        if (left <= 0 || poll(&wait, 1, left) <= 0) return false;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) return true;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

double ChildRun::now() {
    timespec clock{};
    clock_gettime(CLOCK_MONOTONIC, &clock);
    return static_cast<double>(clock.tv_sec) + static_cast<double>(clock.tv_nsec) * 1e-9;
}

std::optional<ChildRun::Result> ChildRun::run(
    const std::vector<std::string>& command,
    const std::vector<std::pair<std::string, std::string>>& env, const std::string& pipeVariable) {
    if (command.empty()) return std::nullopt;
    int ends[2];
    if (pipe(ends) != 0) return std::nullopt;
    Result result;
    result.started = now();
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        // Descriptors from pipe() stay open across exec, so the number is still valid in the new
        // program.
        if (!pipeVariable.empty()) setenv(pipeVariable.c_str(), std::to_string(ends[1]).c_str(), 1);
        // What the programs print would cost them time on a terminal, unevenly.
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        // Does no PATH search and returns only on failure; _exit then skips the exit handlers
        // copied from the parent.
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held its own write end, read() would never report end of file.
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return std::nullopt;
    }
    std::string text;
    const bool ended = readAll(ends[0], result.started + kTimeoutSeconds, text);
    close(ends[0]);
    // Must come before wait4(), which would otherwise block for as long as the program kept
    // running.
    if (!ended) kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return std::nullopt;
    if (!text.empty()) result.written = std::strtod(text.c_str(), nullptr);
    result.succeeded = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Linux reports ru_maxrss in units of 1024 bytes: 2048 becomes 2097152.
    result.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024;
    return result;
}
