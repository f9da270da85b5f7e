// Building the scene and composing one frame.
#include "scene/scene.h"

#include "gpu/texture.h"
#include "scene/pass_bounds.h"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Where the help picture, stretched over a width x height viewport, is not transparent. Read back
// once: the picture never changes. The margin covers what linear filtering and the coarser mipmap
// levels, each texel of which stands for several of the picture's, carry outwards.
PixelRect helpPictureBounds(GLuint texture, int width, int height)
{
    GLint textureWidth = 0;
    GLint textureHeight = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &textureWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &textureHeight);
    std::vector<std::uint8_t> pixels(static_cast<size_t>(textureWidth) * static_cast<size_t>(textureHeight) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    const double texelsPerPixel = std::max(static_cast<double>(textureWidth) / width,
        static_cast<double>(textureHeight) / height);
    const int margin = 8 * static_cast<int>(std::ceil(std::max(1.0, texelsPerPixel))) + 4;
    const PixelRect texels = grownWithin(opaqueBounds(pixels, textureWidth, textureHeight), margin, margin,
        textureWidth, textureHeight);
    return stretchedBounds(texels, textureWidth, textureHeight, width, height);
}

} // namespace

Scene::Scene(const Config& config, int width, int height, tweak::TwBar* panel)
    : camera(config, width, height),
      earth(config.sphereModelPath, config.planetTexturePaths, width, height, panel),
      skybox(*this, config),
      sunPosition(config.sunPosition),
      helpTexture(0),
      viewportWidth(width),
      viewportHeight(height),
      specularPower(config.specularPower),
      glowFilterSteps(config.glowFilterSteps),
      skyboxVisible(config.skyboxVisible),
      earthVisible(config.earthVisible),
      glowVisible(config.glowVisible),
      tweakbarVisible(config.tweakbarVisible),
      helpVisible(config.helpVisible),
      useSpecular(config.useSpecular),
      useSpecularMap(config.useSpecularMap),
      useDiffuse(config.useDiffuse),
      useCloudMap(config.useCloudMap),
      useNormalMap(config.useNormalMap),
      useDayTexture(config.useDayTexture),
      useNightTexture(config.useNightTexture),
      useSeaDepthMap(config.useSeaDepthMap),
      useCloudFlatNormal(config.useCloudFlatNormal)
{
    if (panel) {
        using namespace tweak;
        TwAddVarRO(panel, "Sun pos", TW_TYPE_DIR3F, &sunPosition, "group=Scene");
        TwAddVarRO(panel, "Eye", TW_TYPE_DIR3F, &camera.eye, "group=Camera");
        TwAddVarRO(panel, "Center", TW_TYPE_DIR3F, &camera.center, "group=Camera");
        TwAddVarRO(panel, "Up", TW_TYPE_DIR3F, &camera.up, "group=Camera");
        TwAddVarRO(panel, "Skybox visible", TW_TYPE_BOOL8, &skyboxVisible, "group='Visibility flags'");
        TwAddVarRO(panel, "Earth visible", TW_TYPE_BOOL8, &earthVisible, "group='Visibility flags'");
        TwAddVarRO(panel, "Glow visible", TW_TYPE_BOOL8, &glowVisible, "group='Visibility flags'");
        TwAddVarRO(panel, "Tweakbar visible", TW_TYPE_BOOL8, &tweakbarVisible, "group='Visibility flags'");
        // The whole 32-bit value: the specular power has no upper limit.
        TwAddVarRO(panel, "Spec Pow", TW_TYPE_INT32, &specularPower, "");
        TwAddVarRO(panel, "Glow filter steps", TW_TYPE_INT32, &glowFilterSteps, "");
    }
    helpTexture = loadTexture(config.helpTexturePath);
    helpBounds = helpPictureBounds(helpTexture, width, height);
    glEnable(GL_CULL_FACE);
}

void Scene::uploadFeatureFlags(const ProgramSet& programs) const
{
    glUniform1i(programs.earthSpecularPower, specularPower);
    glUniform1i(programs.earthUseSpecular, useSpecular ? 1 : 0);
    glUniform1i(programs.earthUseSpecularMap, useSpecularMap ? 1 : 0);
    glUniform1i(programs.earthUseDiffuse, useDiffuse ? 1 : 0);
    glUniform1i(programs.earthUseCloudMap, useCloudMap ? 1 : 0);
    glUniform1i(programs.earthUseNormalMap, useNormalMap ? 1 : 0);
    glUniform1i(programs.earthUseDayTexture, useDayTexture ? 1 : 0);
    glUniform1i(programs.earthUseNightTexture, useNightTexture ? 1 : 0);
    glUniform1i(programs.earthUseSeaDepthMap, useSeaDepthMap ? 1 : 0);
    glUniform1i(programs.earthUseCloudFlatNormal, useCloudFlatNormal ? 1 : 0);
}

void Scene::render(GraphicsContext& graphics)
{
    const ProgramSet& programs = graphics.programs;
    const glm::mat4& view = camera.view;
    const glm::mat4 viewProjection = camera.projection * view;
    // Both lighting programs see the fixed world-space sun from this frame's eye.
    const glm::vec3 eyeSun = glm::vec3(view * glm::vec4(sunPosition, 1.0f));
    const bool glow = glowVisible && glowFilterSteps >= 1;

    // The clear colour is the transparent black that glow-target creation left.
    glClearStencil(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);

    // Shape: the planet's silhouette, coloured as air, into glow target 0.
    glViewport(0, 0, earth.targetWidth, earth.targetHeight);
    glUseProgram(programs.shapeProgram);
    glUniform3fv(programs.shapeEyeLightPos, 1, glm::value_ptr(eyeSun));
    earth.drawGlow(view, viewProjection, programs);

    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);

    // Blur: pairs of horizontal and vertical passes at the target size, always ending in target 2.
    // Each pass is cut to where its result can be other than transparent black, the planet's
    // rectangle grown by the blur's reach with every pass; both targets are cleared first, which
    // is all that an uncut pass would write outside.
    const int targetWidth = earth.targetWidth;
    const int targetHeight = earth.targetHeight;
    PixelRect glowReach = glowShapeBounds(view * earth.model, camera.projection, targetWidth, targetHeight);
    const auto spread = [&](int dx, int dy) {
        glowReach = grownWithin(glowReach, dx, dy, targetWidth, targetHeight);
        glScissor(glowReach.x, glowReach.y, glowReach.width, glowReach.height);
    };
    if (glow) {
        glBindFramebuffer(GL_FRAMEBUFFER, earth.framebuffers[1]);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, earth.framebuffers[2]);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glEnable(GL_SCISSOR_TEST);
        glUseProgram(programs.blurHProgram);
        glUniform1f(programs.blurHTexWidth, static_cast<float>(targetWidth));
        spread(blurReach, 0);
        screenQuad.draw(earth.framebuffers[1], earth.targetTextures[0], programs.blurHSampler);
        glUseProgram(programs.blurVProgram);
        glUniform1f(programs.blurVTexHeight, static_cast<float>(targetHeight));
        spread(0, blurReach);
        screenQuad.draw(earth.framebuffers[2], earth.targetTextures[1], programs.blurVSampler);
        for (int pass = 1; pass < glowFilterSteps; ++pass) {
            glUseProgram(programs.blurHProgram);
            spread(blurReach, 0);
            screenQuad.draw(earth.framebuffers[1], earth.targetTextures[2], programs.blurHSampler);
            glUseProgram(programs.blurVProgram);
            spread(0, blurReach);
            screenQuad.draw(earth.framebuffers[2], earth.targetTextures[1], programs.blurVSampler);
        }
        glDisable(GL_SCISSOR_TEST);
    }

    // Every pass into the window keeps the start-up size, also after a resize.
    glViewport(0, 0, viewportWidth, viewportHeight);

    // Sky: behind everything, culling and depth testing off.
    if (skyboxVisible) {
        glUseProgram(programs.skyProgram);
        skybox.draw(viewProjection, programs);
    }

    // Planet: every front face that is rasterised marks the stencil 0, depth test or not.
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilFuncSeparate(GL_FRONT, GL_ALWAYS, 1, 0xFF);
    glStencilOpSeparate(GL_FRONT, GL_KEEP, GL_ZERO, GL_ZERO);
    if (earthVisible) {
        glUseProgram(programs.earthProgram);
        uploadFeatureFlags(programs);
        glUniform3fv(programs.earthLightPos, 1, glm::value_ptr(eyeSun));
        earth.draw(view, viewProjection, programs);
    }

    // Glow: blended over the window where the stencil is still 1, outside the planet.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glStencilFuncSeparate(GL_FRONT_AND_BACK, GL_EQUAL, 1, 0xFF);
    glStencilOpSeparate(GL_FRONT_AND_BACK, GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(programs.passthroughProgram);
    if (glow) {
        const PixelRect composite = stretchedBounds(glowReach, targetWidth, targetHeight, viewportWidth,
            viewportHeight);
        glEnable(GL_SCISSOR_TEST);
        glScissor(composite.x, composite.y, composite.width, composite.height);
        screenQuad.draw(0, earth.targetTextures[2], programs.passthroughSampler);
        glDisable(GL_SCISSOR_TEST);
    }
    glDisable(GL_STENCIL_TEST);

    // Help: over everything but the panel; its transparent parts show the scene, so the pass is
    // cut to the part that is not transparent.
    if (helpVisible) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(helpBounds.x, helpBounds.y, helpBounds.width, helpBounds.height);
        screenQuad.draw(0, helpTexture, programs.passthroughSampler);
        glDisable(GL_SCISSOR_TEST);
    }
    glDisable(GL_BLEND);

    // Panel: the library's own drawing, last before the frame is presented.
    if (tweakbarVisible) {
        tweak::TwDraw();
    }

    graphics.window->display();
}
