// Probing the X display before the window library needs it.
#include "platform/linux/display.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

bool hasExtension(Display* display, const char* name)
{
    int opcode = 0;
    int event = 0;
    int error = 0;
    return XQueryExtension(display, name, &opcode, &event, &error);
}

// A server without GLX has no such visual either, and an 8-bit server offers no GLX at all.
bool hasVisual(Display* display, unsigned int depthBits, unsigned int stencilBits)
{
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, static_cast<int>(depthBits), GLX_STENCIL_SIZE,
        static_cast<int>(stencilBits), None};
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    if (visual == nullptr) {
        return false;
    }
    XFree(visual);
    return true;
}

} // namespace

bool displayUsable(unsigned int depthBits, unsigned int stencilBits)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    const bool usable = hasExtension(display, "GLX") && hasExtension(display, "RANDR") &&
        hasVisual(display, depthBits, stencilBits);
    XCloseDisplay(display);
    return usable;
}
