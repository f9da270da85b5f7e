// The glow's blur programs on the real driver: a single lit texel, blurred once, shows the kernel's
// weights, which must fall monotonically from the centre so that the halo's falloff stays smooth.
#include "config/config.h"
#include "gpu/screen_quad.h"
#include "gpu/shader_program.h"
#include "support/gl_test_context.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const int size = 32;
const int lit = 16; // the lit texel's column and row

struct BlurCase {
    const char* name;
    const char* Config::*fragmentShader;
    const char* sizeUniform;
    int dx; // the blur's axis
    int dy;
};

const BlurCase cases[] = {
    {"horizontal", &Config::blurHFragmentShaderPath, "texWidth", 1, 0},
    {"vertical", &Config::blurVFragmentShaderPath, "texHeight", 0, 1},
};

GLuint floatTexture(const std::vector<float>& texels)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, size, size, 0, GL_RGBA, GL_FLOAT, texels.empty() ? nullptr : texels.data());
    // As the glow targets are read: linearly filtered, clamped at the edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// The red channel of one pass of the program over a picture that is black but for the lit texel.
std::vector<float> blurredImpulse(const BlurCase& blur)
{
    const Config config;
    const GLuint program = buildProgram(config.passthroughVertexShaderPath, config.*blur.fragmentShader);
    std::vector<float> texels(static_cast<size_t>(size * size * 4), 0.0f);
    std::fill_n(texels.begin() + (lit * size + lit) * 4, 4, 1.0f);
    const GLuint source = floatTexture(texels);
    const GLuint targetTexture = floatTexture({});
    GLuint target = 0;
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, targetTexture, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    glUseProgram(program);
    glUniform1f(glGetUniformLocation(program, blur.sizeUniform), static_cast<float>(size));
    glViewport(0, 0, size, size);
    ScreenQuad quad;
    quad.draw(target, source, glGetUniformLocation(program, "sampler"));

    std::vector<float> red(static_cast<size_t>(size * size));
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glReadPixels(0, 0, size, size, GL_RED, GL_FLOAT, red.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return red;
}

} // namespace

TEST(BlurGl, WeightsFallMonotonicallyFromTheCentreAndKeepTheLight)
{
    const GlTestContext context(size, size);
    for (const BlurCase& blur : cases) {
        SCOPED_TRACE(blur.name);
        const std::vector<float> result = blurredImpulse(blur);
        const auto weight = [&](int offset) {
            return result[static_cast<size_t>((lit + offset * blur.dy) * size + lit + offset * blur.dx)];
        };
        double sum = 0.0;
        for (float value : result)
            sum += value;
        EXPECT_NEAR(sum, 1.0, 1e-3) << "the blur neither adds nor loses light";
        EXPECT_GT(weight(1), 0.0f) << "it spreads the texel";
        for (int offset = 0; offset < 8; ++offset) {
            EXPECT_GE(weight(offset), weight(offset + 1) - 1e-6f) << "offset " << offset;
            EXPECT_NEAR(weight(offset), weight(-offset), 1e-6f) << "offset " << offset;
        }
        // Across its axis nothing moves.
        EXPECT_EQ(result[static_cast<size_t>((lit + blur.dx) * size + lit + blur.dy)], 0.0f);
    }
}
