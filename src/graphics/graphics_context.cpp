// The full-screen window, its OpenGL context and the shader programs.
#include "graphics/graphics_context.h"

#include "gpu/shader_program.h"
#include "platform/full_screen_window.h"

#include <SFML/System/Err.hpp>

#include <stdexcept>
#include <string>

ProgramSet buildPrograms(const Config& config)
{
    ProgramSet programs;
    programs.earthProgram = buildProgram(config.vertexShaderPath, config.fragmentShaderPath);
    programs.skyProgram = buildProgram(config.skyVertexShaderPath, config.skyFragmentShaderPath);
    programs.shapeProgram = buildProgram(config.shapeVertexShaderPath, config.shapeFragmentShaderPath);
    programs.blurHProgram = buildProgram(config.passthroughVertexShaderPath, config.blurHFragmentShaderPath);
    programs.blurVProgram = buildProgram(config.passthroughVertexShaderPath, config.blurVFragmentShaderPath);
    programs.passthroughProgram =
        buildProgram(config.passthroughVertexShaderPath, config.passthroughFragmentShaderPath);
    programs.lookUpUniforms();
    return programs;
}

GraphicsContext::GraphicsContext(const Config& config)
    : window(nullptr)
{
    sf::ContextSettings settings;
    settings.depthBits = config.depthBits;
    settings.stencilBits = config.stencilBits;
    settings.antialiasingLevel = config.antialiasingLevel;
    settings.majorVersion = config.majorVersion;
    settings.minorVersion = config.minorVersion;
    settings.attributeFlags = sf::ContextSettings::Default;

    // The window library's own warnings (such as a vertical sync it cannot set) would bury the
    // one message a failed start-up shows on standard error.
    sf::err().rdbuf(nullptr);

    window = openFullScreenWindow(settings);

    // Anything that throws from here on leaves through the member's destructor, which closes the window.
    if (glewInit() != GLEW_OK) {
        // Not a text failure: the start-up routine reports it as "unknown".
        throw std::runtime_error("glewInit failed");
    }

    // The vertex arrays, framebuffers and mipmap generation used everywhere need 3.3.
    const sf::ContextSettings obtained = window->getSettings();
    if (obtained.majorVersion < 3 || (obtained.majorVersion == 3 && obtained.minorVersion < 3)) {
        throw std::string("OpenGL 3.3 is required, the driver offers only ") +
            std::to_string(obtained.majorVersion) + "." + std::to_string(obtained.minorVersion);
    }

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window->display();

    // The glow is laid over the window only where the planet has left the stencil at 1: without
    // stencil bits it would cover the planet too. Fewer antialiasing samples than asked for, or
    // none, only leave the edges harder, and are taken as they come. NOTE: asked after the first
    // frame: Mesa 22's llvmpipe keeps a megabyte of a context without stencil bits that is asked
    // about its framebuffer and closed before it ever presented one.
    GLint stencil = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
        &stencil);
    if (stencil == GL_NONE) {
        throw std::string("An OpenGL stencil buffer is required, the driver offers none");
    }

    programs = buildPrograms(config);
}

GraphicsContext::~GraphicsContext()
{
    // Closing the window ends its OpenGL context and with it every program, texture and buffer.
    if (window) {
        window->close();
        window.reset();
    }
}
