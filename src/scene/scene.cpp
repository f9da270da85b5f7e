// Building the scene and composing one frame.
#include "scene/scene.h"

#include "gpu/texture.h"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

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
    if (glow) {
        glUseProgram(programs.blurHProgram);
        glUniform1f(programs.blurHTexWidth, static_cast<float>(earth.targetWidth));
        screenQuad.draw(earth.framebuffers[1], earth.targetTextures[0], programs.blurHSampler);
        glUseProgram(programs.blurVProgram);
        glUniform1f(programs.blurVTexHeight, static_cast<float>(earth.targetHeight));
        screenQuad.draw(earth.framebuffers[2], earth.targetTextures[1], programs.blurVSampler);
        for (int pass = 1; pass < glowFilterSteps; ++pass) {
            glUseProgram(programs.blurHProgram);
            screenQuad.draw(earth.framebuffers[1], earth.targetTextures[2], programs.blurHSampler);
            glUseProgram(programs.blurVProgram);
            screenQuad.draw(earth.framebuffers[2], earth.targetTextures[1], programs.blurVSampler);
        }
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
        screenQuad.draw(0, earth.targetTextures[2], programs.passthroughSampler);
    }
    glDisable(GL_STENCIL_TEST);

    // Help: over everything but the panel; its transparent parts show the scene.
    if (helpVisible) {
        screenQuad.draw(0, helpTexture, programs.passthroughSampler);
    }
    glDisable(GL_BLEND);

    // Panel: the library's own drawing, last before the frame is presented.
    if (tweakbarVisible) {
        tweak::TwDraw();
    }

    graphics.window->display();
}
