// Opening the full-screen window on an X display.
#include "platform/full_screen_window.h"

#include "platform/linux/desktop_area.h"
#include "platform/linux/display.h"
#include "platform/linux/window_class.h"
#include "platform/linux/x_error_trap.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

namespace {

// What the window library leaves to its caller. It takes the class from the title, which is
// empty, so a dock could not match the window to the desktop entry. And a window manager may
// place the full-screen window on another monitor than the one asked for (openbox takes the
// one under its own placement): asked to move there, it makes the window full-screen on that one.
void settleWindow(sf::WindowHandle window, const DesktopArea& area)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    XClassHint classHint{const_cast<char*>(windowInstanceName), const_cast<char*>(windowClassName)};
    XSetClassHint(display, window, &classHint);
    XMoveWindow(display, window, area.x, area.y);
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
    settleWindow(window->getSystemHandle(), area);
    return window;
}
