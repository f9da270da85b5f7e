// Drawing a texture through the screen quad and the passthrough program into real framebuffers.
#include "config/config.h"
#include "gpu/screen_quad.h"
#include "gpu/shader_program.h"
#include "support/gl_test_context.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Uploads a two by two texture, draws it through the quad into an eight by eight texture-backed
// framebuffer or into the window, and compares the pixels read back byte for byte. The fixture's
// constructor does the whole set-up and leaves the program current, the viewport at the target's
// size and the window bound, so a test only adds the state it is about. Reading back goes through
// contents(), which changes the framebuffer binding, so bindings left by a draw have to be queried
// before it is called.
const int targetSize = 8;

// Four texels, read without filtering so each covers one quarter of the viewport exactly.
const std::uint8_t quarters[2][2][4] = {
    {{255, 0, 0, 255}, {0, 255, 0, 255}},     // bottom row: left red, right green
    {{0, 0, 255, 255}, {255, 255, 255, 128}}, // top row: left blue, right half-transparent white
};

class ScreenQuadGl : public testing::Test {
protected:
    ScreenQuadGl()
    {
        const Config config;
        program = buildProgram(config.passthroughVertexShaderPath, config.passthroughFragmentShaderPath);
        sampler = glGetUniformLocation(program, "sampler");

        glGenTextures(1, &source);
        glBindTexture(GL_TEXTURE_2D, source);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, quarters);
        // Only level 0 is uploaded, and the default minifying filter samples mipmaps; without this
        // the texture would be incomplete and read as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        glGenTextures(1, &targetTexture);
        glBindTexture(GL_TEXTURE_2D, targetTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, targetSize, targetSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &target);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, targetTexture, 0);
        glClearColor(0, 0, 0, 0);
        // A texture created from a null pointer has undefined contents, so the clear gives the
        // target the zeros that the culling test looks for.
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, 0);

        glUseProgram(program);
        glViewport(0, 0, targetSize, targetSize);
    }

    // The pixels of a framebuffer's lower-left target-sized square, rows from the bottom up.
    static std::vector<std::uint8_t> contents(GLuint framebuffer)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        std::vector<std::uint8_t> pixels = readPixels(0, 0, targetSize, targetSize);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return pixels;
    }

    static void expectQuarters(const std::vector<std::uint8_t>& pixels, const std::string& where)
    {
        for (int y = 0; y < targetSize; ++y) {
            for (int x = 0; x < targetSize; ++x) {
                // Integer division picks the texel: pixel (5, 2) gives row 2 * 2 / 8 = 0 and
                // column 5 * 2 / 8 = 1, the green one.
                const std::uint8_t* texel = quarters[y * 2 / targetSize][x * 2 / targetSize];
                const std::uint8_t* pixel = &pixels[static_cast<size_t>((y * targetSize + x) * 4)];
                ASSERT_TRUE(std::equal(texel, texel + 4, pixel)) << where << ": pixel " << x << ", " << y;
            }
        }
    }

    // Declared first, so the context exists before the quad and the constructor body's GL calls,
    // and outlives the quad.
    GlTestContext context;
    ScreenQuad quad;
    GLuint program = 0;
    GLint sampler = -1;
    GLuint source = 0;
    GLuint targetTexture = 0;
    GLuint target = 0;
};

} // namespace

TEST_F(ScreenQuadGl, CoversTheViewportOfTheGivenFramebufferWithTheTexture)
{
    // Starting on another unit shows whether draw() selects unit zero itself; a texture bound to
    // unit 4 would not be the one the sampler reads.
    glActiveTexture(GL_TEXTURE4);
    quad.draw(target, source, sampler);
    expectQuarters(contents(target), "target");

    glDisable(GL_BLEND);
    quad.draw(0, source, sampler);
    expectQuarters(contents(0), "window");
}

TEST_F(ScreenQuadGl, LeavesTheWindowAndNoVertexArrayBoundAndTheTextureOnUnitZero)
{
    glActiveTexture(GL_TEXTURE4);
    quad.draw(target, source, sampler);
    GLint value = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &value);
    EXPECT_EQ(value, 0);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &value);
    EXPECT_EQ(value, 0);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &value);
    EXPECT_EQ(value, 0);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
    EXPECT_EQ(value, GL_TEXTURE0);
    // Reports the binding of the active unit, which the check above expects to be unit zero.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(static_cast<GLuint>(value), source);
    glGetUniformiv(program, sampler, &value);
    EXPECT_EQ(value, 0);
}

TEST_F(ScreenQuadGl, DrawsNothingWithBackFacesCulled)
{
    // Both triangles wind clockwise, so with the default counter-clockwise front they are back faces.
    glEnable(GL_CULL_FACE);
    quad.draw(target, source, sampler);
    glDisable(GL_CULL_FACE);
    const std::vector<std::uint8_t> pixels = contents(target);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t v) { return v == 0; }));
}
