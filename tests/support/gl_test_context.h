// A real OpenGL context for tests: a small window on the test display, with GLEW loaded.
#pragma once

#include <GL/glew.h>
#include <SFML/Window/Window.hpp>

#include <cstdint>
#include <vector>

// Asks for what the program asks for (3.3, 24/8 depth-stencil), without antialiasing so that
// read-backs of the window are exact. Fails the test when no context can be had.
class GlTestContext {
public:
    explicit GlTestContext(unsigned int width = 64, unsigned int height = 64);

    sf::Window window;
};

// RGBA8 pixels of a rectangle of the bound read framebuffer, rows from the bottom up.
std::vector<std::uint8_t> readPixels(int x, int y, int width, int height);
