// Loading every resource again, step by step, against the clock.
#include "startup_steps.h"

#include "bench_report.h"

#include "gpu/mesh_import.h"
#include "gpu/render_targets.h"
#include "gpu/texture.h"
#include "graphics/graphics_context.h"

#include <GL/glew.h>
#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

double drainedMilliseconds(const std::function<void()>& step)
{
    glFinish();
    const Clock::time_point start = Clock::now();
    step();
    glFinish();
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
    return elapsed.count();
}

sf::Image decodeOrThrow(const char* path)
{
    sf::Image image;
    if (!image.loadFromFile(path)) {
        throw std::string("Could not load texture file ") + path;
    }
    return image;
}

// The 2D texture path: decode and flip, upload level 0, then the filters, the mipmap chain and
// the anisotropy the textures take.
void timePicture(const std::string& name, const char* path, std::vector<StartupStep>& steps)
{
    sf::Image image;
    steps.push_back({name + " decode", drainedMilliseconds([&] {
        image = decodeOrThrow(path);
        image.flipVertically();
    })});
    GLuint texture = 0;
    steps.push_back({name + " upload", drainedMilliseconds([&] {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        setTexture2DSampling();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(image.getSize().x),
            static_cast<GLsizei>(image.getSize().y), 0, GL_RGBA, GL_UNSIGNED_BYTE, image.getPixelsPtr());
    })});
    steps.push_back({name + " mipmaps", drainedMilliseconds(finishTexture2D)});
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
}

void timeCubeMap(const std::vector<const char*>& paths, std::vector<StartupStep>& steps)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
    setCubeMapSampling();
    double decode = 0.0;
    double upload = 0.0;
    for (size_t face = 0; face < 6 && face < paths.size(); ++face) {
        sf::Image image;
        decode += drainedMilliseconds([&] { image = decodeOrThrow(paths[face]); });
        upload += drainedMilliseconds([&] {
            glTexImage2D(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GL_RGBA,
                static_cast<GLsizei>(image.getSize().x), static_cast<GLsizei>(image.getSize().y), 0, GL_RGBA,
                GL_UNSIGNED_BYTE, image.getPixelsPtr());
        });
    }
    steps.push_back({"sky cube map decode", decode});
    steps.push_back({"sky cube map upload", upload});
    steps.push_back({"sky cube map mipmaps", drainedMilliseconds(finishCubeMap)});
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    glDeleteTextures(1, &texture);
}

} // namespace

std::vector<StartupStep> timeStartupSteps(const Config& config, int width, int height)
{
    std::vector<StartupStep> steps;
    steps.push_back({"programs", drainedMilliseconds([&] {
        const ProgramSet programs = buildPrograms(config);
        for (GLuint program : {programs.earthProgram, programs.skyProgram, programs.shapeProgram,
                 programs.blurHProgram, programs.blurVProgram, programs.passthroughProgram}) {
            glDeleteProgram(program);
        }
    })});
    steps.push_back({"mesh", drainedMilliseconds([&] { importMesh(config.sphereModelPath); })});
    // The Earth's three targets, at a quarter of the window size.
    steps.push_back({"glow targets", drainedMilliseconds([&] {
        for (int i = 0; i < 3; ++i) {
            createRenderTarget(width / 4, height / 4);
        }
    })});

    for (size_t i = 0; i < config.planetTexturePaths.size() && i < 6; ++i) {
        timePicture(planetMapName(i), config.planetTexturePaths[i], steps);
    }
    timeCubeMap(config.skyboxTexturePaths, steps);
    timePicture("help picture", config.helpTexturePath, steps);
    return steps;
}
