// The desktop mode on X11: one RandR monitor rather than the whole screen the window library reports.
#include "platform/desktop_mode.h"

#include "platform/linux/desktop_area.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace {

// Given a mode other than the whole screen's, the window library sets the first mode of the screen
// resources with that size on the primary output. Harmless only where that output already shows
// that very mode (a laptop's panel beside an external screen); anywhere else it would change the
// screen's resolution, as on a single output split into monitors whose mode list has that size.
bool sizeShownAsIs(Display* display, Window root, unsigned int width, unsigned int height)
{
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    if (resources == nullptr) {
        return false;
    }
    RRMode wanted = None;
    for (int i = 0; i < resources->nmode && wanted == None; ++i) {
        if (resources->modes[i].width == width && resources->modes[i].height == height) {
            wanted = resources->modes[i].id;
        }
    }
    bool shown = wanted == None;
    if (!shown && resources->noutput > 0) {
        RROutput output = XRRGetOutputPrimary(display, root);
        if (output == None) {
            output = resources->outputs[0];
        }
        XRROutputInfo* outputInfo = XRRGetOutputInfo(display, resources, output);
        if (outputInfo != nullptr && outputInfo->crtc != None) {
            XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, outputInfo->crtc);
            shown = crtc != nullptr && crtc->mode == wanted;
            if (crtc != nullptr) {
                XRRFreeCrtcInfo(crtc);
            }
        }
        if (outputInfo != nullptr) {
            XRRFreeOutputInfo(outputInfo);
        }
    }
    XRRFreeScreenResources(resources);
    return shown;
}

} // namespace

DesktopArea desktopArea()
{
    const sf::VideoMode screen = sf::VideoMode::getDesktopMode();
    DesktopArea area{0, 0, screen, -1};
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return area;
    }
    const Window root = DefaultRootWindow(display);
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, root, True, &count);
    if (monitors != nullptr && count > 1) {
        int index = 0;
        for (int i = 0; i < count; ++i) {
            if (monitors[i].primary) {
                index = i;
                break;
            }
        }
        const XRRMonitorInfo* chosen = &monitors[index];
        const auto width = static_cast<unsigned int>(chosen->width);
        const auto height = static_cast<unsigned int>(chosen->height);
        if (sizeShownAsIs(display, root, width, height)) {
            area = DesktopArea{chosen->x, chosen->y, sf::VideoMode(width, height, screen.bitsPerPixel), index};
        }
    }
    if (monitors != nullptr) {
        XRRFreeMonitors(monitors);
    }
    XCloseDisplay(display);
    return area;
}

sf::VideoMode desktopMode()
{
    return desktopArea().mode;
}
