// Building the scene and composing one frame.
#include "scene/scene.h"

#include <GL/glew.h>

Scene::Scene(const Config& config, int width, int height, tweak::TwBar* panel)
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
    glEnable(GL_CULL_FACE);
}

void Scene::render(GraphicsContext& graphics)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (tweakbarVisible) {
        tweak::TwDraw();
    }
    graphics.window->display();
}
