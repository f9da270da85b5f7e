// Which OpenGL context is current on this thread.
#pragma once

// The current context's handle as the window system knows it, or null when none is current.
// Only compared, never used to make a context current.
const void* currentContext();
