// What the window's OpenGL context must offer the frame, with the real window and driver.
#include "graphics/graphics_context.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

// The drivers here offer a stencil buffer with every depth buffer, so a context without one is
// had by asking for none; the viewer asks for 8 bits and takes what the window library gives.
TEST(GraphicsContextGl, AContextWithoutStencilBitsIsRefused)
{
    Config config;
    config.stencilBits = 0;
    EXPECT_EQ(failureOf([&] { GraphicsContext graphics(config); }),
        "An OpenGL stencil buffer is required, the driver offers none");
}
