// Everything that is drawn, with the live rendering settings and the fourteen feature flags.
#pragma once

#include "app/config.h"
#include "app/graphics_context.h"
#include "app/tweak_bar.h"
#include "camera/camera.h"
#include "gpu/screen_quad.h"
#include "scene/earth.h"
#include "scene/pass_bounds.h"
#include "scene/skybox.h"

#include <glm/vec3.hpp>

// The flags, the specular power and the glow filter steps start as configured and then change
// only through the keys; every change takes effect in the next frame.
class Scene {
public:
    // Width and height are the window's size in pixels; the panel may be null.
    Scene(const Config& config, int width, int height, tweak::TwBar* panel);

    // The panel and the sky keep pointers into the scene, so it stays where it was built.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Draws one frame into the window and presents it.
    void render(GraphicsContext& graphics);
    // Sends the specular power and the nine shading switches to the current earth program.
    void uploadFeatureFlags(const ProgramSet& programs) const;

    Camera camera;
    Earth earth;
    Skybox skybox;
    ScreenQuad screenQuad;
    glm::vec3 sunPosition;
    GLuint helpTexture;
    int viewportWidth;
    int viewportHeight;
    int specularPower;
    int glowFilterSteps;
    bool skyboxVisible;
    bool earthVisible;
    bool glowVisible;
    bool tweakbarVisible;
    bool helpVisible;
    bool useSpecular;
    bool useSpecularMap;
    bool useDiffuse;
    bool useCloudMap;
    bool useNormalMap;
    bool useDayTexture;
    bool useNightTexture;
    bool useSeaDepthMap;
    bool useCloudFlatNormal;
    // Where the help picture is not transparent, in window pixels; the help pass draws nowhere else.
    PixelRect helpBounds;
};
