// Building the scene and composing one frame.
#include "scene/scene.h"

#include "gpu/texture.h"
#include "scene/pass_bounds.h"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The size of a 2D texture's largest level; the texture stays bound.
glm::ivec2 pictureSize(GLuint texture)
{
    glm::ivec2 size(0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size.x);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size.y);
    return size;
}

// Where the help picture, stretched over its area, is not transparent, in window pixels. Read
// back once: the picture never changes. The margin covers what linear filtering and the coarser
// mipmap levels, each texel of which stands for several of the picture's, carry outwards.
PixelRect helpPictureBounds(GLuint texture, const PixelRect& area)
{
    const glm::ivec2 size = pictureSize(texture);
    const int textureWidth = size.x;
    const int textureHeight = size.y;
    std::vector<std::uint8_t> pixels(static_cast<size_t>(textureWidth) * static_cast<size_t>(textureHeight) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    const double texelsPerPixel = std::max(static_cast<double>(textureWidth) / area.width,
        static_cast<double>(textureHeight) / area.height);
    const int margin = 8 * static_cast<int>(std::ceil(std::max(1.0, texelsPerPixel))) + 4;
    const PixelRect texels = grownWithin(opaqueBounds(pixels, textureWidth, textureHeight), margin, margin,
        textureWidth, textureHeight);
    PixelRect bounds = stretchedBounds(texels, textureWidth, textureHeight, area.width, area.height);
    bounds.x += area.x;
    bounds.y += area.y;
    return bounds;
}

// Tells the hook, if any, of a pass from its construction to its end.
class PassScope {
public:
    PassScope(const PassHook& hook, Pass pass)
        : hook(hook),
          pass(pass)
    {
        if (hook) {
            hook(pass, true);
        }
    }

    ~PassScope()
    {
        if (hook) {
            hook(pass, false);
        }
    }

    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    const PassHook& hook;
    const Pass pass;
};

// Clears a whole blur target just before its first pass, outside that pass's cut. Clearing there
// keeps both in one batch of the software renderer's work: it starts a new one whenever the
// framebuffer changes.
void clearWholeTarget(GLuint framebuffer)
{
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_SCISSOR_TEST);
}

// Grows the glow's reach by one blur pass, within the target, and cuts the next pass to it.
void spreadCut(PixelRect& reach, int dx, int dy, int width, int height)
{
    reach = grownWithin(reach, dx, dy, width, height);
    glScissor(reach.x, reach.y, reach.width, reach.height);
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
    const glm::ivec2 helpSize = pictureSize(helpTexture);
    helpArea = fittedWithin(helpSize.x, helpSize.y, width, height);
    helpBounds = helpPictureBounds(helpTexture, helpArea);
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

void Scene::render(GraphicsContext& graphics, const PassHook& hook)
{
    const glm::mat4& view = camera.view;
    // Both lighting programs see the fixed world-space sun from this frame's eye.
    const Frame frame{graphics.programs, hook, view, camera.projection * view,
        glm::vec3(view * glm::vec4(sunPosition, 1.0f)), glowVisible && glowFilterSteps >= 1};
    clearWindow(frame);
    drawShape(frame);
    const PixelRect glowReach = blurGlow(frame);
    drawSky(frame);
    drawPlanet(frame);
    compositeGlow(frame, glowReach);
    drawHelp(frame);
    drawPanel(frame);
    present(graphics, frame);
}

// Clear: colour to the transparent black that glow-target creation left, depth to 1, stencil to 1.
void Scene::clearWindow(const Frame& frame) const
{
    const PassScope pass(frame.hook, Pass::clear);
    glClearStencil(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Shape: the planet's silhouette, coloured as air, into glow target 0, culled and depth-tested.
void Scene::drawShape(const Frame& frame) const
{
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    const PassScope pass(frame.hook, Pass::shape);
    glViewport(0, 0, earth.targetWidth, earth.targetHeight);
    glUseProgram(frame.programs.shapeProgram);
    glUniform3fv(frame.programs.shapeEyeLightPos, 1, glm::value_ptr(frame.eyeSun));
    earth.drawGlow(frame.view, frame.viewProjection, frame.programs);
}

// Blur: glowFilterSteps pairs at the target size without culling or depth test, always ending in
// target 2. Returns the glow's reach in target pixels: the planet's rectangle, grown by the blur's
// reach with every pass.
PixelRect Scene::blurGlow(const Frame& frame) const
{
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    PixelRect reach = glowShapeBounds(frame.view * earth.model, camera.projection, earth.targetWidth,
        earth.targetHeight);
    if (!frame.glow) {
        return reach;
    }
    const PassScope pass(frame.hook, Pass::blur);
    for (int pair = 0; pair < glowFilterSteps; ++pair) {
        blurPair(frame, pair == 0, reach);
    }
    glDisable(GL_SCISSOR_TEST);
    return reach;
}

// One horizontal pass into target 1 and one vertical pass into target 2, each cut to where its
// result can be other than transparent black. The first pair reads the shape, tells the programs
// the target size and clears each target before its pass, which is all that an uncut pass would
// write outside the cut; later pairs read the last vertical pass.
void Scene::blurPair(const Frame& frame, bool first, PixelRect& reach) const
{
    const ProgramSet& programs = frame.programs;
    glUseProgram(programs.blurHProgram);
    if (first) {
        glUniform1f(programs.blurHTexWidth, static_cast<float>(earth.targetWidth));
        clearWholeTarget(earth.framebuffers[1]);
    }
    spreadCut(reach, blurReach, 0, earth.targetWidth, earth.targetHeight);
    screenQuad.draw(earth.framebuffers[1], earth.targetTextures[first ? 0 : 2], programs.blurHSampler);

    glUseProgram(programs.blurVProgram);
    if (first) {
        glUniform1f(programs.blurVTexHeight, static_cast<float>(earth.targetHeight));
        clearWholeTarget(earth.framebuffers[2]);
    }
    spreadCut(reach, 0, blurReach, earth.targetWidth, earth.targetHeight);
    screenQuad.draw(earth.framebuffers[2], earth.targetTextures[1], programs.blurVSampler);
}

// Sky: behind everything, still without culling or depth test. Every pass into the window from
// here on keeps the start-up size, also after a resize.
void Scene::drawSky(const Frame& frame) const
{
    glViewport(0, 0, viewportWidth, viewportHeight);
    if (!skyboxVisible) {
        return;
    }
    const PassScope pass(frame.hook, Pass::sky);
    glUseProgram(frame.programs.skyProgram);
    skybox.draw(frame.viewProjection, frame.programs);
}

// Planet: lit and textured, culled and depth-tested; every front face that is rasterised marks the
// stencil 0, depth test or not.
void Scene::drawPlanet(const Frame& frame) const
{
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilFuncSeparate(GL_FRONT, GL_ALWAYS, 1, 0xFF);
    glStencilOpSeparate(GL_FRONT, GL_KEEP, GL_ZERO, GL_ZERO);
    if (!earthVisible) {
        return;
    }
    const PassScope pass(frame.hook, Pass::planet);
    glUseProgram(frame.programs.earthProgram);
    uploadFeatureFlags(frame.programs);
    glUniform3fv(frame.programs.earthLightPos, 1, glm::value_ptr(frame.eyeSun));
    earth.draw(frame.view, frame.viewProjection, frame.programs);
}

// Glow composite: target 2 blended by its alpha over the window where the stencil is still 1,
// outside the planet, cut to the glow's reach stretched to the window. The passthrough program it
// makes current in every frame serves the help picture too.
void Scene::compositeGlow(const Frame& frame, const PixelRect& reach) const
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glStencilFuncSeparate(GL_FRONT_AND_BACK, GL_EQUAL, 1, 0xFF);
    glStencilOpSeparate(GL_FRONT_AND_BACK, GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(frame.programs.passthroughProgram);
    if (!frame.glow) {
        return;
    }
    const PassScope pass(frame.hook, Pass::glowComposite);
    const PixelRect composite = stretchedBounds(reach, earth.targetWidth, earth.targetHeight, viewportWidth,
        viewportHeight);
    glEnable(GL_SCISSOR_TEST);
    glScissor(composite.x, composite.y, composite.width, composite.height);
    screenQuad.draw(0, earth.targetTextures[2], frame.programs.passthroughSampler);
    glDisable(GL_SCISSOR_TEST);
}

// Help: over everything but the panel, blended by its alpha, the stencil no longer in force, in
// its own area so that no screen shape stretches it. Its transparent parts show the scene, so the
// pass is cut to the part that is not transparent.
void Scene::drawHelp(const Frame& frame) const
{
    glDisable(GL_STENCIL_TEST);
    if (!helpVisible) {
        return;
    }
    const PassScope pass(frame.hook, Pass::help);
    glEnable(GL_SCISSOR_TEST);
    glScissor(helpBounds.x, helpBounds.y, helpBounds.width, helpBounds.height);
    glViewport(helpArea.x, helpArea.y, helpArea.width, helpArea.height);
    screenQuad.draw(0, helpTexture, frame.programs.passthroughSampler);
    glViewport(0, 0, viewportWidth, viewportHeight);
    glDisable(GL_SCISSOR_TEST);
}

// Panel: the library's own drawing, last before the frame is presented, with blending off like
// culling, depth and stencil tests.
void Scene::drawPanel(const Frame& frame) const
{
    glDisable(GL_BLEND);
    if (!tweakbarVisible) {
        return;
    }
    const PassScope pass(frame.hook, Pass::panel);
    tweak::TwDraw();
}

// Present: the finished frame goes to the screen.
void Scene::present(GraphicsContext& graphics, const Frame& frame) const
{
    const PassScope pass(frame.hook, Pass::present);
    graphics.window->display();
}
