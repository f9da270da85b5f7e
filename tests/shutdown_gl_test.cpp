// Shut-down of the real start-up's objects: the panel is deleted and its library terminated while
// the window's OpenGL context is still current, so the library's own OpenGL objects are released
// in it; the application and the window follow, and nothing of the panel outlives the context.
#include "app/app_main.h"
#include "app/application.h"
#include "config/config.h"
#include "graphics/graphics_context.h"
#include "platform/tweak_bar.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <memory>

// Last: Xlib's macros (None, Bool) would change the names of the headers above.
#include <GL/glx.h>

using namespace tweak;

namespace {

// The start-up's objects, built as the start-up builds them, with the panel drawn once so that
// its library has made its OpenGL objects.
struct Started {
    Started()
    {
        application->tweakbarVisible = true;
        application->render(*graphics);
        context = glXGetCurrentContext();
        fontTexture = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(ImGui::GetIO().Fonts->TexID));
    }

    Config config;
    std::unique_ptr<GraphicsContext> graphics = std::make_unique<GraphicsContext>(config);
    TwBar* panel = createSettingsPanel();
    std::unique_ptr<Application> application = std::make_unique<Application>(config, *graphics, panel);
    GLXContext context = nullptr;
    GLuint fontTexture = 0;
};

} // namespace

TEST(ShutDownGl, ThePanelEndsInTheWindowsContextBeforeTheApplicationAndTheWindow)
{
    Started run;
    ASSERT_NE(run.context, nullptr);
    ASSERT_EQ(glIsTexture(run.fontTexture), GL_TRUE) << "the panel's font was never uploaded";

    testing::internal::CaptureStderr();
    EXPECT_EQ(TwDeleteBar(run.panel), 1);
    EXPECT_EQ(TwTerminate(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Still in the window's context, which no longer knows the panel's font.
    EXPECT_EQ(glXGetCurrentContext(), run.context);
    EXPECT_EQ(glIsTexture(run.fontTexture), GL_FALSE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The panel library has let go of everything: a new start finds nothing of the old one.
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);

    run.application.reset();
    EXPECT_EQ(glXGetCurrentContext(), run.context) << "the application must not end the context";
    run.graphics.reset();
    EXPECT_NE(glXGetCurrentContext(), run.context);
}

TEST(ShutDownGl, APanelTerminatedAfterTheWindowClosedSaysSo)
{
    Started run;
    run.application.reset();
    run.graphics.reset();

    testing::internal::CaptureStderr();
    EXPECT_EQ(TwDeleteBar(run.panel), 1);
    EXPECT_EQ(TwTerminate(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "Panel error: TwTerminate without the OpenGL context the panel was drawn in\n");
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
}
