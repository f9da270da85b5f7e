// The real program with its real pictures: releasing a key changes the screen in the region where
// its effect belongs, and releasing it again brings the picture back.
#include "support/viewer_process.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Mean brightness of a region, the three channels summed. The planet turns while the test
// runs, so the effects are judged by how bright their region is, not pixel by pixel.
double brightness(const Screenshot& shot, ScreenRegion r)
{
    const std::vector<double> mean = shot.mean(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    return mean[0] + mean[1] + mean[2];
}

struct Case {
    const char* key;
    ScreenRegion region;
    double least;
};

const Case cases[] = {
    {"h", {60, 120, 560, 940}, 10.0},    // the help picture's panel
    {"s", {1500, 40, 1880, 240}, 0.2},   // stars in a corner of the sky
    {"e", {760, 340, 1160, 740}, 60.0},  // the planet's disc
    {"d", {700, 300, 900, 780}, 40.0},   // the night side, lit as if by day
    {"g", {1256, 420, 1300, 660}, 3.0},  // the halo beyond the right limb
    {"t", {60, 60, 360, 560}, 10.0},     // the engine panel
};

} // namespace

TEST(ShadingE2e, EachKeyChangesItsRegionAndChangesItBack)
{
    const RuntimeCopy runtime;
    ViewerProcess viewer(runtime);
    ASSERT_TRUE(viewer.waitForWindow("", 20s).has_value());
    // The scene is up once the help picture lies over the black start-up frame.
    const ScreenRegion helpPanel = cases[0].region;
    ASSERT_TRUE(eventually([&] { return takeScreenshot().mean(helpPanel.x0, helpPanel.y0, 200, 200)[2] > 5.0; }, 60s));
    // Without the help picture the panel lies over the bare sky.
    ASSERT_EQ(xdotool("key h"), 0);
    ASSERT_TRUE(eventually([&] { return takeScreenshot().mean(helpPanel.x0, helpPanel.y0, 200, 200)[2] < 5.0; }, 20s));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const double before = brightness(takeScreenshot(), c.region);
        const auto change = [&] { return std::abs(brightness(takeScreenshot(), c.region) - before); };
        ASSERT_EQ(xdotool(std::string("key ") + c.key), 0);
        EXPECT_TRUE(eventually([&] { return change() > c.least; }, 20s)) << "brightness " << before << " changed by " << change();
        ASSERT_EQ(xdotool(std::string("key ") + c.key), 0);
        EXPECT_TRUE(eventually([&] { return change() < c.least / 2.0; }, 20s));
    }

    ASSERT_EQ(xdotool("key Escape"), 0);
    EXPECT_EQ(viewer.wait(20s), 0);
}
