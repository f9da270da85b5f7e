// The settings panel in the real program's picture: hidden at start, shown and hidden by T, laid
// out in the desktop size it was told at start-up.
#include "support/viewer_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>

namespace {

// The smallest rectangle of the screen holding every pixel that is not black, in screen pixels.
struct Box {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool operator==(const Box& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << "(" << box.left << ", " << box.top << ") to (" << box.right << ", " << box.bottom << ")";
}

Box litRegion(const Screenshot& shot)
{
    Box box{shot.width, shot.height, -1, -1};
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const std::uint8_t* pixel = &shot.rgb[(static_cast<size_t>(y) * static_cast<size_t>(shot.width) + x) * 3];
            if (pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box.right < 0 ? Box{} : box;
}

// Waits until the lit part of the screen is the expected one; gives the last one seen otherwise.
Box waitForLitRegion(const Box& expected)
{
    Box seen;
    eventually([&] { return (seen = litRegion(takeScreenshot())) == expected; }, 20s);
    return seen;
}

} // namespace

TEST(SettingsPanelE2e, TShowsThePanelAtItsSizeAndAResizeLeavesItsLayoutAlone)
{
    const RuntimeCopy runtime;
    ViewerProcess viewer(runtime);
    // The window has no title.
    const std::optional<TopLevelWindow> window = viewer.waitForWindow("", 20s);
    ASSERT_TRUE(window);

    // With the sky, the planet, the glow and the help picture off, the frame is black but for the panel.
    ASSERT_EQ(xdotool("mousemove 1000 800 key s e g h"), 0);
    const Box nothing;
    EXPECT_EQ(waitForLitRegion(nothing), nothing) << "the panel is shown before T";

    ASSERT_EQ(xdotool("key t"), 0);
    // Dear ImGui puts the bar 60 pixels from the top left corner; it is 300 by 500 pixels.
    const Box panel{60, 60, 359, 559};
    EXPECT_EQ(waitForLitRegion(panel), panel);

    ASSERT_EQ(xdotool("key t"), 0);
    EXPECT_EQ(waitForLitRegion(nothing), nothing) << "the second T does not hide the panel";

    // The picture keeps the start-up viewport, whose bottom edge stays at the window's bottom edge,
    // and the panel keeps the desktop size: in a window 600 pixels high its top 480 rows are cut off.
    ASSERT_EQ(xdotool("windowsize " + std::to_string(window->id) + " 800 600 mousemove 400 300 key t"), 0);
    const Box cutPanel{60, 0, 359, 79};
    EXPECT_EQ(waitForLitRegion(cutPanel), cutPanel);

    ASSERT_EQ(xdotool("mousemove 400 300 key Escape"), 0);
    EXPECT_EQ(viewer.wait(20s), 0);
    EXPECT_EQ(viewer.standardError(), "");
}
