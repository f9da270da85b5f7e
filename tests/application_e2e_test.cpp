// The real program's frame loop: it runs until Escape is released or the window is closed, and
// then ends with exit status 0, no failure box and nothing on standard error.
#include "support/viewer_process.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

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
        // The window has no title.
        const std::optional<TopLevelWindow> window = viewer.waitForWindow("", 20s);
        ASSERT_TRUE(window.has_value());
        EXPECT_EQ(window->width, 1920);
        EXPECT_EQ(window->height, 1080);
        c.quit(*window);
        EXPECT_EQ(viewer.wait(20s), 0);
        // A normal run writes nothing at all: no failure, and no complaint of a library either.
        EXPECT_EQ(viewer.standardError(), "");
    }
}
