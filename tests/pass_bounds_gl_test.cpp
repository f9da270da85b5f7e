// The cut passes against uncut ones, on the real scene with the real resources: the blurred glow
// and the help overlay come out the same to the last bit.
#include "app/application.h"
#include "config/config.h"
#include "graphics/graphics_context.h"
#include "support/viewer_process.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> textureImage(GLuint texture, int width, int height)
{
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return pixels;
}

class PassBoundsGl : public testing::Test {
protected:
    // The blur pairs as they run without any cut, from the shape that target 0 holds into target 2.
    void blurUncut()
    {
        const ProgramSet& programs = graphics.programs;
        const Earth& earth = app.earth;
        glViewport(0, 0, earth.targetWidth, earth.targetHeight);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(programs.blurHProgram);
        app.screenQuad.draw(earth.framebuffers[1], earth.targetTextures[0], programs.blurHSampler);
        glUseProgram(programs.blurVProgram);
        app.screenQuad.draw(earth.framebuffers[2], earth.targetTextures[1], programs.blurVSampler);
        for (int pass = 1; pass < app.glowFilterSteps; ++pass) {
            glUseProgram(programs.blurHProgram);
            app.screenQuad.draw(earth.framebuffers[1], earth.targetTextures[2], programs.blurHSampler);
            glUseProgram(programs.blurVProgram);
            app.screenQuad.draw(earth.framebuffers[2], earth.targetTextures[1], programs.blurVSampler);
        }
    }

    Config config;
    GraphicsContext graphics{config};
    Application app{config, graphics, nullptr};
};

TEST_F(PassBoundsGl, TheCutBlurMakesTheGlowOfTheUncutPasses)
{
    struct Case {
        std::string name;
        int zoomSteps;   // positive towards the planet
        int orbitX;      // pixels dragged
        int orbitY;
        int glowFilterSteps;
    };
    // The configured view, the nearest zoom, far away, and the planet pushed to the picture's edge
    // where the blur wraps round.
    const Case cases[] = {
        {"configured", 0, 0, 0, 2},
        {"nearest, eight pairs", 12, 0, 0, 8},
        {"far, one pair", -12, 0, 0, 1},
        {"one pair after a turn", 0, 300, -120, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < std::abs(c.zoomSteps); ++i) {
            app.camera.zoom(c.zoomSteps > 0 ? 1.0f : -1.0f);
        }
        app.camera.orbit(c.orbitX, c.orbitY);
        app.glowFilterSteps = c.glowFilterSteps;
        app.render(graphics);
        const Earth& earth = app.earth;
        const auto cut = textureImage(earth.targetTextures[2], earth.targetWidth, earth.targetHeight);
        blurUncut();
        const auto uncut = textureImage(earth.targetTextures[2], earth.targetWidth, earth.targetHeight);
        EXPECT_TRUE(cut == uncut);
        EXPECT_NE(std::count(uncut.begin(), uncut.end(), 0), static_cast<long>(uncut.size()));
    }
}

// The planet across the left edge of the picture: its rectangle touches the target's edge, so the
// glow that wraps round to the right edge is kept.
TEST_F(PassBoundsGl, AGlowAtThePicturesEdgeKeepsWhatWrapsRound)
{
    app.camera.center = glm::vec3(0.0f);
    app.camera.eye = glm::vec3(0.0f, 0.0f, 4.0f);
    app.camera.view = glm::lookAt(app.camera.eye, glm::vec3(3.0f, 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    app.glowFilterSteps = 4;
    app.render(graphics);
    const Earth& earth = app.earth;
    const auto cut = textureImage(earth.targetTextures[2], earth.targetWidth, earth.targetHeight);
    blurUncut();
    const auto uncut = textureImage(earth.targetTextures[2], earth.targetWidth, earth.targetHeight);
    EXPECT_TRUE(cut == uncut);
    // Both are the same glow, not the same emptiness, and the uncut one did wrap round.
    EXPECT_NE(std::count(uncut.begin(), uncut.end(), 0), static_cast<long>(uncut.size()));
    int wrapped = 0;
    for (int y = 0; y < earth.targetHeight; ++y) {
        const std::uint8_t* texel = &uncut[(static_cast<size_t>(y + 1) * static_cast<size_t>(earth.targetWidth) - 1) * 4];
        wrapped += (texel[0] | texel[1] | texel[2] | texel[3]) != 0;
    }
    EXPECT_GT(wrapped, 0) << "no glow in the rightmost column";
}

TEST_F(PassBoundsGl, TheCutHelpOverlayShowsTheWholePicture)
{
    app.helpVisible = true;
    app.glowVisible = false;
    app.render(graphics);
    app.render(graphics);
    const Screenshot cut = takeScreenshot();
    // The picture's transparent parts are left out of the pass.
    EXPECT_LT(app.helpBounds.width * app.helpBounds.height, app.viewportWidth * app.viewportHeight / 2);
    app.helpBounds = PixelRect{0, 0, app.viewportWidth, app.viewportHeight};
    app.render(graphics);
    app.render(graphics);
    const Screenshot uncut = takeScreenshot();
    EXPECT_TRUE(cut.rgb == uncut.rgb);
}

} // namespace
