#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

/// One run of another program, started afresh: with extra environment variables, its output
/// thrown away, and optionally a pipe on which it may write one line (a time stamp) before it
/// ends. A run that neither ends nor writes within 30 s is killed.
class ChildRun {
  public:
    struct Result {
        /// When the run was started: the monotonic clock just before the fork, in seconds.
        double started = 0;
        /// The line the program wrote on the pipe, read as a number; none when it wrote none.
        std::optional<double> written;
        /// Whether it ended by itself with exit status 0.
        bool succeeded = false;
        /// Its peak resident memory in bytes.
        double peakBytes = 0;
    };

    /// Runs `command` (program path first). With `pipeVariable`, the number of the pipe's
    /// file descriptor is put into that environment variable of the program.
    static std::optional<Result> run(const std::vector<std::string>& command,
                                     const std::vector<std::pair<std::string, std::string>>& env,
                                     const std::string& pipeVariable = "");
    /// The monotonic clock, in seconds.
    static double now();
};
