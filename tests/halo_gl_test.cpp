// The air around and over the real planet, rendered by the real scene and read back from the
// screen: the halo's width follows the planet's radius on screen from the start view to the
// farthest zoom, the ground fades into the air's haze towards the limb, and the haze meets the
// halo there without a seam.
#include "support/application_fixture.h"

#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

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

namespace {

// A pixel of the planet: where its line of sight meets the ground, in degrees on the turned
// planet, and the cosines of the eye's and the sun's angles from the vertical there.
struct GroundPixel {
    float longitude;
    float latitude;
    float view;
    float sunHeight;
};

// Where each pixel's line of sight meets the planet, or nothing for a pixel of the sky.
std::optional<GroundPixel> groundAt(const Scene& scene, int x, int y)
{
    const glm::mat4 inverse = glm::inverse(scene.camera.projection * scene.camera.view);
    const float ndcX = (static_cast<float>(x) + 0.5f) / static_cast<float>(scene.camera.width) * 2.0f - 1.0f;
    const float ndcY = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(scene.camera.height) * 2.0f;
    const glm::vec4 far = inverse * glm::vec4(ndcX, ndcY, 1.0f, 1.0f);
    const glm::vec3 eye = scene.camera.eye;
    const glm::vec3 ray = glm::normalize(glm::vec3(far) / far.w - eye);
    const float along = -glm::dot(eye, ray);
    const float miss = glm::dot(eye, eye) - along * along;
    if (miss >= 1.0f) {
        return std::nullopt;
    }
    const glm::vec3 point = eye + ray * (along - std::sqrt(1.0f - miss));
    // Undo the planet's turn about +Y, then read longitude 0 on +X growing towards -Z.
    const float a = glm::radians(scene.earth.angle);
    const glm::vec3 p(point.x * std::cos(a) - point.z * std::sin(a), point.y, point.x * std::sin(a) + point.z * std::cos(a));
    return GroundPixel{glm::degrees(std::atan2(-p.z, p.x)), glm::degrees(std::asin(std::clamp(p.y, -1.0f, 1.0f))),
        glm::dot(point, -ray), glm::dot(point, glm::normalize(scene.sunPosition))};
}

glm::vec3 colourOf(const Screenshot& shot, int x, int y)
{
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)) * 3;
    return {shot.rgb[i], shot.rgb[i + 1], shot.rgb[i + 2]};
}

// A colour's share of each channel.
glm::vec3 chroma(glm::vec3 colour)
{
    return colour / (colour.r + colour.g + colour.b);
}

float distanceOf(glm::vec3 a, glm::vec3 b)
{
    const glm::vec3 d = glm::abs(a - b);
    return d.r + d.g + d.b;
}

// With the camera looking at the planet's centre: the mean colour of the screen between two
// distances in pixels from the silhouette (inwards negative), along a fan of rays from the disc's
// centre about a direction on the screen (x right, y down).
glm::vec3 nearTheLimb(const Scene& scene, const Screenshot& shot, glm::vec2 direction, float from, float to)
{
    const float distance = glm::length(scene.camera.eye);
    const float radius = scene.camera.projection[1][1] * std::tan(std::asin(1.0f / distance)) * 0.5f * static_cast<float>(shot.height);
    glm::vec3 sum(0.0f);
    int count = 0;
    for (int ray = -6; ray <= 6; ++ray) {
        const float turn = 0.03f * static_cast<float>(ray);
        const glm::vec2 d(direction.x * std::cos(turn) - direction.y * std::sin(turn),
            direction.x * std::sin(turn) + direction.y * std::cos(turn));
        for (float r = radius + from; r <= radius + to; r += 1.0f) {
            sum += colourOf(shot, static_cast<int>(std::lround(0.5f * static_cast<float>(shot.width) + d.x * r)),
                static_cast<int>(std::lround(0.5f * static_cast<float>(shot.height) + d.y * r)));
            ++count;
        }
    }
    return sum / static_cast<float>(count);
}

// The direction on the screen from the centre towards a point of the world.
glm::vec2 onScreenTowards(const Scene& scene, glm::vec4 point)
{
    const glm::vec4 clip = scene.camera.projection * scene.camera.view * point;
    return glm::normalize(glm::vec2(clip.x, -clip.y) / (point.w == 0.0f ? 1.0f : clip.w));
}

// Sums over the pixels that fall into each cell of a degree of the globe.
struct Cell {
    glm::dvec3 colour{0.0};
    double ground = 0.0;
    int pixels = 0;
};
using Cells = std::map<std::pair<int, int>, Cell>;

} // namespace

TEST_F(HaloGl, TheGroundFadesIntoTheAirsHazeTowardsTheLimb)
{
    app.useCloudMap = false;
    app.useNormalMap = false;
    // The sun's glint straight down over the sea would whiten it towards the halo's colour.
    app.useSpecular = false;
    // Each place under a high sun, seen once straight down and once at the limb from an eye at
    // the start view's distance 70 degrees to the east, looking at the planet's centre.
    const struct {
        const char* name;
        float longitude;
        float latitude;
    } places[] = {{"the Sahara", 10.0f, 22.0f}, {"the Pacific", -150.0f, 5.0f}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        // The pixels of the place whose line of sight leaves the vertical by an angle whose cosine
        // lies between two values, by cells: their colour and the ground's share of it, the day
        // map's red against the plain surface's.
        const auto cells = [&](glm::vec3 eye, glm::vec3 centre, float least, float most) {
            app.glowVisible = false;
            app.useDayTexture = false;
            const Screenshot plain = view(eye, centre);
            app.useDayTexture = true;
            const Screenshot day = view(eye, centre);
            app.glowVisible = true;
            Cells result;
            for (int y = 0; y < day.height; ++y) {
                for (int x = 0; x < day.width; ++x) {
                    const std::optional<GroundPixel> g = groundAt(app, x, y);
                    if (!g || g->view < least || g->view > most || std::abs(g->latitude - place.latitude) > 6.0f
                        || std::abs(g->longitude - place.longitude) > 8.0f) {
                        continue;
                    }
                    Cell& cell = result[{static_cast<int>(std::floor(g->longitude)), static_cast<int>(std::floor(g->latitude))}];
                    cell.colour += glm::dvec3(colourOf(day, x, y));
                    cell.ground += colourOf(day, x, y).r - colourOf(plain, x, y).r;
                    ++cell.pixels;
                }
            }
            return result;
        };
        holdPlanetAt(63.43f - place.longitude);
        const glm::vec3 above = placeOnPlanet(place.longitude, place.latitude, app.earth.angle);
        const Cells straightDown = cells(above * 1.5f, above, 0.0f, 1.0f);
        const glm::vec3 aside = placeOnPlanet(place.longitude + 70.0f, place.latitude, app.earth.angle) * 3.5f;
        const Cells atTheLimb = cells(aside, glm::vec3(0.0f), 0.05f, 0.25f);
        // The halo's colour beside the place.
        const glm::vec3 halo = chroma(nearTheLimb(app, view(aside, glm::vec3(0.0f)), onScreenTowards(app, glm::vec4(above, 1.0f)), 2.0f, 4.0f));

        // Over the cells seen at the limb, as there and as straight down.
        double groundAtLimb = 0.0;
        double groundBelow = 0.0;
        glm::dvec3 limbColour(0.0);
        glm::dvec3 belowColour(0.0);
        int used = 0;
        for (const auto& [where, limb] : atTheLimb) {
            const auto below = straightDown.find(where);
            if (below == straightDown.end() || limb.pixels < 2) {
                continue;
            }
            groundAtLimb += limb.ground / limb.pixels;
            groundBelow += below->second.ground / below->second.pixels;
            limbColour += limb.colour / static_cast<double>(limb.pixels);
            belowColour += below->second.colour / static_cast<double>(below->second.pixels);
            ++used;
        }
        ASSERT_GT(used, 10);
        const double kept = groundAtLimb / groundBelow;
        const float limbToHalo = distanceOf(chroma(glm::vec3(limbColour)), halo);
        const float belowToHalo = distanceOf(chroma(glm::vec3(belowColour)), halo);
        std::printf("%s: the ground keeps %.2f of its contrast at the limb; its colour lies %.2f from the halo's "
                    "there, %.2f straight down (%d cells)\n",
            place.name, kept, limbToHalo, belowToHalo, used);
        // The crisp, saturated ground kept all its contrast, and over the Sahara 0.78 of its
        // colour's distance from the halo's.
        EXPECT_LT(kept, 0.5);
        EXPECT_LT(limbToHalo, 0.65f * belowToHalo);
    }
}

TEST_F(HaloGl, TheHaloGlowsWhereTheSunIsAndTakesTheHazesColourAtTheLimb)
{
    // The planet seen from the side, the sun at right angles to the line of sight, so that the
    // sun stands high over one limb and has set over the other; near, middle and far.
    const glm::vec3 sun = glm::normalize(app.sunPosition);
    const glm::vec3 across = glm::normalize(glm::cross(sun, glm::vec3(0.0f, 1.0f, 0.0f)));
    float apart = 0.0f;
    int views = 0;
    for (const float distance : {1.8f, 3.5f, 8.0f}) {
        for (const float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
            SCOPED_TRACE(testing::Message() << "distance " << distance << ", turn " << angle);
            holdPlanetAt(angle);
            app.glowVisible = true;
            const Screenshot shot = view(across * distance, glm::vec3(0.0f));
            app.glowVisible = false;
            const Screenshot bare = view(across * distance, glm::vec3(0.0f));
            const glm::vec2 towardsSun = onScreenTowards(app, glm::vec4(sun, 0.0f));
            const auto sum = [](glm::vec3 c) { return c.r + c.g + c.b; };
            // The ground's last pixels against the halo's first on the sun's side, and what the
            // halo adds there and on the far side.
            const glm::vec3 inside = nearTheLimb(app, shot, towardsSun, -4.0f, -2.0f);
            const glm::vec3 outside = nearTheLimb(app, shot, towardsSun, 2.0f, 4.0f);
            const float step = distanceOf(chroma(inside), chroma(outside));
            const float lit = sum(outside - nearTheLimb(app, bare, towardsSun, 2.0f, 4.0f));
            const float unlit = sum(nearTheLimb(app, shot, -towardsSun, 2.0f, 4.0f) - nearTheLimb(app, bare, -towardsSun, 2.0f, 4.0f));
            std::printf("distance %.1f, turn %.0f: inside %.0f/%.0f/%.0f, outside %.0f/%.0f/%.0f, their colours "
                        "%.2f apart; the halo adds %.0f on the sun's side, %.0f on the far side\n",
                distance, angle, inside.r, inside.g, inside.b, outside.r, outside.g, outside.b, step, lit, unlit);
            apart += step;
            ++views;
            // A halo a tenth as bright over the night side showed as a band all round.
            EXPECT_GT(lit, 20.0f * std::max(unlit, 1.0f));
        }
    }
    // The crisp ground against a cyan halo gave 0.12 on the mean, up to 0.18 in one view.
    EXPECT_LT(apart / static_cast<float>(views), 0.07f);
}
