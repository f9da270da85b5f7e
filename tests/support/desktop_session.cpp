// Starting a desktop of two monitors under a window manager, and asking about its windows.
#include "support/desktop_session.h"

#include "support/viewer_process.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

const char* monitorSize = "1920x1080";

// Starts the command in a process group of its own, under a private D-Bus session bus that xfwm4's
// settings and mutter need, with its output discarded.
pid_t startGroup(std::vector<std::string> command)
{
    command.insert(command.begin(), {"dbus-run-session", "--"});
    std::vector<char*> argv;
    for (std::string& word : command) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int quiet = open("/dev/null", O_RDWR);
        dup2(quiet, STDIN_FILENO);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        close_range(3, ~0u, 0);
        execvp(argv[0], argv.data());
        _exit(126);
    }
    setpgid(pid, pid);
    return pid;
}

// A window manager is at work once the root names a check window that exists.
bool managerRunning()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    bool running = false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display),
            XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False, AnyPropertyType, &type, &format,
            &count, &remaining, &data) == Success &&
        data != nullptr) {
        if (count == 1 && format == 32) {
            XWindowAttributes attributes;
            running = XGetWindowAttributes(display, *reinterpret_cast<Window*>(data), &attributes) != 0;
        }
        XFree(data);
    }
    XCloseDisplay(display);
    return running;
}

std::string readFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Ends the group and waits for its first process, then takes down what may linger after it
// (what the bus started for the window manager).
void endGroup(pid_t group)
{
    kill(-group, SIGTERM);
    if (!eventually([&] { return waitpid(group, nullptr, WNOHANG) == group; }, 5s)) {
        kill(-group, SIGKILL);
        waitpid(group, nullptr, 0);
    }
    kill(-group, SIGKILL);
}

// A session that cannot start leaves nothing running behind it.
[[noreturn]] void giveUp(pid_t group, const std::string& reason)
{
    if (group > 0) {
        endGroup(group);
    }
    throw std::runtime_error(reason);
}

} // namespace

DesktopSession::DesktopSession(WindowManager manager)
    : manager(manager),
      previousDisplay(std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "")
{
    const std::string runtime = runtimeDir.path.string();
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    if (manager == WindowManager::MutterWayland) {
        // Mutter starts its Xwayland with the command it runs, which says where that display is and
        // which key it takes.
        const std::string displayFile = runtime + "/display";
        group = startGroup({"mutter", "--wayland", "--headless", "--virtual-monitor", monitorSize, "--virtual-monitor",
            monitorSize, "--", "sh", "-c", "printf '%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" >" + displayFile +
                ".part && mv " + displayFile + ".part " + displayFile + " && exec sleep 100000"});
        if (!eventually([&] { return !readFile(displayFile).empty(); }, 30s)) {
            giveUp(group, "mutter did not start its Xwayland");
        }
        std::istringstream lines(readFile(displayFile));
        std::string display;
        std::string authority;
        std::getline(lines, display);
        std::getline(lines, authority);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("XAUTHORITY", authority.c_str(), 1);
    } else {
        server.emplace("-screen 0 3840x1080x24");
        const std::string split = std::string("xrandr --setmonitor left 1920/508x1080/286+0+0 screen >/dev/null && ") +
            "xrandr --setmonitor right 1920/508x1080/286+1920+0 none >/dev/null";
        if (std::system(split.c_str()) != 0) {
            throw std::runtime_error("the screen could not be split into two monitors");
        }
        if (manager == WindowManager::Openbox) {
            group = startGroup({"openbox"});
        } else {
            group = startGroup({"xfwm4", "--compositor=on"});
        }
    }
    if (!eventually(managerRunning, 30s)) {
        giveUp(group, "the window manager did not start");
    }
}

DesktopSession::~DesktopSession()
{
    endGroup(group);
    server.reset();
    setenv("DISPLAY", previousDisplay.c_str(), 1);
    if (manager == WindowManager::MutterWayland) {
        unsetenv("XAUTHORITY");
    }
}

bool DesktopSession::screenReadable() const
{
    return manager != WindowManager::MutterWayland;
}

std::vector<unsigned long> searchWindows(const std::string& arguments)
{
    std::vector<unsigned long> windows;
    FILE* output = popen(("timeout 10 xdotool search " + arguments + " 2>/dev/null").c_str(), "r");
    if (output == nullptr) {
        return windows;
    }
    unsigned long id = 0;
    while (std::fscanf(output, "%lu", &id) == 1) {
        windows.push_back(id);
    }
    pclose(output);
    return windows;
}

WindowPlace placeOf(unsigned long window)
{
    WindowPlace place;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return place;
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) != 0) {
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &place.x, &place.y, &child);
        place.width = attributes.width;
        place.height = attributes.height;
        place.viewable = attributes.map_state == IsViewable;
    }
    XCloseDisplay(display);
    return place;
}

std::string windowClass(unsigned long window)
{
    std::string result;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return result;
    }
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) != 0) {
        result = hint.res_class != nullptr ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    XCloseDisplay(display);
    return result;
}

double processorSeconds(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The fields after the name, which is in parentheses and may hold blanks: state is the 3rd,
    // user time the 14th and system time the 15th.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0.0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index >= 14) {
            ticks += std::stod(field);
        }
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}
