// Probing the X display before the window library needs it.
#include "platform/display.h"

#include <X11/Xlib.h>

bool displayAvailable()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    XCloseDisplay(display);
    return true;
}
