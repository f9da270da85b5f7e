// The settings panel of the real start-up, read through the panel layer while real X input drives
// the application on its own full-screen window.
#include "app/app_main.h"
#include "app/application.h"
#include "config/config.h"
#include "graphics/graphics_context.h"
#include "platform/tweak_bar.h"
#include "support/panel_entries.h"
#include "support/viewer_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

using namespace tweak;

namespace {

class SettingsPanelGlTest : public testing::Test {
protected:
    ~SettingsPanelGlTest() override
    {
        // As at shut-down: the panel ends before the fields it shows.
        TwDeleteBar(panel);
        TwTerminate();
    }

    // What the panel shows for an entry right now.
    std::string shown(const std::string& label) const
    {
        for (const TwEntry& entry : panel->entries) {
            if (entry.label == label) {
                return TwValueText(entry);
            }
        }
        ADD_FAILURE() << "no entry " << label;
        return "";
    }

    static void sendInput(const std::string& arguments) { EXPECT_EQ(xdotool(arguments), 0) << arguments; }

    // Handles events until the condition holds; fails the test when it does not within 10 s.
    template <typename Condition>
    void handleUntil(Condition condition, const std::string& what)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << what << " never happened";
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            app.handleEvents();
        }
    }

    Config config;
    GraphicsContext graphics{config};
    TwBar* panel = createSettingsPanel();
    Application app{config, graphics, panel};
};

TEST_F(SettingsPanelGlTest, TheBarHasItsTitleSizeAndEveryEntryInOrder)
{
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title, "Engine state");
    EXPECT_EQ(panel->width, 300);
    EXPECT_EQ(panel->height, 500);
    EXPECT_EQ(panel->valuesWidth, 180);

    expectEntries(*panel, {
        {"Rot Speed", TW_TYPE_FLOAT, &app.earth.rotationSpeed, "Earth", -1},
        {"Angle", TW_TYPE_FLOAT, &app.earth.angle, "Earth", 1},
        {"Sun pos", TW_TYPE_DIR3F, &app.sunPosition, "Scene", -1},
        {"Eye", TW_TYPE_DIR3F, &app.camera.eye, "Camera", -1},
        {"Center", TW_TYPE_DIR3F, &app.camera.center, "Camera", -1},
        {"Up", TW_TYPE_DIR3F, &app.camera.up, "Camera", -1},
        {"Skybox visible", TW_TYPE_BOOL8, &app.skyboxVisible, "Visibility flags", -1},
        {"Earth visible", TW_TYPE_BOOL8, &app.earthVisible, "Visibility flags", -1},
        {"Glow visible", TW_TYPE_BOOL8, &app.glowVisible, "Visibility flags", -1},
        {"Tweakbar visible", TW_TYPE_BOOL8, &app.tweakbarVisible, "Visibility flags", -1},
        {"Spec Pow", TW_TYPE_INT32, &app.specularPower, "", -1},
        {"Glow filter steps", TW_TYPE_INT32, &app.glowFilterSteps, "", -1},
        {"Fps", TW_TYPE_INT32, &app.fps, "Performance", -1},
    });
    EXPECT_EQ(shown("Sun pos"), "10.00 12.00 -20.00");
}

TEST_F(SettingsPanelGlTest, KeysChangeWhatThePanelShows)
{
    EXPECT_EQ(shown("Tweakbar visible"), "OFF");
    EXPECT_EQ(shown("Spec Pow"), "128");
    EXPECT_EQ(shown("Glow filter steps"), "2");
    EXPECT_EQ(shown("Skybox visible"), "ON");

    // Shift is read when the release is handled, so it is let go only once the panel shows the result.
    struct Step {
        const char* input;
        const char* label;
        const char* shows;
        bool shifted;
    };
    const Step steps[] = {
        {"key t", "Tweakbar visible", "ON", false},
        {"key u", "Spec Pow", "118", false},
        {"keydown shift key u", "Spec Pow", "128", true},
        {"key l", "Glow filter steps", "1", false},
        {"keydown shift key l", "Glow filter steps", "2", true},
        {"key s", "Skybox visible", "OFF", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.input);
        sendInput(step.input);
        handleUntil([&] { return shown(step.label) == step.shows; }, step.shows);
        if (step.shifted) {
            sendInput("keyup shift");
        }
        app.render(graphics);
    }

    // Past the range of 16 bits the panel still shows the whole value.
    app.stepSpecularPower(40000 - 128);
    EXPECT_EQ(shown("Spec Pow"), "40000");
}

TEST_F(SettingsPanelGlTest, ADragOverThePanelOrbitsTheCameraAndLeavesThePanelAlone)
{
    sendInput("key t");
    handleUntil([&] { return app.tweakbarVisible; }, "showing the panel");
    app.render(graphics);
    const std::string eye = shown("Eye");
    const std::string up = shown("Up");

    // The panel lies at (60, 60) to (360, 560) on the screen.
    sendInput("mousemove 200 300 mousedown 1 mousemove 230 330 mousemove 260 360 mouseup 1");
    handleUntil([&] { return !app.dragging && app.lastMouseX == 260 && app.lastMouseY == 360; }, "the drag");
    EXPECT_NE(shown("Eye"), eye);
    EXPECT_NE(shown("Up"), up);
    app.render(graphics);

    // A resize reaches the camera only; the panel keeps its size.
    sf::Event resize;
    resize.type = sf::Event::Resized;
    resize.size.width = 800;
    resize.size.height = 600;
    app.handleEvent(resize);
    app.render(graphics);
    EXPECT_EQ(panel->width, 300);
    EXPECT_EQ(panel->height, 500);
    EXPECT_TRUE(app.tweakbarVisible);
}

TEST_F(SettingsPanelGlTest, FpsIsZeroUntilTheFirstSecondHasPassedThenCountsFrames)
{
    EXPECT_EQ(shown("Fps"), "0");
    app.tweakbarVisible = true;
    // The loop runs on this thread; another one only presses Escape once more than a second has passed.
    std::thread quit([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        sendInput("key Escape");
    });
    EXPECT_EQ(app.run(), 0);
    quit.join();
    EXPECT_GT(app.fps, 0);
    EXPECT_EQ(shown("Fps"), std::to_string(app.fps));
}

} // namespace
