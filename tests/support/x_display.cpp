// Input, close requests and screenshots on the test display.
#include "support/x_display.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

// Drives and inspects an X display from test code. Two helpers run a shell command, xdotool for
// input and import for a one-pixel screenshot; the other two talk to the X server over a
// connection they open and close themselves. No state is kept between calls. A display or command
// that fails is reported through gtest, except in findFullScreenWindow, which answers 0.
void xdotool(const std::string& arguments)
{
    const std::string command = "xdotool " + arguments;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

void sendCloseRequest(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display";
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 marks the payload as longs, which is why data.l is filled below.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events it has selected.
    XSendEvent(display, window, False, NoEventMask, &event);
    // Closing the connection also flushes the queued event to the server.
    XCloseDisplay(display);
}

unsigned long findFullScreenWindow()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return 0;
    }
    const Window root = DefaultRootWindow(display);
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &count) != 0) {
        // XQueryTree lists children from the bottom of the stack upwards, so of several matches
        // the lowest wins.
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable
                && attributes.width == screenWidth && attributes.height == screenHeight) {
                found = children[i];
            }
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return found;
}

std::array<int, 3> screenPixel(int x, int y)
{
    // "import" prints one line per pixel, such as "0,0: (255,128,0)  #FF8000  srgb(255,128,0)".
    const std::string command = "import -window root -crop 1x1+" + std::to_string(x) + "+" + std::to_string(y)
        + " -depth 8 txt:-";
    // No channel can be -1, so these values show that no pixel line was parsed.
    std::array<int, 3> colour{-1, -1, -1};
    FILE* output = popen(command.c_str(), "r");
    if (output == nullptr) {
        ADD_FAILURE() << command;
        return colour;
    }
    char line[256];
    while (std::fgets(line, sizeof line, output) != nullptr) {
        std::sscanf(line, "0,0: (%d,%d,%d", &colour[0], &colour[1], &colour[2]);
    }
    EXPECT_EQ(pclose(output), 0) << command;
    return colour;
}
