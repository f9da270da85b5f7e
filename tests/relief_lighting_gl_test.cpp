// The real planet's relief at the nearest zoom under a low sun: the flanks of a mountain range that
// face the sun are lit, and those that face away lie in shade.
#include "support/application_fixture.h"

#include <SFML/Graphics/Image.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// The brightness of the screen where a world point lies, the three channels summed; nothing where
// the point lies off the screen.
std::optional<double> brightnessAt(const Camera& camera, const Screenshot& shot, glm::vec3 point)
{
    const glm::vec4 clip = camera.projection * camera.view * glm::vec4(point, 1.0f);
    const int x = static_cast<int>((clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(shot.width));
    const int y = static_cast<int>((1.0f - clip.y / clip.w) * 0.5f * static_cast<float>(shot.height));
    if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) {
        return std::nullopt;
    }
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)) * 3;
    return static_cast<double>(shot.rgb[i]) + shot.rgb[i + 1] + shot.rgb[i + 2];
}

// One side of a range: its summed brightness with the relief and without it, which leaves out the
// ground's own colour and the lighting of the smooth globe.
struct Flank {
    double relief = 0.0;
    double smooth = 0.0;
    int texels = 0;

    double lighting() const { return relief / smooth; }
};

class ReliefLightingGl : public ApplicationFixture {
protected:
    ReliefLightingGl()
    {
        app.helpVisible = false;
        // The ground alone: no cloud lies over a range or casts its shadow on it.
        app.useCloudMap = false;
    }
};

} // namespace

TEST_F(ReliefLightingGl, FlanksFacingTheSunAreLitAndFlanksFacingAwayShaded)
{
    // The relief's tilt in each texel, as the planet's normal map holds it: red east, green north.
    sf::Image normals;
    ASSERT_TRUE(normals.loadFromFile(std::string(VELTORA_RUNTIME_DIR) + "/models/normals.jpg"));
    const int width = static_cast<int>(normals.getSize().x);
    const int height = static_cast<int>(normals.getSize().y);

    // At noon and midnight the sun stands due south or north, in the evening in the west.
    const struct {
        const char* name;
        float longitude;
        float latitude;
        float sunEast; // degrees of turn past noon
    } ranges[] = {
        {"the Brooks Range under the midnight sun, low in the north", -152.0f, 68.2f, 180.0f},
        {"the Brooks Range at noon, the sun in the south", -152.0f, 68.2f, 0.0f},
        {"New Zealand's Southern Alps at noon, the sun low in the north", 170.5f, -43.5f, 0.0f},
        {"the Andes in the evening, the sun low in the west", -68.0f, -20.0f, 70.0f},
    };
    for (const auto& range : ranges) {
        SCOPED_TRACE(range.name);
        const Screenshot relief = lookDown(range.longitude, range.latitude, range.sunEast);
        app.useNormalMap = false;
        const Screenshot smooth = lookDown(range.longitude, range.latitude, range.sunEast);
        app.useNormalMap = true;

        // Texels within 3 degrees of latitude of the place and as far east and west, whose relief
        // leans clearly towards the sun or away from it.
        Flank sunSide;
        Flank farSide;
        const float reach = 3.0f / std::cos(glm::radians(range.latitude));
        for (int row = 0; row < height; ++row) {
            const float latitude = 90.0f - (static_cast<float>(row) + 0.5f) * 180.0f / static_cast<float>(height);
            if (std::abs(latitude - range.latitude) > 3.0f) {
                continue;
            }
            for (int column = 0; column < width; ++column) {
                const float longitude = -180.0f + (static_cast<float>(column) + 0.5f) * 360.0f / static_cast<float>(width);
                if (std::abs(longitude - range.longitude) > reach) {
                    continue;
                }
                const glm::vec3 point = placeOnPlanet(longitude, latitude, app.earth.angle);
                const glm::vec3 up = glm::normalize(point);
                const glm::vec3 east = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), up));
                const glm::vec3 north = glm::cross(up, east);
                const glm::vec3 toSun = glm::normalize(app.sunPosition);
                const glm::vec2 sunward = glm::normalize(glm::vec2(glm::dot(toSun, east), glm::dot(toSun, north)));
                const sf::Color texel = normals.getPixel(static_cast<unsigned>(column), static_cast<unsigned>(row));
                const glm::vec2 tilt(texel.r / 127.5f - 1.0f, texel.g / 127.5f - 1.0f);
                const float lean = glm::dot(tilt, sunward);
                const std::optional<double> withRelief = brightnessAt(app.camera, relief, point);
                const std::optional<double> without = brightnessAt(app.camera, smooth, point);
                if (std::abs(lean) < 0.3f || !withRelief || !without) {
                    continue;
                }
                Flank& flank = lean > 0.0f ? sunSide : farSide;
                flank.relief += *withRelief;
                flank.smooth += *without;
                ++flank.texels;
            }
        }
        ASSERT_GT(sunSide.texels, 200);
        ASSERT_GT(farSide.texels, 200);
        std::printf("%s: the sun's side %.2f (%d texels), the far side %.2f (%d texels)\n", range.name,
            sunSide.lighting(), sunSide.texels, farSide.lighting(), farSide.texels);
        // Relief lit upside down north to south gave 0.2 to 0.25 of the far side's figure under a
        // low sun in the north, 0.73 under the noon sun in the south.
        EXPECT_GT(sunSide.lighting(), 1.2 * farSide.lighting());
    }
}
