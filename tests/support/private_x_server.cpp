// Starting and ending a private Xvfb server.
#include "support/private_x_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <vector>

// Forks an Xvfb child, reads the display number it picked from a pipe and points DISPLAY at it.
// The destructor restores the previous value, then ends the child and reaps it.
PrivateXServer::PrivateXServer(const std::string& options)
    : previousDisplay(std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "")
{
    std::vector<std::string> arguments = {"Xvfb", "-displayfd", "3", "-noreset", "-nolisten", "tcp"};
    std::istringstream words(options);
    for (std::string word; words >> word;) {
        arguments.push_back(word);
    }
    std::vector<char*> argv;
    // argv points into these strings, so arguments must not change from here on.
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    int ends[2];
    if (pipe(ends) != 0) {
        throw std::runtime_error("no pipe for the X server's display number");
    }
    pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        // The server never outlives the test.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Descriptor 3 is the one named after -displayfd above; everything from 4 up is closed
        // below.
        dup2(ends[1], 3);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        close_range(4, ~0u, 0);
        execvp(argv[0], argv.data());
        _exit(126);
    }
    // With the parent's write end open, the read loop would never see end of file if Xvfb exited
    // without writing a number.
    close(ends[1]);
    // The server writes its display number once it accepts connections.
    std::string number;
    char c = 0;
    while (read(ends[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(ends[0]);
    // An empty number means that the pipe closed, or a bare newline came, before a digit arrived.
    if (number.empty()) {
        throw std::runtime_error("Xvfb " + options + " did not start");
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

PrivateXServer::~PrivateXServer()
{
    setenv("DISPLAY", previousDisplay.c_str(), 1);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}
