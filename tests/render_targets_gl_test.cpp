// The Earth's three glow targets in a real OpenGL context.
#include "scene/earth.h"
#include "support/fixtures.h"
#include "support/gl_test_context.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Builds real Earth objects in a live OpenGL context and reads their glow targets back through GL
// queries, so the driver's state is checked as well as the object's fields. Each test calls build
// with a window size, then inspects the resulting textures and framebuffers. The context is
// declared first because build needs it and members are destroyed in reverse order, so it outlives
// the rest. The directory comes before the pictures, whose initialiser writes into it.
class RenderTargetsGl : public testing::Test {
protected:
    Earth build(int width, int height)
    {
        return Earth(dir.write("triangle.obj", triangleObj).c_str(), cStrings(pictures), width, height, nullptr);
    }

    GlTestContext context;
    TempDir dir;
    std::vector<std::string> pictures = writePlanetPictures(dir);
};

} // namespace

TEST_F(RenderTargetsGl, ThreeTargetsOfAQuarterOfTheWindowWithOneLinearLevel)
{
    struct Case {
        int width;
        int height;
        int targetWidth;
        int targetHeight;
    };
    // The second size does not divide evenly: 1366 / 4 is 341.5, and the expected width of 341
    // pins rounding down.
    for (const Case c : {Case{1920, 1080, 480, 270}, Case{1366, 768, 341, 192}}) {
        const Earth earth = build(c.width, c.height);
        const std::string window = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_EQ(earth.targetWidth, c.targetWidth) << window;
        EXPECT_EQ(earth.targetHeight, c.targetHeight) << window;
        // These stop the test on a wrong count, since the loop below indexes both vectors up to 2.
        ASSERT_EQ(earth.targetTextures.size(), 3u) << window;
        ASSERT_EQ(earth.framebuffers.size(), 3u) << window;
        for (int i = 0; i < 3; ++i) {
            glBindTexture(GL_TEXTURE_2D, earth.targetTextures[i]);
            GLint value = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &value);
            EXPECT_EQ(value, c.targetWidth) << window << " target " << i;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &value);
            EXPECT_EQ(value, c.targetHeight) << window << " target " << i;
            // A level that was never allocated reports width 0, so this shows that level 0 stands
            // alone.
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &value);
            EXPECT_EQ(value, 0) << window << " target " << i << " has a mipmap level";
            // The minifying filter matters most: GL's default samples mipmaps, and a texture with
            // only level 0 would then be incomplete.
            const std::pair<GLenum, GLint> parameters[] = {{GL_TEXTURE_MIN_FILTER, GL_LINEAR},
                {GL_TEXTURE_MAG_FILTER, GL_LINEAR}, {GL_TEXTURE_WRAP_S, GL_REPEAT}, {GL_TEXTURE_WRAP_T, GL_REPEAT}};
            for (const auto& [name, expected] : parameters) {
                glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
                EXPECT_EQ(value, expected) << window << " target " << i << " parameter 0x" << std::hex << name;
            }

            glBindFramebuffer(GL_FRAMEBUFFER, earth.framebuffers[i]);
            glGetFramebufferAttachmentParameteriv(
                GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &value);
            EXPECT_EQ(static_cast<GLuint>(value), earth.targetTextures[i]) << window << " target " << i;
            // GL_NONE as the object type means nothing is attached at that point.
            for (GLenum attachment : {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT}) {
                glGetFramebufferAttachmentParameteriv(
                    GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &value);
                EXPECT_EQ(value, GL_NONE) << window << " target " << i << " attachment 0x" << std::hex << attachment;
            }
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
    }
}

TEST_F(RenderTargetsGl, TargetsStartTransparentBlackAndLeaveTheWindowBound)
{
    // GL starts with a clear colour of all zeros, so a different one is set first; otherwise the
    // check below would pass even if construction never touched it.
    glClearColor(1.0f, 0.5f, 0.25f, 1.0f);
    const Earth earth = build(64, 48);

    // No framebuffer binding is -1, so a query that writes nothing cannot pass for the window's 0.
    GLint bound = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    GLfloat clearColour[4] = {-1, -1, -1, -1};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    EXPECT_EQ(std::vector<GLfloat>(clearColour, clearColour + 4), (std::vector<GLfloat>{0, 0, 0, 0}));

    for (int i = 0; i < 3; ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, earth.framebuffers[i]);
        // A 64 x 48 window gives targets of 16 x 12, so this reads the whole target.
        const std::vector<std::uint8_t> pixels = readPixels(0, 0, 16, 12);
        EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t v) { return v == 0; }))
            << "target " << i;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The height of 64 still gives 16 rows, so the width alone causes the failure.
TEST_F(RenderTargetsGl, AWindowNarrowerThanFourPixelsGivesAnIncompleteTarget)
{
    // Three pixels give a target of width 0, which cannot be attached.
    EXPECT_EQ(failureOf([&] { build(3, 64); }), "Framebuffer init failed: GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT");
}
