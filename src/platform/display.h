// Whether the windowing system can be reached at all.
#pragma once

// True when a connection to the X display named by the environment can be opened. The window
// library aborts the process when it cannot, so the program asks first.
bool displayAvailable();
