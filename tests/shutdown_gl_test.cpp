// Shut-down of the real start-up's objects: the panel is deleted and its library terminated while
// the window's OpenGL context is still current, so the library's own OpenGL objects are released
// in it; the application and the window follow, and nothing of the panel outlives the context.
// The program's own order is checked through appMain, driven by real X input; the library's part
// in it, releasing its objects in the context or saying that it could not, on the objects alone.
#include "app/app_main.h"
#include "app/application.h"
#include "config/config.h"
#include "graphics/graphics_context.h"
#include "platform/tweak_bar.h"
#include "support/viewer_process.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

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

// Whether anything is drawn where the panel lies: Dear ImGui puts the 300 x 500 bar 60 pixels
// from the top left corner.
bool panelAreaLit()
{
    const std::vector<double> mean = takeScreenshot().mean(60, 60, 300, 500);
    return std::accumulate(mean.begin(), mean.end(), 0.0) > 0.0;
}

// What a user does to the running program, from outside it: once its window is up, turns off
// the sky, the planet, the glow and the help picture, shows the panel and quits with Escape once
// the panel is on the screen, so its library has made its OpenGL objects in the window's context.
// Escape goes out in any case, so the run ends.
struct PanelShownThenQuit {
    bool windowUp = false;
    bool sceneOff = false;
    bool panelShown = false;

    void operator()()
    {
        windowUp = eventually([] {
            for (const TopLevelWindow& window : topLevelWindows()) {
                if (window.mapped && window.width == 1920 && window.height == 1080) {
                    return true;
                }
            }
            return false;
        }, 30s);
        if (windowUp && xdotool("mousemove 1000 800 key s e g h") == 0) {
            sceneOff = eventually([] { return !panelAreaLit(); }, 20s);
        }
        if (sceneOff && xdotool("key t") == 0) {
            panelShown = eventually(panelAreaLit, 20s);
        }
        xdotool("key Escape");
    }
};

} // namespace

TEST(ShutDownGl, TheProgramEndsThePanelInTheWindowsContextBeforeTheWindow)
{
    // The helpers install their X error handler with their first connection: made here, before
    // the program's window exists, it cannot race with the window library's own handlers.
    topLevelWindows();
    PanelShownThenQuit user;
    std::thread input(std::ref(user));
    testing::internal::CaptureStderr();
    const int status = appMain();
    const std::string errors = testing::internal::GetCapturedStderr();
    input.join();

    ASSERT_TRUE(user.windowUp) << "the window never appeared; standard error: " << errors;
    ASSERT_TRUE(user.sceneOff) << "S, E, G and H did not clear the panel's area";
    ASSERT_TRUE(user.panelShown) << "T did not show the panel";
    EXPECT_EQ(status, 0);
    // Terminated after the window closed, the library would have said so here; a bar deleted
    // after the library ended too.
    EXPECT_EQ(errors, "");
    // The library has let go of everything: a new start finds nothing of the old one.
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
}

TEST(ShutDownGl, APanelTerminatedInTheWindowsContextReleasesItsObjectsThere)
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
