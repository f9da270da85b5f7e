// Building the scene and composing one frame.
#include "scene/scene.h"

#include <GL/glew.h>

Scene::Scene(const Config& config, int width, int height, [[maybe_unused]] tweak::TwBar* panel)
    : camera(config, width, height),
      sunPosition(config.sunPosition),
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
    glEnable(GL_CULL_FACE);
}

void Scene::render(GraphicsContext& graphics)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    graphics.window->display();
}
