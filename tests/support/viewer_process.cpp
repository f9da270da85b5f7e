// End-to-end helpers over the real program and the test X server.
#include "support/viewer_process.h"

#include <SFML/Graphics/Image.hpp>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

// The handler that was installed before ours; null also marks that ours is not installed yet.
XErrorHandler defaultErrorHandler = nullptr;

// A window of the program can vanish between listing the windows and reading one of them; the
// default handler would end the test process for that. Requests that take any drawable, such as
// XGetGeometry, report a vanished window as BadDrawable.
int ignoreVanishedWindows(Display* display, XErrorEvent* error)
{
    // Any other X error still goes to the previous handler, so real mistakes in a request are not
    // hidden.
    const bool vanished = error->error_code == BadWindow || error->error_code == BadDrawable;
    return vanished ? 0 : defaultErrorHandler(display, error);
}

DisplayHandle openDisplay()
{
    // Xlib's error handler belongs to the whole process, not to one connection. Installing it a
    // second time would save ignoreVanishedWindows as its own fallback, and the first unrelated
    // error would then recurse without end.
    if (defaultErrorHandler == nullptr) {
        defaultErrorHandler = XSetErrorHandler(ignoreVanishedWindows);
    }
    DisplayHandle display(XOpenDisplay(nullptr));
    if (!display) {
        throw std::runtime_error("the test display cannot be opened");
    }
    return display;
}

std::string windowName(Display* display, Window window)
{
    // Xlib allocates the name, so it is copied and freed here; a window without a name gives an
    // empty string.
    char* name = nullptr;
    std::string result;
    if (XFetchName(display, window, &name) && name != nullptr) {
        result = name;
        XFree(name);
    }
    return result;
}

std::string windowInstance(Display* display, Window window)
{
    XClassHint hint{};
    std::string result;
    if (XGetClassHint(display, window, &hint)) {
        result = hint.res_name != nullptr ? hint.res_name : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return result;
}

} // namespace

RuntimeCopy::RuntimeCopy()
    : runDir(dir.path / "run")
{
    // Readable by the unprivileged user that runs the program when the tests run as root.
    fs::permissions(dir.path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
            fs::perms::others_read | fs::perms::others_exec);
    // The program is started in this directory, beside Veltora, so that its relative ../Veltora/
    // paths reach the links made below.
    fs::create_directory(runDir);
    const fs::path source = VELTORA_RUNTIME_DIR;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        // Keeps the layout below the runtime directory: models/day.jpg there becomes
        // Veltora/models/day.jpg here. Directories are made for real and only files are links, so
        // a test can swap one file without touching its neighbours.
        const fs::path target = dir.path / "Veltora" / entry.path().lexically_relative(source);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else {
            fs::create_directories(target.parent_path());
            fs::create_symlink(entry.path(), target);
        }
    }
}

fs::path RuntimeCopy::resource(const std::string& relative) const
{
    return dir.path / "Veltora" / relative;
}

void RuntimeCopy::replace(const std::string& relative, const std::string& content) const
{
    // The link has to go first: writing through it would overwrite the real runtime file that the
    // other tests share.
    remove(relative);
    dir.write("Veltora/" + relative, content);
}

void RuntimeCopy::own(const std::string& relative) const
{
    const fs::path path = resource(relative);
    // The link's target must be read before the link is removed. read_symlink throws for anything
    // that is not a link, so a resource can be owned only while it is still one.
    const fs::path original = fs::read_symlink(path);
    fs::remove(path);
    fs::copy_file(original, path);
}

// Turns each remaining link into a copy and puts the program beside them; from then on program()
// returns that copy, and the tree no longer depends on the runtime directory.
void RuntimeCopy::makeSelfContained() const
{
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir.path / "Veltora")) {
        if (entry.is_symlink()) {
            own(entry.path().lexically_relative(dir.path / "Veltora").string());
        }
    }
    fs::copy_file(VELTORA_PROGRAM, dir.path / "veltora", fs::copy_options::overwrite_existing);
}

fs::path RuntimeCopy::program() const
{
    const fs::path copy = dir.path / "veltora";
    return fs::exists(copy) ? copy : fs::path(VELTORA_PROGRAM);
}

void RuntimeCopy::remove(const std::string& relative) const
{
    // A missing resource is not an error, which also lets replace() add a file the runtime never
    // had. For a link only the link is removed, not the file it points to.
    std::error_code ignored;
    fs::remove_all(resource(relative), ignored);
}

std::vector<TopLevelWindow> topLevelWindows()
{
    const DisplayHandle display = openDisplay();
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<TopLevelWindow> result;
    if (!XQueryTree(display.get(), DefaultRootWindow(display.get()), &root, &parent, &children, &count)) {
        return result;
    }
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // The window vanished after XQueryTree listed it: ignoreVanishedWindows swallows the error
        // and the call returns 0.
        if (!XGetWindowAttributes(display.get(), children[i], &attributes)) {
            continue;
        }
        TopLevelWindow window;
        window.id = children[i];
        window.instance = windowInstance(display.get(), children[i]);
        window.name = windowName(display.get(), children[i]);
        window.x = attributes.x;
        window.y = attributes.y;
        window.width = attributes.width;
        window.height = attributes.height;
        window.mapped = attributes.map_state == IsViewable;
        result.push_back(window);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return result;
}

int xdotool(const std::string& arguments)
{
    // xdotool can wait for events that never come; no test may hang on it.
    const int status = std::system(("timeout 10 xdotool " + arguments + " >/dev/null 2>&1").c_str());
    // The exit code is xdotool's own, or 124 when timeout had to stop it; -1 means the shell did
    // not exit normally. The arguments pass through the shell, so callers quote them as needed.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void focusNowhere()
{
    const DisplayHandle display = openDisplay();
    // With the focus at None the server discards keystrokes until some window is given the focus
    // again.
    XSetInputFocus(display.get(), None, RevertToNone, CurrentTime);
    XFlush(display.get());
}

// The result is not necessarily a window: X reports 0 (None) for no focus and 1 (PointerRoot) when
// the focus follows the pointer.
unsigned long focusedWindow()
{
    const DisplayHandle display = openDisplay();
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display.get(), &focus, &revert);
    return focus;
}

void requestClose(unsigned long window)
{
    const DisplayHandle display = openDisplay();
    // The message a window manager sends when the user clicks the close button. The program
    // receives it as an ordinary event and decides itself how to end, unlike a kill. With an empty
    // event mask the server delivers it to the client that created the window.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display.get(), window, False, NoEventMask, &event);
    XFlush(display.get());
}

// Averages red, green and blue over a rectangle counted from the top left. The rectangle must not
// be empty and must lie inside the picture, as neither is checked. Two pixels with red 10 and 20
// sum to 30 and give 15.
std::vector<double> Screenshot::mean(int x, int y, int w, int h) const
{
    std::vector<double> sum(3, 0.0);
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) {
            const size_t offset = (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)) * 3;
            for (size_t c = 0; c < 3; ++c) {
                sum[c] += rgb[offset + c];
            }
        }
    }
    for (double& channel : sum) {
        channel /= static_cast<double>(w) * static_cast<double>(h);
    }
    return sum;
}

void Screenshot::savePng(const std::string& path) const
{
    // sf::Image takes four bytes a pixel, so each RGB triple gets an opaque alpha: 6 bytes for two
    // pixels become 8.
    std::vector<std::uint8_t> rgba;
    rgba.reserve(rgb.size() / 3 * 4);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    }
    sf::Image image;
    image.create(static_cast<unsigned>(width), static_cast<unsigned>(height), rgba.data());
    image.saveToFile(path);
}

Screenshot takeScreenshot(unsigned long window)
{
    const DisplayHandle display = openDisplay();
    // Window 0 stands for the whole screen, which is the root window's picture.
    const Window source = window != 0 ? window : DefaultRootWindow(display.get());
    XWindowAttributes attributes;
    XGetWindowAttributes(display.get(), source, &attributes);
    XImage* image = XGetImage(display.get(), source, 0, 0, static_cast<unsigned>(attributes.width),
        static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    Screenshot shot;
    if (image == nullptr) {
        return shot;
    }
    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.rgb.resize(static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * 3);
    size_t offset = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The shifts fit a visual with eight bits a channel and red on top: pixel 0x204080
            // gives 32, 64 and 128.
            shot.rgb[offset++] = static_cast<std::uint8_t>((pixel & image->red_mask) >> 16);
            shot.rgb[offset++] = static_cast<std::uint8_t>((pixel & image->green_mask) >> 8);
            shot.rgb[offset++] = static_cast<std::uint8_t>(pixel & image->blue_mask);
        }
    }
    XDestroyImage(image);
    return shot;
}

namespace {

pid_t startProgram(const RuntimeCopy& runtime, const std::vector<std::string>& environment, bool unprivileged,
    StandardError errorStream, const fs::path& errorFile)
{
    const std::string program = runtime.program().string();
    // Only root can switch to another user; when the tests already run unprivileged, the program
    // starts as the same user.
    const bool dropPrivileges = unprivileged && geteuid() == 0;
    // As nobody the program can write no cache in the caller's home, and the OpenGL driver says so
    // on standard error when its shader cache has nowhere to go: it gets a cache of its own.
    const fs::path cache = runtime.dir.path / "cache";
    if (dropPrivileges) {
        const passwd* nobody = getpwnam("nobody");
        fs::create_directory(cache);
        // The directory was just made by root, so it is handed to nobody; the group id of -1
        // leaves the group as it is.
        if (nobody == nullptr || chown(cache.c_str(), nobody->pw_uid, static_cast<gid_t>(-1)) != 0) {
            throw std::runtime_error("no cache directory for the user nobody");
        }
    }
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        // The program never outlives the test, and holds none of the test's pipes: the test
        // runner waits for those to close.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int output = open("/dev/null", O_WRONLY);
        if (output >= 0) {
            dup2(output, STDOUT_FILENO);
            close(output);
        }
        // Must run before the error file or pipe below is opened, as it closes every descriptor
        // from 3 up.
        close_range(3, ~0u, 0);
        if (errorStream == StandardError::File) {
            const int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (error >= 0) {
                dup2(error, STDERR_FILENO);
                close(error);
            }
        } else if (errorStream == StandardError::Closed) {
            close(STDERR_FILENO);
        } else {
            // A pipe whose only reading end is closed at once: standard error looks open, but each
            // write to it fails with EPIPE or raises SIGPIPE.
            int ends[2];
            if (pipe(ends) == 0) {
                dup2(ends[1], STDERR_FILENO);
                close(ends[0]);
                close(ends[1]);
            }
        }
        // After the Closed case the lowest free descriptor is normally 2, so this open may land on
        // standard error; closing it after the dup2 leaves standard error closed again.
        const int input = open("/dev/null", O_RDONLY);
        if (input >= 0) {
            dup2(input, STDIN_FILENO);
            close(input);
        }
        if (dropPrivileges) {
            // Set before the caller's entries are applied, so that they can still override it.
            setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        }
        for (const std::string& entry : environment) {
            // "NAME=value" sets a variable and a bare "NAME" removes it. The split is at the first
            // equals sign, so "A=b=c" sets A to "b=c".
            const size_t equals = entry.find('=');
            if (equals == std::string::npos) {
                unsetenv(entry.c_str());
            } else {
                setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
            }
        }
        if (chdir(runtime.runDir.c_str()) != 0) {
            _exit(125);
        }
        if (dropPrivileges) {
            // setpriv changes the user and then executes the program in the same process, so the
            // pid returned to the test is the program's own and can be signalled and waited for.
            execlp("setpriv", "setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", program.c_str(),
                static_cast<char*>(nullptr));
        } else {
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        }
        // Reached only when exec fails. _exit skips the exit handlers and stdio buffers the child
        // inherited from the test process; the test sees status 126, or 125 for a failed chdir.
        _exit(126);
    }
    return pid;
}

} // namespace

ViewerProcess::ViewerProcess(const RuntimeCopy& runtime, const std::vector<std::string>& environment,
    bool unprivileged, StandardError errorStream)
    : pid(startProgram(runtime, environment, unprivileged, errorStream, runtime.dir.path / "stderr.txt")),
      errorFile(runtime.dir.path / "stderr.txt")
{
}

ViewerProcess::~ViewerProcess()
{
    // An empty status means the child has not been reaped. Once it has been, the system may give
    // its pid to another process, so it must not be signalled any more.
    if (!status) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

std::vector<TopLevelWindow> ViewerProcess::windows() const
{
    std::vector<TopLevelWindow> result;
    for (const TopLevelWindow& window : topLevelWindows()) {
        // Windows are matched by their instance name, not by process, so two viewers on the same
        // display see each other's windows.
        if (window.instance == "veltora" && window.mapped) {
            result.push_back(window);
        }
    }
    return result;
}

std::optional<TopLevelWindow> ViewerProcess::waitForWindow(const std::string& name,
    std::chrono::milliseconds timeout) const
{
    std::optional<TopLevelWindow> found;
    // Lists the windows anew on each try, because the program makes them at its own pace; found
    // stays empty when the time runs out.
    eventually(
        [&] {
            for (const TopLevelWindow& window : windows()) {
                if (window.name == name) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found;
}

bool ViewerProcess::dismissErrorBox(std::chrono::milliseconds timeout) const
{
    const std::optional<TopLevelWindow> box = waitForWindow("Error occured", timeout);
    if (!box) {
        return false;
    }
    // The box takes the keyboard when it appears; a key sent before that is lost, so repeat.
    const auto boxOpen = [&] {
        for (const TopLevelWindow& window : windows()) {
            if (window.id == box->id) {
                return true;
            }
        }
        return false;
    };
    // The timeout applies afresh here, so the whole call can take up to twice as long. Success is
    // judged by the box's id being gone, not by xdotool's result.
    return eventually(
        [&] {
            xdotool("windowfocus " + std::to_string(box->id) + " key Return");
            return !boxOpen();
        },
        timeout);
}

std::optional<int> ViewerProcess::wait(std::chrono::milliseconds timeout)
{
    // A child can be reaped only once, so the stored status answers repeated calls.
    if (status) {
        return status;
    }
    int raw = 0;
    const bool ended = eventually([&] { return waitpid(pid, &raw, WNOHANG) == pid; }, timeout);
    if (!ended) {
        // A program that overruns is killed and reaped so nothing lingers. This call returns
        // nothing, while later calls return the stored -1.
        kill(pid, SIGKILL);
        waitpid(pid, &raw, 0);
        status = -1;
        return std::nullopt;
    }
    // Follows the shell's convention: a normal exit gives its code, and death by signal gives 128
    // plus its number, so SIGSEGV (11) reads as 139.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return status;
}

bool ViewerProcess::running()
{
    if (status) {
        return false;
    }
    int raw = 0;
    // With WNOHANG waitpid returns 0 while the child still runs. When it has ended this call reaps
    // it, so the status must be stored for wait() and the destructor.
    if (waitpid(pid, &raw, WNOHANG) == pid) {
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return false;
    }
    return true;
}

// Holds text only for a viewer started with StandardError::File; a missing file reads as empty.
// The file belongs to the runtime copy, so the next such viewer on that copy truncates it.
std::string ViewerProcess::standardError() const
{
    std::ifstream file(errorFile);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

FailureOutcome runToFailure(const RuntimeCopy& runtime, const std::vector<std::string>& environment,
    bool unprivileged, StandardError errorStream, const std::function<void(const TopLevelWindow& box)>& whileBoxShown)
{
    ViewerProcess viewer(runtime, environment, unprivileged, errorStream);
    FailureOutcome outcome;
    if (const std::optional<TopLevelWindow> box = viewer.waitForWindow("Error occured", 20s)) {
        outcome.boxShown = true;
        // Counted before the callback and the dismissal, while the box is still up: one window
        // means no main window stands beside it.
        outcome.boxWasAlone = viewer.windows().size() == 1;
        if (whileBoxShown) {
            whileBoxShown(*box);
        }
        viewer.dismissErrorBox(5s);
    }
    // A program that has shown no box by now will not: it is ended at once, and the case fails.
    outcome.status = viewer.wait(outcome.boxShown ? 10s : 0s);
    // Read after wait() has seen the program end, so that everything it wrote is in the file.
    outcome.standardError = viewer.standardError();
    return outcome;
}
