// Two triangles over the unit square, through which the post-processing passes and the help
// overlay draw one texture into one framebuffer.
#pragma once

#include <GL/glew.h>

class ScreenQuad {
public:
    // Builds the vertex array: six 2D vertices at location 0, both triangles wound clockwise.
    ScreenQuad();

    // Draws the texture, on unit 0, through the current program into the framebuffer (0 is the
    // window), then binds framebuffer 0 and vertex array 0. Sets no program, viewport or other state.
    void draw(GLuint framebuffer, GLuint texture, GLint samplerLocation) const;

    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
};
