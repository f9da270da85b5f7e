// The generated sphere imports through Assimp as the viewer imports it, with a clean tangent frame,
// a closed seam and an unmirrored map.
#include "basics/globe_frame.h"
#include "basics/raster.h"
#include "outputs/asset_build.h"

#include "camera/camera.h"
#include "config/config.h"

#include <assimp/Importer.hpp>
#include <assimp/mesh.h>
#include <assimp/scene.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

const std::string models = std::string(VELTORA_RUNTIME_DIR) + "/models/";

glm::dvec3 toVec(const aiVector3D& v)
{
    return {v.x, v.y, v.z};
}

class SphereImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = importer.ReadFile(models + "sphere.obj", 0x29);
        ASSERT_NE(scene, nullptr) << importer.GetErrorString();
        ASSERT_GE(scene->mNumMeshes, 1u);
        mesh = scene->mMeshes[0];
        ASSERT_TRUE(mesh->HasTangentsAndBitangents());
        ASSERT_TRUE(mesh->HasTextureCoords(0));
    }

    Assimp::Importer importer;
    const aiScene* scene = nullptr;
    const aiMesh* mesh = nullptr;
};

} // namespace

TEST_F(SphereImport, IsAFineSphereJustOutsideTheUnitSphereWoundCounterClockwiseFromOutside)
{
    EXPECT_GT(mesh->mNumFaces, 10000u);
    const double radius = glm::length(toVec(mesh->mVertices[0]));
    EXPECT_GT(radius, 1.0);
    EXPECT_LT(radius, 1.0002) << "the glow's pass bounds allow a pixel for it";
    for (unsigned int i = 0; i < mesh->mNumVertices; ++i)
        ASSERT_NEAR(glm::length(toVec(mesh->mVertices[i])), radius, 1e-6);
    for (unsigned int f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        ASSERT_EQ(face.mNumIndices, 3u);
        const glm::dvec3 a = toVec(mesh->mVertices[face.mIndices[0]]);
        const glm::dvec3 b = toVec(mesh->mVertices[face.mIndices[1]]);
        const glm::dvec3 c = toVec(mesh->mVertices[face.mIndices[2]]);
        const glm::dvec3 normal = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(normal), 1e-8) << "face " << f << " is degenerate";
        ASSERT_GT(glm::dot(normal, a + b + c), 0.0) << "face " << f << " faces inwards";
    }
}

namespace {

// How far, in pixels, the outline of the mesh strays from the true sphere's limb, inwards or
// outwards, seen by the viewer's camera on a width x height screen from the eye, looking at the
// centre. The mesh is convex, so its outline is the convex hull of its projected vertices; the
// limb is a circle about the screen's centre.
double limbDeviation(const std::vector<glm::dvec3>& positions, const glm::vec3& eye, int width, int height)
{
    Config config;
    Camera camera(config, width, height);
    camera.eye = eye;
    const glm::vec3 across = glm::cross(eye, std::abs(eye.y) > 0.9f * glm::length(eye) ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    camera.up = glm::normalize(glm::cross(across, eye));
    camera.view = glm::lookAt(camera.eye, camera.center, camera.up);
    const glm::dmat4 clip = glm::dmat4(camera.projection) * glm::dmat4(camera.view);

    std::vector<glm::dvec2> points;
    for (const glm::dvec3& p : positions) {
        const glm::dvec4 c = clip * glm::dvec4(p, 1.0);
        points.emplace_back(c.x / c.w * width * 0.5, c.y / c.w * height * 0.5);
    }
    std::sort(points.begin(), points.end(), [](const glm::dvec2& a, const glm::dvec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto turn = [](const glm::dvec2& o, const glm::dvec2& a, const glm::dvec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<glm::dvec2> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const size_t start = hull.size();
        for (const glm::dvec2& p : points) {
            while (hull.size() >= start + 2 && turn(hull[hull.size() - 2], hull.back(), p) <= 0.0)
                hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }

    const double limb = height * 0.5 * camera.projection[1][1] * std::tan(std::asin(1.0 / glm::length(glm::dvec3(eye))));
    double deviation = 0.0;
    for (size_t i = 0; i < hull.size(); ++i) {
        const glm::dvec2 a = hull[i];
        const glm::dvec2 edge = hull[(i + 1) % hull.size()] - a;
        const double t = std::clamp(-glm::dot(a, edge) / glm::dot(edge, edge), 0.0, 1.0);
        deviation = std::max({deviation, limb - glm::length(a + t * edge), glm::length(a) - limb});
    }
    return deviation;
}

} // namespace

// At the nearest zoom on a 3840 x 2160 screen the outline stays within half a pixel of a circle,
// from every side: over the poles, the equator and between, at turns across a triangle's width.
TEST_F(SphereImport, OutlineStaysWithinHalfAPixelOfTheLimbAtTheNearestZoomOnA4kScreen)
{
    std::set<std::tuple<double, double, double>> unique;
    for (unsigned int i = 0; i < mesh->mNumVertices; ++i)
        unique.insert({mesh->mVertices[i].x, mesh->mVertices[i].y, mesh->mVertices[i].z});
    std::vector<glm::dvec3> positions;
    for (const auto& [x, y, z] : unique)
        positions.emplace_back(x, y, z);

    const float nearest = 1.5f;
    double worst = 0.0;
    for (float latitude = -90.0f; latitude <= 90.0f; latitude += 7.5f)
        for (float longitude = 0.0f; longitude < 3.0f; longitude += 0.375f) {
            const glm::vec3 eye = nearest * glm::vec3(globeDirection(longitude, latitude));
            const double deviation = limbDeviation(positions, eye, 3840, 2160);
            worst = std::max(worst, deviation);
            ASSERT_LT(deviation, 0.5) << "seen from latitude " << latitude << ", longitude " << longitude;
        }
    EXPECT_GT(worst, 0.01) << "the measure sees the facets";
}

TEST_F(SphereImport, TangentsFollowIncreasingUAndBitangentsIncreasingV)
{
    for (unsigned int i = 0; i < mesh->mNumVertices; ++i) {
        const glm::dvec3 p = toVec(mesh->mVertices[i]);
        const glm::dvec3 tangent = toVec(mesh->mTangents[i]);
        const glm::dvec3 bitangent = toVec(mesh->mBitangents[i]);
        ASSERT_GT(glm::length(tangent), 0.5) << "vertex " << i;
        ASSERT_GT(glm::length(bitangent), 0.5) << "vertex " << i;
        ASSERT_NEAR(glm::dot(toVec(mesh->mNormals[i]), glm::normalize(p)), 1.0, 1e-5) << "normals are the file's, pointing out";
        // Increasing u runs east and increasing v north; at the poles east is the corner's own u.
        const double u = mesh->mTextureCoords[0][i].x;
        const double longitude = -180.0 + 360.0 * u;
        const glm::dvec3 east = globeDirection(longitude + 90.0, 0.0);
        const glm::dvec3 north = glm::normalize(glm::dvec3(0.0, 1.0, 0.0) - p * p.y);
        ASSERT_GT(glm::dot(glm::normalize(tangent), east), 0.7) << "vertex " << i;
        // The rings in the last five degrees round a pole hold few vertices, and there the map's
        // north turns faster than a triangle can follow.
        if (std::abs(p.y) < 0.996) {
            ASSERT_GT(glm::dot(glm::normalize(bitangent), north), 0.9) << "vertex " << i;
        }
    }
}

// Each ring's first vertex comes again one turn on, so the map closes round the seam.
TEST_F(SphereImport, SeamVerticesRepeatTheirPositionOneTurnOn)
{
    std::map<std::tuple<float, float, float>, std::set<float>> turns;
    for (unsigned int i = 0; i < mesh->mNumVertices; ++i) {
        const float u = mesh->mTextureCoords[0][i].x;
        const float v = mesh->mTextureCoords[0][i].y;
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.25f) << "at most half a step of the shortest ring past 1";
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const aiVector3D& p = mesh->mVertices[i];
        if (v > 0.0f && v < 1.0f)
            turns[{p.x, p.y, p.z}].insert(u);
    }
    std::set<float> seamRows;
    for (const auto& [position, us] : turns) {
        if (us.size() == 1)
            continue;
        ASSERT_EQ(us.size(), 2u);
        EXPECT_NEAR(*us.rbegin() - *us.begin(), 1.0f, 1e-6f);
        seamRows.insert(std::get<1>(position));
    }
    EXPECT_GT(seamRows.size(), 100u) << "every ring closes";
}

TEST_F(SphereImport, MapsTheDayPictureUnmirroredWithEastAlongTheRotation)
{
    // Longitude 0, latitude 0 lies on +X, and the day map there is the Gulf of Guinea's sea.
    const Raster day = loadRaster(models + "day.jpg", 3);
    const auto dayAt = [&](double u, double v, int c) {
        return day.at(static_cast<int>(u * day.width), static_cast<int>((1.0 - v) * day.height), c);
    };
    bool foundOrigin = false;
    for (unsigned int i = 0; i < mesh->mNumVertices; ++i) {
        const aiVector3D& t = mesh->mTextureCoords[0][i];
        if (std::abs(t.x - 0.5f) < 1e-6f && std::abs(t.y - 0.5f) < 1e-6f) {
            EXPECT_NEAR(mesh->mVertices[i].x, 1.0f, 1e-3f);
            foundOrigin = true;
        }
    }
    EXPECT_TRUE(foundOrigin);
    EXPECT_GT(dayAt(0.5, 0.5, 2), dayAt(0.5, 0.5, 0) + 0.05f) << "sea at longitude 0, latitude 0";
    // 20 degrees east, in Gabon, is land, and it lies towards -Z: a growing rotation angle about +Y
    // carries +X towards -Z, so the planet turns west to east.
    const double u = (20.0 + 180.0) / 360.0;
    EXPECT_LT(dayAt(u, 0.5, 2), dayAt(u, 0.5, 1)) << "land 20 degrees east";
    EXPECT_LT(globeDirection(20.0, 0.0).z, 0.0);
    // Seen from outside at +X looking at -X with +Y up, screen right (forward x up) is -Z: east is on the right.
    const glm::dvec3 right = glm::cross(glm::dvec3(-1.0, 0.0, 0.0), glm::dvec3(0.0, 1.0, 0.0));
    EXPECT_GT(glm::dot(globeDirection(20.0, 0.0), right), 0.0);
}
