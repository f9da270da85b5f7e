// Off-screen colour targets, such as the glow's, and the names of framebuffer status values in
// their failure message.
#pragma once

#include <GL/glew.h>

// A framebuffer with one RGBA texture attached as its colour and no depth or stencil.
struct RenderTarget {
    GLuint framebuffer = 0;
    GLuint texture = 0;
};

// Makes a target of width x height texels: one level, linear filters, cleared to transparent
// black, which it leaves as the clear colour. Leaves framebuffer 0 bound and the texture bound on
// the active unit. Throws "Framebuffer init failed: " + the status name when it is incomplete.
RenderTarget createRenderTarget(int width, int height);

// The name of a glCheckFramebufferStatus result, "Unknown Error" for a value without one.
const char* framebufferStatusName(GLenum status);
