// The test display's X server seen as a user sees it: xdotool for keys and the pointer, the close
// request a window manager would send, and pixels of the screen as shown.
#pragma once

#include <array>
#include <string>

// Runs "xdotool <arguments>" and fails the test when it does not succeed. xdotool has closed its
// connection when this returns, so the server has turned the input into events already.
void xdotool(const std::string& arguments);

// Sends the window the WM_DELETE_WINDOW client message that a window manager sends when the user
// closes a window. No window manager runs on the test display, so tests play its part.
void sendCloseRequest(unsigned long window);

// The X window that covers the whole screen, or 0 when there is none.
unsigned long findFullScreenWindow();

// The colour shown on the screen at (x, y), from a screenshot of the root window: red, green, blue.
std::array<int, 3> screenPixel(int x, int y);
