// End-to-end helpers: the real program started in a temporary copy of the runtime layout,
// driven by real X input and watched through the X server.
#pragma once

#include "support/temp_dir.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

// A private runtime layout: <dir>/Veltora holds links to the built resources and <dir>/run is the
// working directory. Changing a resource replaces its link, so the build's files stay untouched.
class RuntimeCopy {
public:
    RuntimeCopy();

    // The path of a resource below Veltora/, for example "models/day.jpg".
    std::filesystem::path resource(const std::string& relative) const;
    // Replaces a resource with the given bytes.
    void replace(const std::string& relative, const std::string& content) const;
    // Replaces a resource with a real copy of itself, so it can be changed in place.
    void own(const std::string& relative) const;
    void remove(const std::string& relative) const;
    // Turns every link into a real copy and copies the program in as well, so that a user who
    // cannot read the build tree can still run it.
    void makeSelfContained() const;
    std::filesystem::path program() const;

    const TempDir dir;
    const std::filesystem::path runDir;
};

struct TopLevelWindow {
    unsigned long id = 0;
    // The instance part of WM_CLASS: the window library names it after the program.
    std::string instance;
    std::string name;
    // The outer corner, border included, on the screen.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool mapped = false;
};

// The mapped and unmapped top-level windows of the test display.
std::vector<TopLevelWindow> topLevelWindows();

// Runs xdotool with the given arguments and returns its exit status.
int xdotool(const std::string& arguments);

// Takes the keyboard from every window: what is typed then reaches nobody.
void focusNowhere();
// The window that has the keyboard.
unsigned long focusedWindow();

// Sends WM_DELETE_WINDOW to a window, as a window manager does when the user closes it.
void requestClose(unsigned long window);

// A rectangle of the screen, from (x0, y0) up to but not including (x1, y1).
struct ScreenRegion {
    int x0;
    int y0;
    int x1;
    int y1;
};

// The whole screen as RGB bytes, rows from the top down.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // Mean colour of a rectangle, each channel 0 to 255.
    std::vector<double> mean(int x, int y, int w, int h) const;
    void savePng(const std::string& path) const;
};
// The whole screen, or what one window shows (where the server keeps the screen to itself, as
// Xwayland does); empty when the server refuses.
Screenshot takeScreenshot(unsigned long window = 0);

// What the program's standard error is.
enum class StandardError {
    File,       // a file, which standardError() reads
    Closed,     // no descriptor 2 at all, as a shell's 2>&- leaves it
    BrokenPipe, // a pipe whose reading end is closed, as when the reader has gone
};

class ViewerProcess {
public:
    // Starts the program in the copy's working directory; standard error goes to a file unless
    // told otherwise. Extra environment entries ("NAME=value", or "NAME" alone to remove one)
    // apply to the program only. Unprivileged, a run as root drops to the user nobody, so that
    // file permissions mean what they say; the copy must be self-contained then, and it holds
    // the program's cache directory (XDG_CACHE_HOME).
    explicit ViewerProcess(const RuntimeCopy& runtime, const std::vector<std::string>& environment = {},
        bool unprivileged = false, StandardError errorStream = StandardError::File);
    ~ViewerProcess();

    ViewerProcess(const ViewerProcess&) = delete;
    ViewerProcess& operator=(const ViewerProcess&) = delete;

    // The program's windows are told apart by their class, so only one program runs at a time.
    // The first mapped window of the program whose name is the given one, once it appears.
    std::optional<TopLevelWindow> waitForWindow(const std::string& name, std::chrono::milliseconds timeout) const;
    // The mapped windows of the program.
    std::vector<TopLevelWindow> windows() const;
    // Dismisses the failure box with the Return key.
    bool dismissErrorBox(std::chrono::milliseconds timeout) const;

    // Waits for the process to end. Returns its exit status, 128 + signal when a signal ended it,
    // or nothing when it is still running at the timeout (it is killed then).
    std::optional<int> wait(std::chrono::milliseconds timeout);
    bool running();
    // What the program wrote to standard error; empty unless that was a file.
    std::string standardError() const;

    const pid_t pid;

private:
    const std::filesystem::path errorFile;
    std::optional<int> status;
};

// What a run that fails at start-up showed.
struct FailureOutcome {
    std::optional<int> status;
    std::string standardError;
    bool boxShown = false;
    // The box was the program's only window: the full-screen window had closed before it.
    bool boxWasAlone = false;
};

// Runs the program to its failure box, notes which windows it had then, hands the box to
// whileBoxShown when given, closes the box and waits for the program to end. A program that shows
// no box within 20 s is killed then, and the outcome has no status.
FailureOutcome runToFailure(const RuntimeCopy& runtime, const std::vector<std::string>& environment = {},
    bool unprivileged = false, StandardError errorStream = StandardError::File,
    const std::function<void(const TopLevelWindow& box)>& whileBoxShown = {});

// Polls a condition every 20 ms until it holds or the timeout passes.
template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}
