// The colours of the real planet's water at the nearest zoom, every switch as at start: the sun's
// glint, the open ocean, the shelf seas and the shallow banks, each view held still over a place.
#include "support/application_fixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The median colour of a square at the screen's centre, each channel on its own.
std::vector<double> centreMedian(const Screenshot& shot, int size)
{
    std::vector<double> result;
    for (int c = 0; c < 3; ++c) {
        std::vector<int> values;
        for (int y = shot.height / 2 - size / 2; y < shot.height / 2 + size / 2; ++y)
            for (int x = shot.width / 2 - size / 2; x < shot.width / 2 + size / 2; ++x)
                values.push_back(shot.rgb[(static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)) * 3 + static_cast<size_t>(c)]);
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
        result.push_back(values[values.size() / 2]);
    }
    return result;
}

double luminance(const std::vector<double>& rgb)
{
    return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
}

class SurfaceColoursGl : public ApplicationFixture {
protected:
    SurfaceColoursGl() { app.helpVisible = false; }

    // The nearest zoom, from where the sun's mirror image lies on the place: the glint's core.
    Screenshot lookAtGlint(float longitude, float latitude)
    {
        holdPlanetAt(63.43f - longitude);
        const glm::vec3 place = placeOnPlanet(longitude, latitude, app.earth.angle);
        const glm::vec3 toSun = glm::normalize(app.sunPosition);
        const glm::vec3 mirrored = 2.0f * glm::dot(place, toSun) * place - toSun;
        const float along = glm::dot(place, mirrored);
        const float t = -along + std::sqrt(along * along + 1.25f);
        return view(place + t * mirrored, place);
    }
};

} // namespace

TEST_F(SurfaceColoursGl, TheGlintsCoreIsWhiteOverTheOceanAndOverALake)
{
    const struct {
        const char* name;
        float longitude;
        float latitude;
    } waters[] = {{"the Atlantic", -45.0f, 22.0f}, {"Lake Victoria", 33.0f, -1.0f}};
    for (const auto& water : waters) {
        const std::vector<double> core = centreMedian(lookAtGlint(water.longitude, water.latitude), 9);
        for (int c = 0; c < 3; ++c)
            EXPECT_GE(core[static_cast<size_t>(c)], 0.9 * 255.0) << water.name << ", channel " << c;
        std::printf("the glint over %s: %.0f/%.0f/%.0f\n", water.name, core[0], core[1], core[2]);
    }
}

TEST_F(SurfaceColoursGl, ShelfSeasAreBarelyLighterThanTheNavyOceanAndTheBanksTurquoise)
{
    // Pairs at one latitude, each at the same sun height: a shelf sea and the open ocean near it.
    const struct {
        const char* shelf;
        float shelfLongitude;
        const char* ocean;
        float oceanLongitude;
        float latitude;
    } pairs[] = {
        {"the Baltic", 19.5f, "the Atlantic west of Ireland", -18.0f, 56.0f},
        {"Hudson Bay", -84.0f, "the Labrador Sea", -48.0f, 59.0f},
    };
    for (const auto& pair : pairs) {
        const std::vector<double> shelf = centreMedian(lookDown(pair.shelfLongitude, pair.latitude, 0.0f), 64);
        const std::vector<double> ocean = centreMedian(lookDown(pair.oceanLongitude, pair.latitude, 0.0f), 64);
        std::printf("%s %.0f/%.0f/%.0f, %s %.0f/%.0f/%.0f\n", pair.shelf, shelf[0], shelf[1], shelf[2], pair.ocean, ocean[0], ocean[1], ocean[2]);
        EXPECT_LE(luminance(shelf), 1.8 * luminance(ocean)) << pair.shelf << " against " << pair.ocean;
        // Navy: blue well above black and above green and red.
        EXPECT_GE(ocean[2], 40.0) << pair.ocean;
        EXPECT_GT(ocean[2], 1.4 * std::max(ocean[0], ocean[1])) << pair.ocean;
    }
    // The Great Bahama Bank, its sun a little off noon so that the glint lies elsewhere.
    const std::vector<double> bank = centreMedian(lookDown(-78.2f, 24.3f, 25.0f), 32);
    std::printf("the Great Bahama Bank %.0f/%.0f/%.0f\n", bank[0], bank[1], bank[2]);
    EXPECT_GT(bank[1], 1.5 * bank[0]);
    EXPECT_GT(bank[2], 1.5 * bank[0]);
    EXPECT_GT(bank[1], 0.75 * bank[2]);
    EXPECT_GT(bank[1] + bank[2], 150.0);
}
