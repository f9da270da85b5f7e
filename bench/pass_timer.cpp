// The scene's frame with a timer around each pass.
#include "pass_timer.h"

#include "app/tweak_bar.h"
#include "scene/pass_bounds.h"

#include <glm/gtc/type_ptr.hpp>

namespace {

// Draws a frame with a timer around each pass and keeps the times per pass. begin marks a pass as
// run and starts a query or the clock, end stops it, and collect turns the results into
// milliseconds once the frame is done. Passes must not overlap, since they share one start time
// and OpenGL allows only one active GL_TIME_ELAPSED query. renderTimed relies on its order: each
// pass inherits the culling, depth, stencil, blend and scissor state left by the steps before it.
int index(Pass pass)
{
    return static_cast<int>(pass);
}

} // namespace

const char* passName(Pass pass)
{
    switch (pass) {
    case Pass::clear: return "clear";
    case Pass::shape: return "shape";
    case Pass::blur: return "blur pairs";
    case Pass::sky: return "sky";
    case Pass::planet: return "planet";
    case Pass::glowComposite: return "glow composite";
    case Pass::help: return "help";
    case Pass::panel: return "panel";
    case Pass::present: return "present";
    }
    return "";
}

PassTimer::PassTimer(bool timerQueries)
    : timerQueries(timerQueries)
{
    // Creating the queries needs a current OpenGL context, so the timer must be made after it.
    if (timerQueries) {
        glGenQueries(passCount, queries.data());
    }
}

void PassTimer::begin(Pass pass)
{
    ran[index(pass)] = true;
    if (timerQueries && pass != Pass::present) {
        glBeginQuery(GL_TIME_ELAPSED, queries[index(pass)]);
        return;
    }
    if (!timerQueries) {
        // Waits for earlier commands, so that their work is not charged to this pass.
        glFinish();
    }
    started = std::chrono::steady_clock::now();
}

void PassTimer::end(Pass pass)
{
    if (timerQueries && pass != Pass::present) {
        glEndQuery(GL_TIME_ELAPSED);
        return;
    }
    if (!timerQueries) {
        // Waits for the pass's own commands; without this the clock would show little more than
        // the time to submit them.
        glFinish();
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
    clockTimes[index(pass)] = elapsed.count();
}

void PassTimer::collect()
{
    for (int pass = 0; pass < passCount; ++pass) {
        // Skipping a pass that did not run also avoids reading a query that was not begun this
        // frame.
        if (!ran[pass]) {
            continue;
        }
        double milliseconds = clockTimes[pass];
        if (timerQueries && pass != index(Pass::present)) {
            GLuint64 nanoseconds = 0;
            // Asking for GL_QUERY_RESULT waits until the result is there, which is why it is left
            // until after the frame. 2500000 ns becomes 2.5 ms.
            glGetQueryObjectui64v(queries[pass], GL_QUERY_RESULT, &nanoseconds);
            milliseconds = static_cast<double>(nanoseconds) * 1e-6;
        }
        samples[pass].push_back(milliseconds);
        ran[pass] = false;
    }
}

void renderTimed(Scene& scene, GraphicsContext& graphics, PassTimer& timer)
{
    const ProgramSet& programs = graphics.programs;
    const Earth& earth = scene.earth;
    const ScreenQuad& screenQuad = scene.screenQuad;
    const glm::mat4& view = scene.camera.view;
    const glm::mat4 viewProjection = scene.camera.projection * view;
    // The sun in eye space; w is 1 so that the view's translation applies. The shape and planet
    // programs both take it.
    const glm::vec3 eyeSun = glm::vec3(view * glm::vec4(scene.sunPosition, 1.0f));
    const bool glow = scene.glowVisible && scene.glowFilterSteps >= 1;

    timer.begin(Pass::clear);
    // The stencil starts at 1 everywhere. The planet's front faces set it to 0, and the glow
    // composite draws only where it is still 1.
    glClearStencil(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    timer.end(Pass::clear);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);

    timer.begin(Pass::shape);
    glViewport(0, 0, earth.targetWidth, earth.targetHeight);
    glUseProgram(programs.shapeProgram);
    glUniform3fv(programs.shapeEyeLightPos, 1, glm::value_ptr(eyeSun));
    earth.drawGlow(view, viewProjection, programs);
    timer.end(Pass::shape);

    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);

    const int targetWidth = earth.targetWidth;
    const int targetHeight = earth.targetHeight;
    // The part of the glow target that may hold glow, starting from the shape's bounds. Each blur
    // widens it through spread, and the composite uses the final rectangle.
    PixelRect glowReach = glowShapeBounds(view * earth.model, scene.camera.projection, targetWidth, targetHeight);
    const auto spread = [&](int dx, int dy) {
        glowReach = grownWithin(glowReach, dx, dy, targetWidth, targetHeight);
        glScissor(glowReach.x, glowReach.y, glowReach.width, glowReach.height);
    };
    if (glow) {
        timer.begin(Pass::blur);
        glBindFramebuffer(GL_FRAMEBUFFER, earth.framebuffers[1]);
        // Both blur targets are cleared before the scissor test goes on, because the scissor also
        // limits glClear and would leave an earlier frame's pixels outside the rectangle.
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, earth.framebuffers[2]);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glEnable(GL_SCISSOR_TEST);
        glUseProgram(programs.blurHProgram);
        glUniform1f(programs.blurHTexWidth, static_cast<float>(targetWidth));
        // The rectangle grows before the draw, since a blur writes beyond the pixels it reads:
        // sideways here, up and down for the vertical blur.
        spread(blurReach, 0);
        screenQuad.draw(earth.framebuffers[1], earth.targetTextures[0], programs.blurHSampler);
        glUseProgram(programs.blurVProgram);
        glUniform1f(programs.blurVTexHeight, static_cast<float>(targetHeight));
        spread(0, blurReach);
        screenQuad.draw(earth.framebuffers[2], earth.targetTextures[1], programs.blurVSampler);
        // The first pair reads texture 0; further pairs go from 2 to 1 and back to 2. With 3 steps
        // this loop runs twice, and whatever the count, the result ends in texture 2, where the
        // composite reads it.
        for (int pass = 1; pass < scene.glowFilterSteps; ++pass) {
            glUseProgram(programs.blurHProgram);
            spread(blurReach, 0);
            screenQuad.draw(earth.framebuffers[1], earth.targetTextures[2], programs.blurHSampler);
            glUseProgram(programs.blurVProgram);
            spread(0, blurReach);
            screenQuad.draw(earth.framebuffers[2], earth.targetTextures[1], programs.blurVSampler);
        }
        glDisable(GL_SCISSOR_TEST);
        timer.end(Pass::blur);
    }

    // Back from the glow target's size to the window's for the remaining passes.
    glViewport(0, 0, scene.viewportWidth, scene.viewportHeight);

    if (scene.skyboxVisible) {
        timer.begin(Pass::sky);
        glUseProgram(programs.skyProgram);
        scene.skybox.draw(viewProjection, programs);
        timer.end(Pass::sky);
    }

    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilFuncSeparate(GL_FRONT, GL_ALWAYS, 1, 0xFF);
    // Front faces write 0 whether the depth test fails or passes, so the planet's whole outline is
    // masked.
    glStencilOpSeparate(GL_FRONT, GL_KEEP, GL_ZERO, GL_ZERO);
    if (scene.earthVisible) {
        timer.begin(Pass::planet);
        glUseProgram(programs.earthProgram);
        scene.uploadFeatureFlags(programs);
        glUniform3fv(programs.earthLightPos, 1, glm::value_ptr(eyeSun));
        earth.draw(view, viewProjection, programs);
        timer.end(Pass::planet);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // From here the stencil is only read: the glow shows around the planet, not over it. If the
    // planet is hidden, nothing has been masked and the glow is drawn across its place as well.
    glStencilFuncSeparate(GL_FRONT_AND_BACK, GL_EQUAL, 1, 0xFF);
    glStencilOpSeparate(GL_FRONT_AND_BACK, GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(programs.passthroughProgram);
    if (glow) {
        timer.begin(Pass::glowComposite);
        // glowReach is in glow target pixels, while this draw goes to the window, so the rectangle
        // is scaled to the window's size.
        const PixelRect composite = stretchedBounds(glowReach, targetWidth, targetHeight, scene.viewportWidth,
            scene.viewportHeight);
        glEnable(GL_SCISSOR_TEST);
        glScissor(composite.x, composite.y, composite.width, composite.height);
        screenQuad.draw(0, earth.targetTextures[2], programs.passthroughSampler);
        glDisable(GL_SCISSOR_TEST);
        timer.end(Pass::glowComposite);
    }
    // Off before the help picture, which would otherwise be cut out where the planet is.
    glDisable(GL_STENCIL_TEST);

    if (scene.helpVisible) {
        timer.begin(Pass::help);
        glEnable(GL_SCISSOR_TEST);
        glScissor(scene.helpBounds.x, scene.helpBounds.y, scene.helpBounds.width, scene.helpBounds.height);
        screenQuad.draw(0, scene.helpTexture, programs.passthroughSampler);
        glDisable(GL_SCISSOR_TEST);
        timer.end(Pass::help);
    }
    glDisable(GL_BLEND);

    if (scene.tweakbarVisible) {
        timer.begin(Pass::panel);
        tweak::TwDraw();
        timer.end(Pass::panel);
    }

    // With timer queries nothing is drained before this, so the present time can include waiting
    // for work the earlier passes queued.
    timer.begin(Pass::present);
    graphics.window->display();
    timer.end(Pass::present);
}
