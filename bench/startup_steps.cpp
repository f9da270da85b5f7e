// Loading every resource again, step by step, against the clock.
#include "startup_steps.h"

#include "bench_report.h"

#include "gpu/mesh_import.h"
#include "gpu/render_targets.h"
#include "gpu/texture.h"
#include "gpu/whole_picture.h"
#include "graphics/graphics_context.h"
#include "platform/picture_memory.h"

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

// Checks and decodes into the caller's image: sf::Image has no move assignment, so assigning a
// returned image would copy every pixel, a cost the viewer's own path does not have.
void decodeOrThrow(sf::Image& image, const char* path)
{
    if (!isWholePicture(path) || !image.loadFromFile(path)) {
        throw std::string("Could not load texture file ") + path;
    }
}

// The 2D texture path: decode and flip, upload level 0, then the filters, the mipmap chain and
// the anisotropy the textures take. Returns the texture, for the caller to delete.
GLuint timePicture(const std::string& name, const char* path, std::vector<StartupStep>& steps)
{
    sf::Image image;
    steps.push_back({name + " decode", drainedMilliseconds([&] {
        decodeOrThrow(image, path);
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
    return texture;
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
        decode += drainedMilliseconds([&] { decodeOrThrow(image, paths[face]); });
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

    {
        // As the Earth loads its maps: each map's storage is new memory, not the last one's again.
        const PictureMemory reused;
        std::vector<GLuint> maps;
        for (size_t i = 0; i < config.planetTexturePaths.size() && i < 6; ++i) {
            maps.push_back(timePicture(planetMapName(i), config.planetTexturePaths[i], steps));
        }
        glDeleteTextures(static_cast<GLsizei>(maps.size()), maps.data());
    }
    {
        // As the skybox loads its faces.
        const PictureMemory reused;
        timeCubeMap(config.skyboxTexturePaths, steps);
    }
    const GLuint help = timePicture("help picture", config.helpTexturePath, steps);
    glDeleteTextures(1, &help);
    return steps;
}
