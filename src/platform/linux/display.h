// Whether the windowing system can be reached, and offers what the window library needs.
#pragma once

// True when a connection to the X display named by the environment can be opened and the server
// has the GLX and RandR extensions and a GLX visual with at least the given depth and stencil
// bits. The window library aborts or crashes where any of these is missing, so the program asks first.
bool displayUsable(unsigned int depthBits, unsigned int stencilBits);
