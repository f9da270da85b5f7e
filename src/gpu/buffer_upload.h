// Filling the buffers of the bound vertex array: float attributes and element indices.
#pragma once

#include <GL/glew.h>

#include <cstddef>

// Uploads count floats into a new buffer bound to GL_ARRAY_BUFFER (GL_STATIC_DRAW), enables the
// location and points it at the buffer: components floats a vertex, tightly packed, not normalised.
GLuint uploadAttribute(GLuint location, GLint components, const GLfloat* values, size_t count);

// Uploads count indices into a new buffer bound to GL_ELEMENT_ARRAY_BUFFER (GL_STATIC_DRAW). Bound
// while the vertex array is, so the vertex array records it for the draws.
GLuint uploadIndices(const GLuint* indices, size_t count);
