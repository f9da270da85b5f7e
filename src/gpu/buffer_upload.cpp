// Buffers filled once at start-up and drawn from for the whole run.
#include "gpu/buffer_upload.h"

// The count is of floats, not vertices: 4 vertices of 3 components pass 12, which uploads 48
// bytes.
GLuint uploadAttribute(GLuint location, GLint components, const GLfloat* values, size_t count)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(GLfloat)), values, GL_STATIC_DRAW);
    glEnableVertexAttribArray(location);
    // The attribute records the buffer bound at this call, so the bind must come first; with 3
    // components, vertex 2 starts at byte 24.
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, 0, nullptr);
    return buffer;
}

GLuint uploadIndices(const GLuint* indices, size_t count)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(GLuint)), indices, GL_STATIC_DRAW);
    return buffer;
}
