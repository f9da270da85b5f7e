// The names of framebuffer status values in the glow targets' failure message.
#include "gpu/render_targets.h"

#include <gtest/gtest.h>

#include <string>

// Checks the mapping from a status value to the text used in failure messages, one table row at a
// time, including values that must fall through to the unknown text.
TEST(FramebufferStatusName, EveryStatusHasItsNameAndOthersAreUnknown)
{
    // GL_FRAMEBUFFER_COMPLETE is expected to be unknown too, as success has no failure name.
    const std::pair<GLenum, std::string> table[] = {
        {0x8219, "GL_FRAMEBUFFER_UNDEFINED"},
        {0x8CD6, "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT"},
        {0x8CD7, "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT"},
        {0x8CDB, "GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER"},
        {0x8CDC, "GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER"},
        {0x8CDD, "GL_FRAMEBUFFER_UNSUPPORTED"},
        {0x8D56, "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE"},
        {0x8DA8, "GL_FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS"},
        {0x0500, "GL_INVALID_ENUM "},
        {0, "Unknown Error"},
        {GL_FRAMEBUFFER_COMPLETE, "Unknown Error"},
        {GL_INVALID_OPERATION, "Unknown Error"},
        {0xFFFFFFFF, "Unknown Error"},
    };
    for (const auto& [status, name] : table) {
        EXPECT_EQ(framebufferStatusName(status), name) << "status 0x" << std::hex << status;
    }
    // GL_INVALID_ENUM has 15 letters and underscores, so 16 pins the trailing space in its name.
    EXPECT_EQ(std::string(framebufferStatusName(GL_INVALID_ENUM)).size(), 16u);
}
