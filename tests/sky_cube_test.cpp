// Cube-map addressing follows OpenGL's table, and catalogue stars land where the sky really has them.
#include "basics/cube_face.h"
#include "basics/globe_frame.h"
#include "basics/raster.h"
#include "outputs/asset_build.h"
#include "readers/star_catalogue.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

const char* const faceFiles[] = {
    "Skybox_right1.jpg", "Skybox_left2.jpg", "Skybox_top3.jpg",
    "Skybox_bottom4.jpg", "Skybox_front5.jpg", "Skybox_back6.jpg",
};

struct FaceCase {
    int face;
    glm::dvec3 centre;   // direction of the face's middle
    glm::dvec3 topLeft;  // direction of the first texel of the first uploaded row
};

// From the major-axis table of OpenGL's cube-map selection (sc, tc at s = t = 0 are -1, -1).
const FaceCase faceCases[] = {
    {0, {1, 0, 0}, {1, 1, 1}},
    {1, {-1, 0, 0}, {-1, 1, -1}},
    {2, {0, 1, 0}, {-1, 1, -1}},
    {3, {0, -1, 0}, {-1, -1, 1}},
    {4, {0, 0, 1}, {-1, 1, 1}},
    {5, {0, 0, -1}, {1, 1, -1}},
};

// The built faces' red channel, decoded once for the whole test program.
const std::array<Raster, 6>& skyFaces()
{
    static const std::array<Raster, 6> faces = [] {
        std::array<Raster, 6> loaded;
        for (int face = 0; face < cubeFaceCount; ++face)
            loaded[static_cast<size_t>(face)] = loadRaster(std::string(VELTORA_RUNTIME_DIR) + "/models/" + faceFiles[face], 1);
        return loaded;
    }();
    return faces;
}

float skyAt(const glm::dvec3& direction)
{
    const CubeFacePoint point = cubeFacePoint(direction);
    const Raster& face = skyFaces()[static_cast<size_t>(point.face)];
    return face.at(std::min(static_cast<int>(point.s * face.width), face.width - 1),
                   std::min(static_cast<int>(point.t * face.height), face.height - 1));
}

// Mean sky brightness within `radius` degrees of a direction, sampled on a small polar grid.
double meanAround(const glm::dvec3& centre, double radius)
{
    const glm::dvec3 east = glm::normalize(glm::cross(glm::dvec3(0.0, 1.0, 0.0), centre));
    const glm::dvec3 north = glm::cross(centre, east);
    double sum = 0.0;
    int count = 0;
    for (double r = 0.0; r <= radius; r += radius / 6.0)
        for (int step = 0; step < 24; ++step) {
            const double angle = step * 3.14159265358979 / 12.0;
            const double offset = r * 3.14159265358979 / 180.0;
            sum += skyAt(glm::normalize(centre + std::tan(offset) * (std::cos(angle) * east + std::sin(angle) * north)));
            ++count;
        }
    return sum / count;
}

struct SkyObject {
    const char* name;
    double rightAscension; // hours
    double declination;    // degrees
    double radius;         // degrees of glow to average over
};

// Compact glows of the Milky Way photograph that the star catalogue does not draw.
const SkyObject glows[] = {
    {"Large Magellanic Cloud", 5.39, -69.75, 2.5},
    {"Small Magellanic Cloud", 0.88, -72.83, 1.2},
};

} // namespace

TEST(CubeFace, MatchesOpenGLsSelectionTable)
{
    for (const FaceCase& c : faceCases) {
        EXPECT_EQ(cubeFaceDirection(c.face, 0.5, 0.5), c.centre) << "face " << c.face;
        EXPECT_EQ(cubeFaceDirection(c.face, 0.0, 0.0), c.topLeft) << "face " << c.face;
        const CubeFacePoint point = cubeFacePoint(c.centre);
        EXPECT_EQ(point.face, c.face);
        EXPECT_DOUBLE_EQ(point.s, 0.5);
        EXPECT_DOUBLE_EQ(point.t, 0.5);
    }
}

TEST(CubeFace, PointAndDirectionAreInverses)
{
    for (int face = 0; face < cubeFaceCount; ++face)
        for (double s : {0.05, 0.3, 0.71, 0.95})
            for (double t : {0.1, 0.5, 0.88}) {
                const CubeFacePoint point = cubeFacePoint(cubeFaceDirection(face, s, t) * 3.0);
                EXPECT_EQ(point.face, face);
                EXPECT_NEAR(point.s, s, 1e-12);
                EXPECT_NEAR(point.t, t, 1e-12);
            }
}

TEST(SkyFrame, ShowsTheSkyUnmirroredFromInside)
{
    // Facing Orion from the centre with celestial north up, east (Betelgeuse) is on the left of Rigel.
    const glm::dvec3 betelgeuse = celestialDirection(5.9195, 7.4069);
    const glm::dvec3 rigel = celestialDirection(5.2423, -8.2017);
    const glm::dvec3 forward = glm::normalize(betelgeuse + rigel);
    const glm::dvec3 right = glm::normalize(glm::cross(forward, glm::dvec3(0.0, 1.0, 0.0)));
    EXPECT_LT(glm::dot(betelgeuse, right), glm::dot(rigel, right));
    EXPECT_GT(betelgeuse.y, rigel.y);
    // Polaris is near the +Y pole.
    EXPECT_GT(celestialDirection(2.5303, 89.2641).y, 0.9998);
}

TEST(SkyCube, SiriusLandsOnItsFaceAndTexel)
{
    // Sirius: declination -16.7161 degrees, right ascension 6.7525 hours, magnitude -1.46.
    const CubeFacePoint point = cubeFacePoint(celestialDirection(6.7525, -16.7161));
    ASSERT_EQ(point.face, 5) << "-Z, Skybox_back6.jpg";
    const Raster face = loadRaster(std::string(VELTORA_RUNTIME_DIR) + "/models/" + faceFiles[point.face], 3);
    ASSERT_EQ(face.width, skyFaceSize);
    ASSERT_EQ(face.height, skyFaceSize);
    const int x = static_cast<int>(point.s * face.width);
    const int y = static_cast<int>(point.t * face.height);
    EXPECT_GT(face.at(x, y, 0) + face.at(x, y, 1) + face.at(x, y, 2), 2.7f) << "the brightest star is white at its texel";
    // Its texel is the brightest of its neighbourhood.
    float brightest = 0.0f;
    int bestX = 0;
    int bestY = 0;
    for (int j = -6; j <= 6; ++j)
        for (int i = -6; i <= 6; ++i) {
            const float value = face.at(x + i, y + j, 1);
            if (value > brightest) {
                brightest = value;
                bestX = x + i;
                bestY = y + j;
            }
        }
    EXPECT_LE(std::abs(bestX - x), 1);
    EXPECT_LE(std::abs(bestY - y), 1);
    EXPECT_LT(face.at(x + 12, y, 1), 0.5f) << "the footprint is small";
}

TEST(SkyCube, FacesMeetWithoutSeams)
{
    // Texels on either side of every edge of every face look alike on average: the Milky Way glow
    // and the star field continue across. Along each edge, the texel inside is compared with the
    // one that the direction a texel further out selects on the neighbouring face. Seamless edges
    // differ by less than 0.004 on average, those of a face mirrored on its file by over 0.02.
    struct Edge {
        const char* name;
        double s, t;   // the inside texel's centre at the edge's start, as fractions of the face
        double ds, dt; // the step along the edge, in texels
        double os, ot; // the step outwards, in texels
    };
    const double texel = 1.0 / skyFaceSize;
    const double first = 0.5 * texel;
    const double last = 1.0 - 0.5 * texel;
    const Edge edges[] = {
        {"left", first, first, 0, 1, -1, 0},
        {"right", last, first, 0, 1, 1, 0},
        {"top", first, first, 1, 0, 0, -1},
        {"bottom", first, last, 1, 0, 0, 1},
    };
    for (int face = 0; face < cubeFaceCount; ++face)
        for (const Edge& edge : edges) {
            double difference = 0.0;
            int neighbour = face;
            for (int i = 0; i < skyFaceSize; ++i) {
                const double s = edge.s + i * edge.ds * texel;
                const double t = edge.t + i * edge.dt * texel;
                const glm::dvec3 outside = cubeFaceDirection(face, s + edge.os * texel, t + edge.ot * texel);
                neighbour = cubeFacePoint(outside).face;
                difference += std::abs(skyAt(cubeFaceDirection(face, s, t)) - skyAt(outside));
            }
            SCOPED_TRACE(testing::Message() << "face " << face << ", " << edge.name << " edge, against face " << neighbour);
            ASSERT_NE(neighbour, face) << "the step outwards stayed on the face";
            EXPECT_LT(difference / skyFaceSize, 0.01);
        }
}

TEST(StarCatalogue, ColoursStarsBySpectralType)
{
    const glm::dvec3 hot = spectralColour("B8");
    const glm::dvec3 cool = spectralColour("M2");
    EXPECT_GT(hot.b, hot.r);
    EXPECT_GT(cool.r, cool.b);
    EXPECT_EQ(spectralColour(""), glm::dvec3(1.0));
}

TEST(SkyCube, TheMilkyWayPhotographLiesWhereTheSkyHasItsGlows)
{
    for (const SkyObject& object : glows) {
        SCOPED_TRACE(object.name);
        const glm::dvec3 direction = celestialDirection(object.rightAscension, object.declination);
        const double glow = meanAround(direction, object.radius);
        // The glow is brighter than the sky around it, and brightest where the object is: a
        // patch of the same size a few of its radii away, in any direction, is fainter.
        double brightestAway = 0.0;
        for (int step = 0; step < 8; ++step) {
            const double angle = step * 3.14159265358979 / 4.0;
            const glm::dvec3 east = glm::normalize(glm::cross(glm::dvec3(0.0, 1.0, 0.0), direction));
            const glm::dvec3 north = glm::cross(direction, east);
            const double away = std::tan(3.0 * object.radius * 3.14159265358979 / 180.0);
            brightestAway = std::max(brightestAway,
                meanAround(glm::normalize(direction + away * (std::cos(angle) * east + std::sin(angle) * north)), object.radius));
        }
        EXPECT_GT(glow, brightestAway) << "glow " << glow;
        EXPECT_GT(glow, 0.03) << "it shows";
    }
    // The galaxy's bright bulge lies at its centre, in the band: its neighbourhood outshines the
    // anticentre and the sky 30 degrees off the galactic plane on either side.
    const glm::dvec3 centre = celestialDirection(17.76, -28.94);
    const glm::dvec3 galacticNorth = celestialDirection(12.857, 27.128);
    const double bulge = meanAround(centre, 6.0);
    EXPECT_GT(bulge, 2.0 * meanAround(-centre, 6.0));
    for (const double side : {-1.0, 1.0})
        EXPECT_GT(bulge, 2.0 * meanAround(glm::normalize(centre * std::cos(0.5236) + galacticNorth * (side * std::sin(0.5236))), 6.0));
    // Mirrored east-west, the photograph would put the Magellanic Clouds at the other side of
    // the pole; the sky there is dark.
    EXPECT_LT(meanAround(celestialDirection(24.0 - 5.39, -69.75), 2.5), 0.5 * meanAround(celestialDirection(5.39, -69.75), 2.5));
}

