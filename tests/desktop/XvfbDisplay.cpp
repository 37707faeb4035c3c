/*
 * Starts an Xvfb child that reports its display number through a pipe, builds the DISPLAY value
 * from it for later commands, and ends and reaps the child on destruction.
 */
#include "XvfbDisplay.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

XvfbDisplay::XvfbDisplay() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe for the display's number";
        return;
    }
    // The server picks a free display itself and writes its number once it listens.
    std::string fd = std::to_string(pipeEnds[1]);
    _pid = fork();
    if (_pid == 0) {
        close(pipeEnds[0]);
        int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's write end closed, a child that dies early gives end-of-file at once
    // instead of a 20 s wait.
    close(pipeEnds[1]);
    std::string number;
    pollfd wait{.fd = pipeEnds[0], .events = POLLIN, .revents = 0};
    char c;
    while (poll(&wait, 1, 20000) > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeEnds[0]);
    if (_pid < 0 || number.empty()) {
        ADD_FAILURE() << "Xvfb did not start (scripts/bootstrap installs it)";
        return;
    }
    _name = ":" + number;
}

XvfbDisplay::~XvfbDisplay() {
    // After a failed pipe or fork this is -1, and kill() with -1 would signal every process the
    // user may signal.
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    int status;
    while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
    }
}

bool XvfbDisplay::run(const std::string& command) const {
    if (_name.empty()) return false;
    // The shell parses `command`, so past a `;` or `|` neither DISPLAY nor the time limit applies.
    std::string line = "DISPLAY=" + _name + " timeout 10 " + command;
    return std::system(line.c_str()) == 0;
}
