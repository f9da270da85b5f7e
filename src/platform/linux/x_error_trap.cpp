// The X error handler behind XErrorTrap.
#include "platform/linux/x_error_trap.h"

#include <X11/Xlib.h>

namespace {

// Xlib's handler is one per process and takes no data of ours, so what it notes lives here.
XErrorHandler previousHandler = nullptr;
std::string caught;

int noteError(Display* display, XErrorEvent* error)
{
    if (caught.empty()) {
        char text[256] = {};
        XGetErrorText(display, error->error_code, text, sizeof text);
        caught = text;
    }
    return 0;
}

} // namespace

XErrorTrap::XErrorTrap()
{
    caught.clear();
    previousHandler = XSetErrorHandler(noteError);
}

XErrorTrap::~XErrorTrap()
{
    XSetErrorHandler(previousHandler);
}

std::string XErrorTrap::firstError() const
{
    return caught;
}
