// What each shading switch and visibility flag does to the real planet, sky and help picture:
// the frame is rendered with and without it, the planet held still, and the screen compared in
// the region where the effect must show.
#include "support/application_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Mean absolute difference per pixel, summed over the three channels, inside a region.
double difference(const Screenshot& a, const Screenshot& b, ScreenRegion r)
{
    double sum = 0.0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            const size_t offset = (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 3;
            for (size_t c = 0; c < 3; ++c) {
                sum += std::abs(static_cast<int>(a.rgb[offset + c]) - static_cast<int>(b.rgb[offset + c]));
            }
        }
    }
    return sum / (static_cast<double>(r.x1 - r.x0) * static_cast<double>(r.y1 - r.y0));
}

// Pixels inside a region much darker than each of their eight neighbours: a lone black speck
// is a sampling or NaN fault, never part of the picture.
int specks(const Screenshot& shot, ScreenRegion r)
{
    const auto brightness = [&](int x, int y) {
        const size_t offset = (static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)) * 3;
        return shot.rgb[offset] + shot.rgb[offset + 1] + shot.rgb[offset + 2];
    };
    int count = 0;
    for (int y = r.y0 + 1; y < r.y1 - 1; ++y) {
        for (int x = r.x0 + 1; x < r.x1 - 1; ++x) {
            bool lone = true;
            for (int dy = -1; dy <= 1 && lone; ++dy) {
                for (int dx = -1; dx <= 1 && lone; ++dx) {
                    lone = (dx == 0 && dy == 0) || brightness(x + dx, y + dy) > brightness(x, y) + 120;
                }
            }
            count += lone ? 1 : 0;
        }
    }
    return count;
}

// With the configured camera the planet's disc is centred with a radius of about 288 pixels;
// the sun lights most of it from the upper right, the terminator runs near the left limb.
const ScreenRegion disc{700, 280, 1220, 800};
const ScreenRegion skyCorner{1500, 40, 1880, 240};
const ScreenRegion limbRing{1245, 420, 1290, 660};
const ScreenRegion helpPanel{60, 120, 560, 940};

struct Case {
    const char* name;
    bool Scene::*flag;
    float earthAngle;  // degrees; 50 brings the Atlantic under the sun's glint
    ScreenRegion region;
    double least;      // the smallest mean difference that shows the effect
};

const Case cases[] = {
    {"day texture", &Scene::useDayTexture, 0.0f, disc, 4.0},
    {"clouds", &Scene::useCloudMap, 0.0f, disc, 4.0},
    {"diffuse lighting", &Scene::useDiffuse, 0.0f, disc, 4.0},
    {"normal map", &Scene::useNormalMap, 0.0f, {781, 298, 1216, 811}, 0.2},
    {"cloud flat normal", &Scene::useCloudFlatNormal, 0.0f, {776, 258, 1230, 819}, 0.2},
    {"specular", &Scene::useSpecular, 50.0f, {1022, 464, 1094, 562}, 4.0},
    {"specular map", &Scene::useSpecularMap, 50.0f, {1056, 479, 1116, 564}, 2.0},
    {"night lights", &Scene::useNightTexture, 50.0f, {678, 311, 861, 807}, 0.5},
    {"sea depth", &Scene::useSeaDepthMap, 50.0f, {1000, 316, 1245, 679}, 0.5},
    {"skybox", &Scene::skyboxVisible, 0.0f, skyCorner, 0.2},
    {"earth", &Scene::earthVisible, 0.0f, disc, 20.0},
    {"glow", &Scene::glowVisible, 0.0f, limbRing, 2.0},
    {"help", &Scene::helpVisible, 0.0f, helpPanel, 10.0},
};

class ShadingGl : public ApplicationFixture {
protected:
    ShadingGl() { app.helpVisible = false; }
};

} // namespace

TEST_F(ShadingGl, EachSwitchShowsInItsRegion)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holdPlanetAt(c.earthAngle);
        app.helpVisible = false;
        bool& flag = app.*c.flag;
        flag = true;
        const Screenshot on = frame();
        flag = false;
        const Screenshot off = frame();
        flag = true;
        EXPECT_GT(difference(on, off, c.region), c.least);
        // The same frame again is the same picture: the difference is the switch's.
        EXPECT_EQ(difference(on, frame(), c.region), 0.0);
    }
}

TEST_F(ShadingGl, NoSwitchCombinationLeavesSpecksOnThePlanet)
{
    bool Scene::*const switches[] = {&Scene::useSpecular, &Scene::useSpecularMap, &Scene::useDiffuse,
        &Scene::useCloudMap, &Scene::useNormalMap, &Scene::useDayTexture, &Scene::useNightTexture,
        &Scene::useSeaDepthMap, &Scene::useCloudFlatNormal};
    holdPlanetAt(50.0f);
    // Everything on, everything off, and each switch alone off and alone on.
    for (int pattern = -2; pattern < 18; ++pattern) {
        for (size_t i = 0; i < std::size(switches); ++i) {
            const bool everyOn = pattern == -2;
            const bool aloneOff = pattern >= 0 && pattern < 9 && static_cast<size_t>(pattern) == i;
            const bool aloneOn = pattern >= 9 && static_cast<size_t>(pattern - 9) == i;
            app.*switches[i] = everyOn || (pattern >= 0 && pattern < 9 && !aloneOff) || aloneOn;
        }
        EXPECT_EQ(specks(frame(), disc), 0) << "pattern " << pattern;
    }
}
