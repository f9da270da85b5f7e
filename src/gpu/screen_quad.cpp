// The unit-square quad of the post-processing passes.
#include "gpu/screen_quad.h"

#include "gpu/buffer_upload.h"

#include <iterator>

namespace {

// Unit-square coordinates, not clip space: the passthrough vertex stage maps them onto the
// viewport and passes them on as texture coordinates.
const GLfloat quadVertices[12] = {0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0};

} // namespace

ScreenQuad::ScreenQuad()
{
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    vertexBuffer = uploadAttribute(0, 2, quadVertices, std::size(quadVertices));
    glBindVertexArray(0);
}

void ScreenQuad::draw(GLuint framebuffer, GLuint texture, GLint samplerLocation) const
{
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(samplerLocation, 0);
    glBindVertexArray(vertexArray);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The triangles wind clockwise: callers draw with face culling off.
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
}
