#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// The game's program started as a child process, as a player's shell would start it: its
/// own arguments and environment, its error output read back through a pipe and its normal
/// output kept in a file.
class ProgramRun {
  public:
    /// How the child started.
    struct Setup {
        std::vector<std::string> args;  ///< without the program name
        /// Variables set (a value) or removed (none) for the child only.
        std::map<std::string, std::optional<std::string>> env;
        bool withoutStdin = false;  ///< start with standard input closed
        /// Run as this user (the test must be the superuser), or as the test's own when empty.
        std::string user;
    };
    /// How the child ended, and what it wrote.
    struct Outcome {
        bool exited = false;  ///< ended by returning from main (not by a signal)
        int code = -1;        ///< the exit status when it exited
        int signal = 0;       ///< the signal that killed it otherwise
        std::string out;      ///< standard output
        std::string err;      ///< standard error
    };

    /// Starts the program; fails the test when it cannot.
    explicit ProgramRun(const Setup& setup);
    /// Kills the child and waits for it if `finish` was not called.
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    /// Reads the error output until it holds `text`; false when the child closed it first.
    bool waitForOutput(const std::string& text);
    /// Sends `signal` to the child.
    void send(int signal) const;
    /// Reads the error output until the child closes it (it ends); false when it is still
    /// open after `limit`.
    bool endsWithin(std::chrono::milliseconds limit);
    /// Waits for the child to end and returns what it did.
    Outcome finish();

    /// Starts, waits and returns the outcome in one go.
    static Outcome run(const Setup& setup);

  private:
    /// Reads one chunk of error output; false at its end.
    bool readSome();
    /// Waits up to `limit` for error output (or its end); false when none came.
    bool readable(std::chrono::milliseconds limit) const;

    pid_t _pid = -1;
    int _errPipe = -1;
    std::string _outFile;
    std::string _err;
};
