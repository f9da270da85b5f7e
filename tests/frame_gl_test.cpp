// The frame's passes, composed by the real scene into the real window and read back from the
// screen. Flat-coloured programs stand in for the planet, its shape and the sky, so that every
// pixel tells which pass put it there.
#include "app/application.h"
#include "config/config.h"
#include "graphics/graphics_context.h"
#include "support/fixtures.h"
#include "support/gl_test_context.h"
#include "support/viewer_process.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstdint>
#include <filesystem>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const flatVertex = "#version 330 core\n"
                              "layout(location = 0) in vec3 position;\n"
                              "uniform mat4 mvpMatrix;\n"
                              "void main() { gl_Position = mvpMatrix * vec4(position, 1.0); }\n";

std::string flatFragment(const char* colour)
{
    return std::string("#version 330 core\nout vec4 colour;\nvoid main() { colour = vec4(") + colour + "); }\n";
}

// A runtime layout whose planet is red, whose planet shape (the glow's source) is green and whose
// sky is blue; the blur and copy programs, the model and everything else are the real ones. The
// help picture is opaque white on its left half and transparent on its right half.
class FlatRuntime {
public:
    FlatRuntime()
    {
        const fs::path real = VELTORA_RUNTIME_DIR;
        for (const char* file : {"passthroughvertex.txt", "passthroughfragment.txt", "blurhfragment.txt",
                 "blurvfragment.txt"}) {
            fs::create_directories(dir.path / "Veltora");
            fs::copy_file(real / file, dir.path / "Veltora" / file);
        }
        dir.write("Veltora/vertex.txt", flatVertex);
        dir.write("Veltora/fragment.txt", flatFragment("1.0, 0.0, 0.0, 1.0"));
        dir.write("Veltora/shapevertex.txt", flatVertex);
        dir.write("Veltora/shapefragment.txt", flatFragment("0.0, 1.0, 0.0, 1.0"));
        dir.write("Veltora/skyvertex.txt", flatVertex);
        dir.write("Veltora/skyfragment.txt", flatFragment("0.0, 0.0, 1.0, 1.0"));
        fs::create_directories(dir.path / "Veltora" / "models");
        fs::create_symlink(real / "models" / "sphere.obj", dir.path / "Veltora" / "models" / "sphere.obj");

        const Config config;
        std::vector<const char*> pictures = config.planetTexturePaths;
        pictures.insert(pictures.end(), config.skyboxTexturePaths.begin(), config.skyboxTexturePaths.end());
        for (const char* path : pictures) {
            const std::string name = fs::path(path).filename().string();
            writePicture(dir, "Veltora/models/" + name, 2, 2, sf::Color::White, sf::Color::White);
        }
        writeHelp();
        fs::create_directory(dir.path / "run");
        fs::current_path(dir.path / "run");
    }

    ~FlatRuntime() { fs::current_path(VELTORA_RUN_DIR); }

    FlatRuntime(const FlatRuntime&) = delete;
    FlatRuntime& operator=(const FlatRuntime&) = delete;

private:
    void writeHelp() const
    {
        sf::Image help;
        help.create(16, 9, sf::Color::Transparent);
        for (unsigned int y = 0; y < 9; ++y) {
            for (unsigned int x = 0; x < 8; ++x) {
                help.setPixel(x, y, sf::Color::White);
            }
        }
        help.saveToFile((dir.path / "Veltora/models/help.png").string());
    }

    TempDir dir;
};

using Rgb = std::vector<double>;
const Rgb red{255, 0, 0};
const Rgb green{0, 255, 0};
const Rgb blue{0, 0, 255};
const Rgb black{0, 0, 0};
const Rgb white{255, 255, 255};

// Places on the 1920 x 1080 screen, with the camera as configured: the planet's disc is centred
// and about 288 pixels in radius. The blur only softens the glow target's pixels, so the blurred
// shape reaches a few pixels beyond the limb, the farther the more steps it takes.
struct Place {
    int x;
    int y;
};
const Place centre{960, 540};
const Place nearTheLimb{960 + 290, 540};
const Place farFromTheLimb{960 + 292, 540};
const Place corner{1850, 60};
const Place helpSide{200, 900};
const Place helpTransparentSide{1150, 540};

class FrameGl : public testing::Test {
protected:
    FrameGl() { app.helpVisible = false; }

    // The colour of one pixel after two identical frames have been presented.
    Rgb pixelAfterRender(Place place)
    {
        app.render(graphics);
        app.render(graphics);
        return takeScreenshot().mean(place.x, place.y, 1, 1);
    }

    FlatRuntime runtime;
    Config config;
    GraphicsContext graphics{config};
    Application app{config, graphics, nullptr};
};

// True where the glow's green was blended over the sky.
bool glowing(const Rgb& colour)
{
    return colour[0] == 0.0 && colour[1] > 4.0 && colour[2] > 0.0;
}

} // namespace

TEST_F(FrameGl, TheGlowLiesAroundThePlanetAndNotOnIt)
{
    EXPECT_EQ(pixelAfterRender(centre), red);
    EXPECT_TRUE(glowing(pixelAfterRender(nearTheLimb)));
    EXPECT_EQ(pixelAfterRender(corner), blue);
}

TEST_F(FrameGl, ThePassHookSeesEveryPassThatRunsInOrderEachBeginningAndEndingOnce)
{
    struct Case {
        const char* name;
        bool sky;
        bool earth;
        bool glow;
        int steps;
        bool help;
        bool panel;
        std::vector<Pass> passes;
    };
    const Case cases[] = {
        {"every pass", true, true, true, 2, true, true,
            {Pass::clear, Pass::shape, Pass::blur, Pass::sky, Pass::planet, Pass::glowComposite, Pass::help,
                Pass::panel, Pass::present}},
        {"help and panel off", true, true, true, 3, false, false,
            {Pass::clear, Pass::shape, Pass::blur, Pass::sky, Pass::planet, Pass::glowComposite, Pass::present}},
        {"no blur steps", true, true, true, 0, false, false,
            {Pass::clear, Pass::shape, Pass::sky, Pass::planet, Pass::present}},
        {"everything off", false, false, false, 2, false, false, {Pass::clear, Pass::shape, Pass::present}},
    };
    for (const Case& c : cases) {
        app.skyboxVisible = c.sky;
        app.earthVisible = c.earth;
        app.glowVisible = c.glow;
        app.glowFilterSteps = c.steps;
        app.helpVisible = c.help;
        app.tweakbarVisible = c.panel;
        std::vector<std::pair<Pass, bool>> seen;
        app.render(graphics, [&](Pass pass, bool begins) { seen.emplace_back(pass, begins); });

        std::vector<std::pair<Pass, bool>> expected;
        for (Pass pass : c.passes) {
            expected.emplace_back(pass, true);
            expected.emplace_back(pass, false);
        }
        EXPECT_EQ(seen, expected) << c.name;
    }
}

TEST_F(FrameGl, WithoutThePlanetTheStencilLetsTheGlowCoverItsDisc)
{
    app.earthVisible = false;
    EXPECT_EQ(pixelAfterRender(centre), green);
    EXPECT_TRUE(glowing(pixelAfterRender(nearTheLimb)));
}

TEST_F(FrameGl, NoGlowWhenItIsOffOrHasNoBlurSteps)
{
    app.glowVisible = false;
    EXPECT_EQ(pixelAfterRender(nearTheLimb), blue);
    app.glowVisible = true;
    app.glowFilterSteps = 0;
    EXPECT_EQ(pixelAfterRender(nearTheLimb), blue);
    EXPECT_EQ(pixelAfterRender(centre), red);
}

TEST_F(FrameGl, MoreBlurStepsSpreadTheGlowFartherAndAlwaysEndInTheLastTarget)
{
    app.glowFilterSteps = 1;
    EXPECT_TRUE(glowing(pixelAfterRender(nearTheLimb)));
    const double oneStep = pixelAfterRender(farFromTheLimb)[1];
    app.glowFilterSteps = 3;
    EXPECT_TRUE(glowing(pixelAfterRender(farFromTheLimb)));
    EXPECT_GT(pixelAfterRender(farFromTheLimb)[1], oneStep + 4.0);

    // The composite reads target 2: it holds the blurred shape, target 0 the sharp one.
    std::vector<std::uint8_t> texels(static_cast<size_t>(app.earth.targetWidth * app.earth.targetHeight) * 4);
    glBindTexture(GL_TEXTURE_2D, app.earth.targetTextures[2]);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    const size_t limb = (static_cast<size_t>(app.earth.targetHeight / 2) * static_cast<size_t>(app.earth.targetWidth) +
                            static_cast<size_t>(nearTheLimb.x / 4)) * 4;
    EXPECT_GT(texels[limb + 1], 0);
    EXPECT_LT(texels[limb + 1], 255);
}

TEST_F(FrameGl, WithoutTheSkyTheBackgroundIsTheClearColour)
{
    app.skyboxVisible = false;
    app.glowVisible = false;
    EXPECT_EQ(pixelAfterRender(corner), black);
    EXPECT_EQ(pixelAfterRender(centre), red);
}

TEST_F(FrameGl, TheHelpPictureLiesOverTheSceneAndItsTransparentPartShowsIt)
{
    app.helpVisible = true;
    EXPECT_EQ(pixelAfterRender(helpSide), white);
    EXPECT_EQ(pixelAfterRender(corner), blue);
    EXPECT_EQ(pixelAfterRender(helpTransparentSide), red);
}

TEST_F(FrameGl, AfterAResizeTheFrameKeepsTheStartUpViewportWithTheNewAspect)
{
    const Place widenedLimb{960 + 340, 540};
    EXPECT_EQ(pixelAfterRender(widenedLimb), blue);
    sf::Event event;
    event.type = sf::Event::Resized;
    event.size.width = 800;
    event.size.height = 600;
    app.handleEvent(event);
    // A narrower aspect on the same full-screen viewport stretches the disc sideways.
    EXPECT_EQ(pixelAfterRender(widenedLimb), red);
    EXPECT_EQ(pixelAfterRender(Place{1900, 1060}), blue);
}

TEST(FrameLightingGl, AfterAnOrbitBothLightingProgramsSeeTheSameEyeSpaceSun)
{
    const Config config;
    GraphicsContext graphics(config);
    Application app(config, graphics, nullptr);
    const ProgramSet& programs = graphics.programs;
    for (int step = 0; step < 2; ++step) {
        app.render(graphics);
        glm::vec3 shapeSun(0.0f);
        glm::vec3 earthSun(0.0f);
        glGetUniformfv(programs.shapeProgram, programs.shapeEyeLightPos, glm::value_ptr(shapeSun));
        glGetUniformfv(programs.earthProgram, programs.earthLightPos, glm::value_ptr(earthSun));
        const glm::vec3 expected = glm::vec3(app.camera.view * glm::vec4(app.sunPosition, 1.0f));
        EXPECT_EQ(shapeSun, expected) << "step " << step;
        EXPECT_EQ(earthSun, expected) << "step " << step;
        app.camera.orbit(120, -40);
    }
    EXPECT_EQ(app.sunPosition, config.sunPosition);
}

TEST_F(FrameGl, TheSkyIsACubeAroundTheEyeDrawnWithoutDepthWrites)
{
    const Skybox& sky = app.skybox;
    EXPECT_EQ(sky.indexCount, 36);
    ASSERT_EQ(sky.textures.size(), 1u);
    GLint bytes = 0;
    glBindBuffer(GL_ARRAY_BUFFER, sky.vertexBuffer);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    EXPECT_EQ(bytes, 24 * 3 * 4);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sky.indexBuffer);
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    EXPECT_EQ(bytes, 36 * 4);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    app.camera.zoom(1.0f);
    const glm::mat4 viewProjection = app.camera.projection * app.camera.view;
    glUseProgram(graphics.programs.skyProgram);

    // Drawn into a small target of its own, without culling as the frame draws it but with the
    // depth test on and passing everywhere, so that a depth write would show: the sky colours every
    // pixel and leaves the depth as it was cleared, whatever depth mask it found.
    const int size = 16;
    GLuint renderbuffers[2] = {};
    glGenRenderbuffers(2, renderbuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size, size);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size, size);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glViewport(0, 0, size, size);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    sky.draw(viewProjection, graphics.programs);
    const std::vector<std::uint8_t> colours = readPixels(0, 0, size, size);
    std::vector<float> depths(static_cast<size_t>(size * size), 0.0f);
    glReadPixels(0, 0, size, size, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    int uncoloured = 0;
    int depthWritten = 0;
    for (size_t i = 0; i < depths.size(); ++i) {
        const std::uint8_t* pixel = &colours[i * 4];
        uncoloured += !(pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 255 && pixel[3] == 255);
        depthWritten += depths[i] != 1.0f;
    }
    EXPECT_EQ(uncoloured, 0) << "pixels the sky left uncoloured";
    EXPECT_EQ(depthWritten, 0) << "pixels whose depth the sky wrote";
    glDepthFunc(GL_LESS);
    glDisable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, app.viewportWidth, app.viewportHeight);

    glDepthMask(GL_FALSE);
    sky.draw(viewProjection, graphics.programs);
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);

    // The cube is moved to the eye and nowhere else.
    glm::mat4 mvp(0.0f);
    glGetUniformfv(graphics.programs.skyProgram, graphics.programs.skyMvpMatrix, glm::value_ptr(mvp));
    const glm::mat4 toEye = glm::translate(glm::mat4(1.0f), app.camera.eye);
    EXPECT_EQ(mvp, viewProjection * toEye);
    GLint cubeMap = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, &cubeMap);
    EXPECT_EQ(static_cast<GLuint>(cubeMap), sky.textures[0]);
}
