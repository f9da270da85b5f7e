// The real planet under a low sun at the nearest zoom: the warm light that reaches the ground and
// the cloud tops near the terminator, the clouds' own relief and their shadows on the ground. Each
// figure is taken over the texels of a place, each texel found on the screen where the view puts it.
#include "support/application_fixture.h"

#include <GL/glew.h>
#include <SFML/Graphics/Image.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

    // The sun's direction along the ground at a place under the planet's present turn, in map
    // columns and rows for a step as long as one texel is tall.
    glm::vec2 sunwardOnMap(float longitude, float latitude) const
    {
        const glm::vec3 up = glm::normalize(placeOnPlanet(longitude, latitude, app.earth.angle));
        const glm::vec3 east = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), up));
        const glm::vec3 north = glm::cross(up, east);
        const glm::vec3 sun = glm::normalize(app.sunPosition);
        const glm::vec2 along = glm::normalize(glm::vec2(glm::dot(sun, east), glm::dot(sun, north)));
        return {along.x / std::cos(glm::radians(latitude)), -along.y};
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

namespace {

// Brightness of a colour, the three channels summed.
double brightness(glm::vec3 colour)
{
    return static_cast<double>(colour.r) + colour.g + colour.b;
}

} // namespace

TEST_F(LowSunGl, CloudsAreLitOnTheirSunwardFlanksAndShadedOnTheirFarSides)
{
    const PlanetMap clouds("clouds.jpg");
    // Broken cloud under a low sun: the Southern Ocean at noon, the sun in the north, and the
    // Sahel and the Congo in the afternoon, the sun in the west.
    const struct {
        const char* name;
        Area area;
        float sunEast;
    } places[] = {
        {"the Southern Ocean south of Africa", {-5.0f, 35.0f, -60.0f, -44.0f}, 0.0f},
        {"the Southern Ocean in the South Pacific", {-140.0f, -100.0f, -60.0f, -44.0f}, 0.0f},
        {"the Sahel and the Congo", {10.0f, 30.0f, -5.0f, 15.0f}, 78.0f},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        const float longitude = 0.5f * (place.area.west + place.area.east);
        const float latitude = 0.5f * (place.area.south + place.area.north);
        const Screenshot shot = lookDown(longitude, latitude, place.sunEast);
        const glm::vec2 sunward = sunwardOnMap(longitude, latitude) * 4.0f;
        // The cloud's brightness on the screen for its cover, on flanks whose cover falls towards
        // the sun and on those where it rises.
        double sunSide[2] = {};
        double farSide[2] = {};
        forEachTexel(clouds, place.area, [&](const Texel& t) {
            const std::optional<glm::vec3> seen = colourAt(shot, t.point);
            const float cover = clouds.texel(t.column, t.row).r / 255.0f;
            if (!seen || cover < 0.35f || cover > 0.85f || t.sunHeight < 0.08f || t.sunHeight > 0.35f) {
                return;
            }
            const auto coverAt = [&](float steps) {
                return clouds.texel(t.column + static_cast<int>(std::lround(sunward.x * steps)),
                           t.row + static_cast<int>(std::lround(sunward.y * steps))).r / 255.0f;
            };
            const float rise = coverAt(1.0f) - coverAt(-1.0f);
            if (std::abs(rise) < 0.15f) {
                return;
            }
            double* side = rise < 0.0f ? sunSide : farSide;
            side[0] += brightness(*seen);
            side[1] += cover;
        });
        const double lit = sunSide[0] / sunSide[1];
        const double shaded = farSide[0] / farSide[1];
        std::printf("%s: the sunward flanks %.1f, the far sides %.1f for their cover (%.0f and %.0f of it)\n",
            place.name, lit, shaded, sunSide[1], farSide[1]);
        ASSERT_GT(sunSide[1], 300.0);
        ASSERT_GT(farSide[1], 300.0);
        // Clouds lit as a flat sheet gave both flanks the same light within 6 %.
        EXPECT_GT(lit, 1.15 * shaded);
    }
}

TEST_F(LowSunGl, CloudShadowsShowOnTheGroundAndLengthenAsTheSunGetsLower)
{
    // A cloud map of square clouds, each a little over a hundred kilometres wide and as far
    // apart, on a clear sky over the Sahara, in place of the planet's own cover.
    const int width = 4096;
    const int height = 2048;
    const int side = 12;
    const float longitude = 12.0f;
    const float latitude = 22.0f;
    std::vector<std::uint8_t> cover(static_cast<size_t>(width) * height * 4, 0);
    std::vector<glm::ivec2> squares;
    const int centreColumn = static_cast<int>((longitude + 180.0f) / 360.0f * width);
    const int centreRow = static_cast<int>((90.0f - latitude) / 180.0f * height);
    for (int i = -3; i <= 3; ++i) {
        for (int j = -3; j <= 3; ++j) {
            const glm::ivec2 corner(centreColumn + 30 * i, centreRow + 30 * j);
            squares.push_back(corner);
            for (int row = corner.y; row < corner.y + side; ++row) {
                for (int column = corner.x; column < corner.x + side; ++column) {
                    // The texture's rows run from the south up, as the viewer uploads its pictures.
                    std::fill_n(cover.begin() + (static_cast<std::ptrdiff_t>(height - 1 - row) * width + column) * 4, 4, 255);
                }
            }
        }
    }
    glBindTexture(GL_TEXTURE_2D, app.earth.textures[4]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, cover.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // The ground alone, without its relief.
    app.useNormalMap = false;

    const float heights[] = {0.6f, 0.15f, 0.06f};
    float lengths[3] = {};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(heights[i]);
        const float sunEast = afternoonFor(heights[i], latitude);
        const Screenshot cloudy = lookDown(longitude, latitude, sunEast);
        app.useCloudMap = false;
        const Screenshot clear = lookDown(longitude, latitude, sunEast);
        app.useCloudMap = true;
        // From each square's middle away from the sun, along the ground in texels of this map:
        // how much of its light the ground loses past the cloud's edge, and over how long a
        // stretch it loses more than a sixth.
        const glm::vec2 away = -sunwardOnMap(longitude, latitude);
        const float edge = 0.5f * side / std::max(std::abs(away.x), std::abs(away.y));
        float length = 0.0f;
        float darkest = 0.0f;
        int counted = 0;
        for (const glm::ivec2& square : squares) {
            // Only the clouds that see the sun at about the height of the view's middle.
            const glm::vec2 middle = glm::vec2(square) + 0.5f * static_cast<float>(side);
            const glm::vec3 place = placeOnPlanet(-180.0f + middle.x / width * 360.0f, 90.0f - middle.y / height * 180.0f, app.earth.angle);
            if (std::abs(glm::dot(glm::normalize(place), glm::normalize(app.sunPosition)) - heights[i]) > 0.03f) {
                continue;
            }
            float first = -1.0f;
            float last = -1.0f;
            float deepest = 0.0f;
            for (float step = edge + 1.0f; step < edge + 60.0f; step += 0.5f) {
                const glm::vec2 at = middle + away * step;
                const glm::vec3 point = placeOnPlanet(-180.0f + at.x / width * 360.0f, 90.0f - at.y / height * 180.0f, app.earth.angle);
                const std::optional<glm::vec3> withClouds = colourAt(cloudy, point);
                const std::optional<glm::vec3> without = colourAt(clear, point);
                if (!withClouds || !without) {
                    break;
                }
                const float darkening = static_cast<float>(1.0 - brightness(*withClouds) / std::max(brightness(*without), 1.0));
                deepest = std::max(deepest, darkening);
                if (darkening > 0.15f && (first < 0.0f || last == step - 0.5f)) {
                    first = first < 0.0f ? step : first;
                    last = step;
                }
            }
            length += first < 0.0f ? 0.0f : last - first + 0.5f;
            darkest += deepest;
            ++counted;
        }
        ASSERT_GE(counted, 5);
        lengths[i] = length / static_cast<float>(counted);
        std::printf("a sun height of %.2f: the ground past a cloud's far edge loses %.0f %% of its light, its shadow "
                    "reaches %.1f texels past the edge\n",
            heights[i], 100.0f * darkest / static_cast<float>(counted), lengths[i]);
        if (i > 0) {
            // Shadows that took a sixth of the light at the most hardly showed.
            EXPECT_GT(darkest / static_cast<float>(counted), 0.35f);
            EXPECT_GT(lengths[i], 1.6f * lengths[i - 1]);
        }
    }
}
