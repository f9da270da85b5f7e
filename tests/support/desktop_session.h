// A desktop of a test's own: two monitors side by side under a real window manager, and the
// questions a test asks about a client window there.
#pragma once

#include "support/private_x_server.h"
#include "support/temp_dir.h"

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// The window managers the viewer is tried under.
enum class WindowManager {
    Openbox,          // reads the monitors through Xinerama
    XfwmCompositing,  // xfwm4 with its compositor on
    MutterWayland,    // mutter as a headless Wayland compositor, the X11 window manager of its Xwayland
};

// Each monitor is 1920 x 1080; the first lies at the left. Under Xvfb the screen of 3840 x 1080
// is split into two RandR monitors, as a laptop's panel beside an external screen shows them;
// mutter reads outputs rather than monitors, so it gets two virtual outputs of its own. The
// session is this process's display while it lives; everything it started ends with it.
class DesktopSession {
public:
    explicit DesktopSession(WindowManager manager);
    ~DesktopSession();

    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // False under Xwayland, which gives no picture of the whole screen: a window's own picture
    // stands for it there.
    bool screenReadable() const;

private:
    const WindowManager manager;
    const std::string previousDisplay;
    const TempDir runtimeDir;
    std::optional<PrivateXServer> server;
    pid_t group = -1;
};

// The client windows that `xdotool search` finds with the given arguments.
std::vector<unsigned long> searchWindows(const std::string& arguments);

// A client window's place on the screen, as the window manager has settled it.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool viewable = false;
};
WindowPlace placeOf(unsigned long window);

// The class part of a window's WM_CLASS.
std::string windowClass(unsigned long window);

// Processor time, user and system, that a process has used so far, in seconds.
double processorSeconds(pid_t pid);
