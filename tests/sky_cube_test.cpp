// Cube-map addressing follows OpenGL's table, and catalogue stars land where the sky really has them.
#include "asset_build.h"
#include "cube_face.h"
#include "globe_frame.h"
#include "raster.h"
#include "star_catalogue.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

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
    // Texels on either side of every edge between +X and its neighbours look alike on average: the
    // Milky Way glow and the star field continue across.
    const Raster right = loadRaster(std::string(VELTORA_RUNTIME_DIR) + "/models/" + faceFiles[0], 1);
    const Raster front = loadRaster(std::string(VELTORA_RUNTIME_DIR) + "/models/" + faceFiles[4], 1);
    // +X at s = 0 meets +Z at s = 1 (both are the direction (1, y, 1)).
    ASSERT_EQ(cubeFacePoint(glm::dvec3(1.0, 0.2, 1.0 + 1e-9)).face, 4);
    double difference = 0.0;
    for (int y = 0; y < right.height; ++y)
        difference += std::abs(right.at(0, y) - front.at(front.width - 1, y));
    EXPECT_LT(difference / right.height, 0.02);
}

TEST(StarCatalogue, ColoursStarsBySpectralType)
{
    const glm::dvec3 hot = spectralColour("B8");
    const glm::dvec3 cool = spectralColour("M2");
    EXPECT_GT(hot.b, hot.r);
    EXPECT_GT(cool.r, cool.b);
    EXPECT_EQ(spectralColour(""), glm::dvec3(1.0));
}
