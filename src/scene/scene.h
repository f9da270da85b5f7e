// Everything that is drawn, with the live rendering settings and the fourteen feature flags.
#pragma once

#include "camera/camera.h"
#include "config/config.h"
#include "gpu/program_set.h"
#include "gpu/screen_quad.h"
#include "graphics/graphics_context.h"
#include "platform/tweak_bar.h"
#include "scene/earth.h"
#include "scene/pass_bounds.h"
#include "scene/skybox.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <functional>

// The passes of one frame, in the order they run.
enum class Pass { clear, shape, blur, sky, planet, glowComposite, help, panel, present };
constexpr int passCount = 9;

// Told of every pass that runs: with begins true just before its first call and false just after
// its last, so that it can time the pass. The state a pass sets before it draws is not part of it.
using PassHook = std::function<void(Pass pass, bool begins)>;

// The flags, the specular power and the glow filter steps start as configured and then change
// only through the keys; every change takes effect in the next frame.
class Scene {
public:
    // Width and height are the window's size in pixels; the panel may be null.
    Scene(const Config& config, int width, int height, tweak::TwBar* panel);

    // The panel and the sky keep pointers into the scene, so it stays where it was built.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Draws one frame into the window and presents it; a hook, if given, is told of each pass.
    void render(GraphicsContext& graphics, const PassHook& hook = nullptr);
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
    // Where the help picture lies, in window pixels: the largest rectangle of its proportions
    // centred in the window.
    PixelRect helpArea;
    // Where the help picture is not transparent, in window pixels; the help pass draws nowhere else.
    PixelRect helpBounds;

private:
    // What every pass of one frame reads: the camera's matrices and the sun seen from the eye at
    // the start of the frame, whether the glow is drawn at all, the programs and the hook.
    struct Frame {
        const ProgramSet& programs;
        const PassHook& hook;
        glm::mat4 view;
        glm::mat4 viewProjection;
        glm::vec3 eyeSun;
        bool glow;
    };

    // The passes, in the order render runs them. Each sets the state it needs that the pass
    // before left otherwise, then draws if its flag is on.
    void clearWindow(const Frame& frame) const;
    void drawShape(const Frame& frame) const;
    PixelRect blurGlow(const Frame& frame) const;
    void blurPair(const Frame& frame, bool first, PixelRect& reach) const;
    void drawSky(const Frame& frame) const;
    void drawPlanet(const Frame& frame) const;
    void compositeGlow(const Frame& frame, const PixelRect& reach) const;
    void drawHelp(const Frame& frame) const;
    void drawPanel(const Frame& frame) const;
    void present(GraphicsContext& graphics, const Frame& frame) const;
};
