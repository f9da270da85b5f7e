// The generated sphere imports through Assimp as the viewer imports it, with a clean tangent frame,
// a closed seam and an unmirrored map.
#include "asset_build.h"
#include "globe_frame.h"
#include "raster.h"

#include <assimp/Importer.hpp>
#include <assimp/mesh.h>
#include <assimp/scene.h>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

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

TEST_F(SphereImport, IsAFineUnitSphereWoundCounterClockwiseFromOutside)
{
    EXPECT_EQ(mesh->mNumFaces, static_cast<unsigned int>(2 * sphereSegments * (sphereRings - 1)));
    for (unsigned int i = 0; i < mesh->mNumVertices; ++i)
        ASSERT_NEAR(glm::length(toVec(mesh->mVertices[i])), 1.0, 1e-5);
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

TEST_F(SphereImport, TangentsFollowIncreasingUAndBitangentsIncreasingV)
{
    for (unsigned int i = 0; i < mesh->mNumVertices; ++i) {
        const glm::dvec3 p = toVec(mesh->mVertices[i]);
        const glm::dvec3 tangent = toVec(mesh->mTangents[i]);
        const glm::dvec3 bitangent = toVec(mesh->mBitangents[i]);
        ASSERT_GT(glm::length(tangent), 0.5) << "vertex " << i;
        ASSERT_GT(glm::length(bitangent), 0.5) << "vertex " << i;
        ASSERT_NEAR(glm::dot(toVec(mesh->mNormals[i]), p), 1.0, 1e-4) << "normals are the file's, pointing out";
        // Increasing u runs east and increasing v north; at the poles east is the corner's own u.
        const double u = mesh->mTextureCoords[0][i].x;
        const double longitude = -180.0 + 360.0 * u;
        const glm::dvec3 east = globeDirection(longitude + 90.0, 0.0);
        const glm::dvec3 north = glm::normalize(glm::dvec3(0.0, 1.0, 0.0) - p * p.y);
        ASSERT_GT(glm::dot(glm::normalize(tangent), east), 0.7) << "vertex " << i;
        if (std::abs(p.y) < 0.999) {
            ASSERT_GT(glm::dot(glm::normalize(bitangent), north), 0.9) << "vertex " << i;
        }
    }
}

TEST_F(SphereImport, SeamColumnsShareTheirPositions)
{
    std::map<std::tuple<float, float, float>, int> seamEnds;
    int zeros = 0;
    int ones = 0;
    for (unsigned int i = 0; i < mesh->mNumVertices; ++i) {
        const float u = mesh->mTextureCoords[0][i].x;
        const float v = mesh->mTextureCoords[0][i].y;
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        if (u != 0.0f && u != 1.0f)
            continue;
        const aiVector3D& p = mesh->mVertices[i];
        seamEnds[{p.x, p.y, p.z}] |= u == 0.0f ? 1 : 2;
        (u == 0.0f ? zeros : ones) += 1;
    }
    EXPECT_GT(zeros, 0);
    EXPECT_EQ(zeros, ones);
    for (const auto& [position, ends] : seamEnds)
        EXPECT_EQ(ends, 3) << "a seam position appears with only one of u = 0 and u = 1";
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
            EXPECT_NEAR(mesh->mVertices[i].x, 1.0f, 1e-6f);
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
