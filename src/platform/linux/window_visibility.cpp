// Window visibility on X11, watched through a connection of its own: the window library's keeps
// map and state changes to itself.
#include "platform/window_visibility.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

WindowVisibility::WindowVisibility(sf::WindowHandle window)
    : display(XOpenDisplay(nullptr)),
      window(window),
      netWmState(None),
      netWmStateHidden(None)
{
    if (display == nullptr) {
        return;
    }
    netWmState = XInternAtom(display, "_NET_WM_STATE", False);
    netWmStateHidden = XInternAtom(display, "_NET_WM_STATE_HIDDEN", False);
    // Only to wake the wait: the state itself is asked for each time.
    XSelectInput(display, window, StructureNotifyMask | PropertyChangeMask);
    XFlush(display);
}

WindowVisibility::~WindowVisibility()
{
    if (display != nullptr) {
        XCloseDisplay(display);
    }
}

bool WindowVisibility::visible() const
{
    if (display == nullptr) {
        return true;
    }
    // The events only wake the wait; dropping them keeps the queue from growing.
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
    // A window manager unmaps a minimised window, and the frame of one on another workspace,
    // which leaves the window itself mapped but no longer viewable. A compositing one may keep
    // a minimised window mapped and mark it hidden instead.
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    bool hidden = false;
    if (XGetWindowProperty(display, window, netWmState, 0, 64, False, XA_ATOM, &type, &format, &count, &remaining,
            &data) == Success &&
        data != nullptr) {
        if (type == XA_ATOM && format == 32) {
            const auto* states = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count; ++i) {
                hidden = hidden || states[i] == netWmStateHidden;
            }
        }
        XFree(data);
    }
    return !hidden;
}

void WindowVisibility::wait(std::chrono::milliseconds timeout) const
{
    if (display == nullptr) {
        return;
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(timeout.count()));
}
