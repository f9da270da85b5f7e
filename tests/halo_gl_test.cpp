// The halo of air around the real planet, rendered by the real scene and read back from the
// screen: its width follows the planet's radius on screen from the start view to the farthest zoom.
#include "support/application_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Brightness of a pixel, the three channels summed.
int brightness(const Screenshot& shot, int x, int y)
{
    const size_t offset = (static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)) * 3;
    return shot.rgb[offset] + shot.rgb[offset + 1] + shot.rgb[offset + 2];
}

// What the halo adds beyond the limb, measured along rays from the disc's centre towards the lit
// side (the sun stands to the right): the limb's distance and the added light summed outwards.
struct HaloProfile {
    double radius = 0.0; // pixels, mean over the rays
    double light = 0.0;  // added brightness summed over the pixels beyond the limb, mean over the rays
    int peak = 0;        // the largest added brightness of one pixel
};

HaloProfile measure(const Screenshot& withHalo, const Screenshot& without)
{
    HaloProfile profile;
    const int rays = 13;
    for (int ray = 0; ray < rays; ++ray) {
        const double angle = (ray - rays / 2) * 0.05;
        const auto at = [&](double distance, const Screenshot& shot) {
            const int x = static_cast<int>(std::lround(withHalo.width / 2 + distance * std::cos(angle)));
            const int y = static_cast<int>(std::lround(withHalo.height / 2 - distance * std::sin(angle)));
            return brightness(shot, x, y);
        };
        // The limb: the last pixel of the planet, which the frame without the halo shows on black.
        double limb = 0.0;
        for (double r = 1.0; r < withHalo.height / 2 - 1; r += 1.0)
            if (at(r, without) > 30)
                limb = r;
        profile.radius += limb / rays;
        for (double r = limb + 1.0; r < withHalo.height / 2 - 1; r += 1.0) {
            const int added = at(r, withHalo) - at(r, without);
            profile.light += std::max(added, 0) / static_cast<double>(rays);
            profile.peak = std::max(profile.peak, added);
        }
    }
    return profile;
}

class HaloGl : public ApplicationFixture {
protected:
    HaloGl()
    {
        app.helpVisible = false;
        app.skyboxVisible = false;
        app.earth.rotationSpeed = 0.0f;
    }

    HaloProfile profile()
    {
        app.glowVisible = true;
        const Screenshot withHalo = frame();
        app.glowVisible = false;
        const Screenshot without = frame();
        return measure(withHalo, without);
    }
};

} // namespace

TEST_F(HaloGl, ItsWidthFollowsThePlanetsRadiusOnScreen)
{
    const HaloProfile start = profile();
    for (int step = 0; step < 30; ++step)
        app.camera.zoom(-1.0f);
    const HaloProfile farthest = profile();
    ASSERT_GT(start.radius, 4.0 * farthest.radius) << "the farthest zoom shows a much smaller planet";

    // Its width: the added light in pixels of the brightest pixel at the start view, where the
    // halo is many pixels wide. At the farthest zoom it is thinner than a pixel of the glow's
    // quarter-size target and spreads its share of light instead.
    const double startWidth = start.light / start.peak;
    const double farthestWidth = farthest.light / start.peak;
    const double startShare = startWidth / start.radius;
    const double farthestShare = farthestWidth / farthest.radius;
    EXPECT_GT(startShare, 0.005) << "the halo shows";
    EXPECT_LT(startShare, 0.06) << "a few per cent of the radius";
    EXPECT_NEAR(farthestShare / startShare, 1.0, 0.35) << "start " << startShare << ", farthest " << farthestShare;
}
