// The off-screen glow targets of the Earth (made by Earth::createRenderTargets) and the names of
// framebuffer status values in their failure message.
#pragma once

#include <GL/glew.h>

// The name of a glCheckFramebufferStatus result, "Unknown Error" for a value without one.
const char* framebufferStatusName(GLenum status);
