// The one full-screen window with its OpenGL context, and the six shader programs.
#pragma once

#include "config/config.h"
#include "gpu/program_set.h"

#include <SFML/Window/Window.hpp>

#include <memory>

// Builds the six programs from the configured GLSL files and looks up their uniforms. Throws the
// first failing program's message.
ProgramSet buildPrograms(const Config& config);

class GraphicsContext {
public:
    // Opens the window at the desktop mode, loads the OpenGL entry points, shows one black frame
    // and builds the programs. Throws where the context offers less than OpenGL 3.3 or no stencil
    // buffer, which the frame needs. Leaves no window behind when it throws.
    explicit GraphicsContext(const Config& config);
    ~GraphicsContext();

    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    ProgramSet programs;
    std::unique_ptr<sf::Window> window;
};
