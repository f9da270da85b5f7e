// Opening the full-screen window on an X display.
#include "platform/full_screen_window.h"

#include "platform/linux/desktop_area.h"
#include "platform/linux/display.h"
#include "platform/linux/window_class.h"
#include "platform/linux/x_error_trap.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// What the window library leaves to its caller. It takes the class from the title, which is
// empty, so a dock could not match the window to the desktop entry. It asks compositors to stand
// aside for a full-screen window; kwin then stops compositing and, once the window has gone,
// leaves the screen black until another window opens, the failure box included. It makes a window
// of a mode other than the whole screen's as large as the whole screen, and a window manager may
// then make it full-screen across every monitor, or on another one than asked for (openbox places
// it by its own rules). Told the monitor (xfwm4, mutter) or asked for its place and size
// (openbox), each makes it full-screen on that monitor. The scene is laid out for the window's
// size once, so this waits, a second at most, until the window manager has given it that size.
void settleWindow(sf::Window& window, const DesktopArea& area)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    const Window handle = window.getSystemHandle();
    XClassHint classHint{const_cast<char*>(windowInstanceName), const_cast<char*>(windowClassName)};
    XSetClassHint(display, handle, &classHint);
    XDeleteProperty(display, handle, XInternAtom(display, "_NET_WM_BYPASS_COMPOSITOR", False));
    if (area.monitor >= 0) {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = handle;
        message.xclient.message_type = XInternAtom(display, "_NET_WM_FULLSCREEN_MONITORS", False);
        message.xclient.format = 32;
        // Top, bottom, left and right edge on the same monitor; the request comes from the program.
        message.xclient.data.l[0] = message.xclient.data.l[1] = area.monitor;
        message.xclient.data.l[2] = message.xclient.data.l[3] = area.monitor;
        message.xclient.data.l[4] = 1;
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
            &message);
    }
    XMoveResizeWindow(display, handle, area.x, area.y, area.mode.width, area.mode.height);
    XFlush(display);
    for (int attempt = 0; attempt < 50; ++attempt) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, handle, &attributes) == 0 ||
            (static_cast<unsigned int>(attributes.width) == area.mode.width &&
                static_cast<unsigned int>(attributes.height) == area.mode.height)) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XCloseDisplay(display);
}

} // namespace

std::unique_ptr<sf::Window> openFullScreenWindow(const sf::ContextSettings& settings)
{
    if (!displayUsable(settings.depthBits, settings.stencilBits)) {
        throw std::string("Could not initialize window!");
    }
    // A server that refuses the context (an indirect one, or none for want of a driver) answers
    // with an X error, which Xlib's own handler would turn into its raw report and an exit.
    const XErrorTrap trap;
    const DesktopArea area = desktopArea();
    auto window = std::make_unique<sf::Window>(area.mode, "", sf::Style::Fullscreen, settings);
    const std::string refused = trap.firstError();
    if (!refused.empty()) {
        // Closed while the trap holds: taking down what was made of the context raises more errors.
        window.reset();
        throw std::string("OpenGL context creation failed: ") + refused;
    }
    settleWindow(*window, area);
    return window;
}
