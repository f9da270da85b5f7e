// An Xvfb server of a test's own, for cases that need a server unlike the suite's.
#pragma once

#include <string>
#include <sys/types.h>

// Starts Xvfb with the given options (such as "-screen 0 1920x1080x8" or "-extension GLX") and
// makes it this process's display while it lives: the programs a test starts, the window queries
// and xdotool all go to it. The previous display comes back when it ends.
class PrivateXServer {
public:
    explicit PrivateXServer(const std::string& options);
    ~PrivateXServer();

    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

private:
    const std::string previousDisplay;
    pid_t pid = -1;
};
