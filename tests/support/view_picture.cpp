// Draws the real planet with the real runtime files from a place and writes the screen as a PNG:
// the same framing before and after a change of the shaders or the maps.
//
//   view_picture OUT.png LONGITUDE LATITUDE SUN_EAST DISTANCE [AHEAD] [OFF]
//
// The eye stands DISTANCE planet radii from the centre above the place (degrees east and north),
// north up, and the place has its sun SUN_EAST degrees of turn past noon. It looks at the point
// AHEAD degrees north of the place on its meridian (0, straight down, by default), or at the
// planet's centre with AHEAD "centre". OFF names the keys of the switches to turn off, as the
// viewer's keys do ("c" for the clouds, "cn" for the clouds and the relief). The help picture is
// hidden. Runs from the viewer's own directory, so the resources resolve as ../Veltora/.
#include "support/application_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class Picture : public ApplicationFixture {
public:
    void TestBody() override {}

    Screenshot take(float longitude, float latitude, float sunEast, float distance, const std::string& ahead,
        const std::string& off)
    {
        app.helpVisible = false;
        const struct {
            char key;
            bool Scene::*flag;
        } switches[] = {{'a', &Scene::useDayTexture}, {'c', &Scene::useCloudMap}, {'d', &Scene::useDiffuse},
            {'g', &Scene::glowVisible}, {'i', &Scene::useNightTexture}, {'n', &Scene::useNormalMap},
            {'o', &Scene::useSpecularMap}, {'p', &Scene::useSpecular}, {'s', &Scene::skyboxVisible},
            {'w', &Scene::useSeaDepthMap}};
        for (const auto& s : switches) {
            app.*s.flag = off.find(s.key) == std::string::npos;
        }
        holdPlanetAt(63.43f - longitude + sunEast);
        const glm::vec3 place = placeOnPlanet(longitude, latitude, app.earth.angle);
        const glm::vec3 centre = ahead == "centre"
            ? glm::vec3(0.0f)
            : placeOnPlanet(longitude, latitude + std::strtof(ahead.c_str(), nullptr), app.earth.angle);
        return view(place * distance, centre);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "view_picture OUT.png LONGITUDE LATITUDE SUN_EAST DISTANCE [AHEAD] [OFF]\n");
        return 2;
    }
    Picture picture;
    const Screenshot shot = picture.take(std::strtof(argv[2], nullptr), std::strtof(argv[3], nullptr),
        std::strtof(argv[4], nullptr), std::strtof(argv[5], nullptr), argc > 6 ? argv[6] : "0",
        argc > 7 ? argv[7] : "");
    shot.savePng(argv[1]);
    return 0;
}
