// The real planet under a low sun at the nearest zoom: the warm light that reaches the ground and
// the cloud tops near the terminator. Each figure is taken over the texels of a place, each texel
// found on the screen where the view puts it.
#include "support/application_fixture.h"

#include <SFML/Graphics/Image.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// One of the planet's maps as the viewer reads it: north at the top, longitude -180 at the left.
class PlanetMap {
public:
    explicit PlanetMap(const std::string& name)
    {
        EXPECT_TRUE(image.loadFromFile(std::string(VELTORA_RUNTIME_DIR) + "/models/" + name));
        width = static_cast<int>(image.getSize().x);
        height = static_cast<int>(image.getSize().y);
    }

    // The texel at a column and row, each channel 0 to 255; columns wrap round the globe.
    glm::vec3 texel(int column, int row) const
    {
        const int wrapped = ((column % width) + width) % width;
        const sf::Color c = image.getPixel(static_cast<unsigned>(wrapped), static_cast<unsigned>(std::clamp(row, 0, height - 1)));
        return {c.r, c.g, c.b};
    }

    float longitude(int column) const { return -180.0f + (static_cast<float>(column) + 0.5f) * 360.0f / static_cast<float>(width); }
    float latitude(int row) const { return 90.0f - (static_cast<float>(row) + 0.5f) * 180.0f / static_cast<float>(height); }
    int column(float longitude) const { return static_cast<int>((longitude + 180.0f) / 360.0f * static_cast<float>(width)); }
    int row(float latitude) const { return static_cast<int>((90.0f - latitude) / 180.0f * static_cast<float>(height)); }

    int width = 0;
    int height = 0;

private:
    sf::Image image;
};

// A stretch of the globe, in degrees.
struct Area {
    float west;
    float east;
    float south;
    float north;
};

// What a texel of an area holds and where it lies on the turned planet.
struct Texel {
    int column;
    int row;
    glm::vec3 point;
    float sunHeight; // the sine of the sun's elevation over the smooth globe
};

class LowSunGl : public ApplicationFixture {
protected:
    LowSunGl() { app.helpVisible = false; }

    // The turn past noon, in degrees, at which the sun stands at a height (the sine of its
    // elevation) over a latitude in the afternoon; the sun is fixed over one latitude.
    float afternoonFor(float sunHeight, float latitude) const
    {
        const glm::vec3 sun = glm::normalize(app.sunPosition);
        const float sunLatitude = std::asin(sun.y);
        const float lat = glm::radians(latitude);
        const float cosine = (sunHeight - std::sin(lat) * std::sin(sunLatitude)) / (std::cos(lat) * std::cos(sunLatitude));
        return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
    }

    // Every texel of an area of a map, with its place under the planet's present turn.
    void forEachTexel(const PlanetMap& map, Area area, const std::function<void(const Texel&)>& visit) const
    {
        const glm::vec3 sun = glm::normalize(app.sunPosition);
        for (int row = map.row(area.north); row <= map.row(area.south); ++row) {
            for (int column = map.column(area.west); column <= map.column(area.east); ++column) {
                const glm::vec3 point = placeOnPlanet(map.longitude(column), map.latitude(row), app.earth.angle);
                visit({column, row, point, glm::dot(glm::normalize(point), sun)});
            }
        }
    }
};

// Sums of the red and blue channels, for their ratio.
struct RedBlue {
    double red = 0.0;
    double blue = 0.0;
    int texels = 0;

    void add(glm::vec3 colour)
    {
        red += colour.r;
        blue += colour.b;
        ++texels;
    }
    double ratio() const { return red / blue; }
};

} // namespace

TEST_F(LowSunGl, DesertNearTheTerminatorTakesTheLowSunsWarmLight)
{
    const PlanetMap day("day.jpg");
    const PlanetMap water("water.jpg");
    app.useCloudMap = false;
    const struct {
        const char* name;
        Area area;
    } deserts[] = {
        {"the Rub' al Khali", {45.0f, 55.0f, 17.0f, 23.0f}},
        {"the Taklamakan", {78.0f, 88.0f, 37.0f, 40.5f}},
        {"the Dasht-e Lut and the Dasht-e Kavir", {53.0f, 59.5f, 29.0f, 35.0f}},
    };
    // The light's warmth at each sun height: the screen's red over blue against the map's own.
    const float heights[] = {0.06f, 0.25f};
    for (const auto& desert : deserts) {
        SCOPED_TRACE(desert.name);
        const float longitude = 0.5f * (desert.area.west + desert.area.east);
        const float latitude = 0.5f * (desert.area.south + desert.area.north);
        double warmth[2] = {};
        for (int i = 0; i < 2; ++i) {
            const Screenshot shot = lookDown(longitude, latitude, afternoonFor(heights[i], latitude));
            RedBlue screen;
            RedBlue map;
            forEachTexel(day, desert.area, [&](const Texel& t) {
                const std::optional<glm::vec3> seen = colourAt(shot, t.point);
                if (!seen || water.texel(t.column, t.row).r > 60.0f || std::abs(t.sunHeight - heights[i]) > 0.02f) {
                    return;
                }
                screen.add(*seen);
                map.add(day.texel(t.column, t.row));
            });
            ASSERT_GT(screen.texels, 500);
            warmth[i] = screen.ratio() / map.ratio();
            std::printf("%s at a sun height of %.2f: red over blue %.2f, the map's %.2f (%d texels)\n", desert.name,
                heights[i], screen.ratio(), map.ratio(), screen.texels);
        }
        // The low sun's light has lost its blue: the ground keeps at least the map's warmth, and
        // more of it the lower the sun. Neutral light under the air's blue gave 0.80 of the map's
        // red over blue at 0.06 over the Rub' al Khali, and no more than at 0.25.
        EXPECT_GE(warmth[0], 0.93);
        EXPECT_GT(warmth[0], warmth[1] + 0.05);
    }
}

TEST_F(LowSunGl, CloudTopsDarkenSteadilyIntoTheNight)
{
    const PlanetMap clouds("clouds.jpg");
    // The Southern Ocean's belt of cloud at noon, the sun low in the north: the terminator runs
    // along a parallel across the middle of each view.
    const struct {
        const char* name;
        Area area;
    } places[] = {
        {"the Southern Ocean south of Africa", {-5.0f, 35.0f, -68.0f, -46.0f}},
        {"the Southern Ocean south of Australia", {115.0f, 155.0f, -68.0f, -46.0f}},
        {"the Southern Ocean in the South Pacific", {-140.0f, -100.0f, -68.0f, -46.0f}},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        const Screenshot shot = lookDown(0.5f * (place.area.west + place.area.east), -57.0f, 0.0f);
        // The thick cloud's mean red in bands of sun height from 0.15 down to -0.1.
        const int bands = 10;
        const float top = 0.15f;
        const float step = 0.025f;
        std::vector<double> red(bands, 0.0);
        std::vector<int> texels(bands, 0);
        forEachTexel(clouds, place.area, [&](const Texel& t) {
            const std::optional<glm::vec3> seen = colourAt(shot, t.point);
            const int band = static_cast<int>(std::floor((top - t.sunHeight) / step));
            if (!seen || band < 0 || band >= bands || clouds.texel(t.column, t.row).r < 150.0f) {
                return;
            }
            red[static_cast<size_t>(band)] += seen->r;
            ++texels[static_cast<size_t>(band)];
        });
        for (int band = 0; band < bands; ++band) {
            ASSERT_GT(texels[static_cast<size_t>(band)], 100) << "band " << band;
            red[static_cast<size_t>(band)] /= texels[static_cast<size_t>(band)];
            std::printf("%s, sun height %.3f to %.3f: red %.1f (%d texels)\n", place.name, top - step * (band + 1),
                top - step * band, red[static_cast<size_t>(band)], texels[static_cast<size_t>(band)]);
        }
        // Each band no redder than the sunnier one before it: a band painted along the terminator
        // gave its cloud tops up to 1.3 times the red of those a little higher in the sun.
        for (int band = 1; band < bands; ++band) {
            EXPECT_LE(red[static_cast<size_t>(band)], 1.05 * red[static_cast<size_t>(band - 1)] + 1.0) << "band " << band;
        }
    }
}
