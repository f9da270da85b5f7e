// A real OpenGL context for tests.
#include "support/gl_test_context.h"

#include <gtest/gtest.h>

// Opens a borderless window, makes its GL context current, loads GLEW and fits the viewport to the
// window. The order matters: glewInit looks up functions through the current context, and
// readPixels later reads from that context too.
GlTestContext::GlTestContext(unsigned int width, unsigned int height)
{
    sf::ContextSettings settings(24, 8, 0, 3, 3);
    window.create(sf::VideoMode(width, height), "veltora test", sf::Style::None, settings);
    window.setActive(true);
    const GLenum status = glewInit();
    if (status != GLEW_OK) {
        ADD_FAILURE() << "glewInit failed: " << glewGetErrorString(status);
    }
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
}

std::vector<std::uint8_t> readPixels(int x, int y, int width, int height)
{
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Rows are packed without padding, matching the buffer's width * height * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
