// The real program's frame loop: it runs until Escape is released or the window is closed, and
// then ends with exit status 0 and no failure box.
#include "support/viewer_process.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

// The window library names no process on its window (_NET_WM_PID), so the program's window is
// found as the mapped one that covers the screen; end-to-end tests run alone.
std::optional<TopLevelWindow> waitForFullScreenWindow()
{
    std::optional<TopLevelWindow> found;
    eventually(
        [&] {
            for (const TopLevelWindow& window : topLevelWindows()) {
                if (window.mapped && window.width == 1920 && window.height == 1080) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        20s);
    return found;
}

} // namespace

TEST(ApplicationE2e, EscapeOrClosingTheWindowEndsTheRunWithStatusZero)
{
    struct Case {
        const char* name;
        std::function<void(const TopLevelWindow&)> quit;
    };
    const Case cases[] = {
        {"Escape after a drag, the wheel and the letter keys",
            [](const TopLevelWindow&) {
                EXPECT_EQ(xdotool("mousemove 900 500 mousedown 1 mousemove 950 520 mousemove 1000 560 mouseup 1 "
                                  "click --delay 0 4 click --delay 0 5 click --delay 0 6"),
                    0);
                EXPECT_EQ(xdotool("key a c d e g h i l n o p s t u w"), 0);
                EXPECT_EQ(xdotool("key Escape"), 0);
            }},
        {"the window manager's close request", [](const TopLevelWindow& window) { requestClose(window.id); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RuntimeCopy runtime;
        ViewerProcess viewer(runtime);
        const std::optional<TopLevelWindow> window = waitForFullScreenWindow();
        ASSERT_TRUE(window.has_value());
        EXPECT_EQ(window->name, "");
        c.quit(*window);
        EXPECT_EQ(viewer.wait(20s), 0);
        EXPECT_EQ(viewer.standardError().find("Error occured"), std::string::npos) << viewer.standardError();
    }
}
