// Importing the planet's model file with Assimp and uploading its first mesh.
#include "gpu/mesh_import.h"

#include "gpu/buffer_upload.h"
#include "gpu/regular_file.h"

#include <assimp/DefaultIOSystem.h>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Triangles, normals where the file has none, tangents and bitangents (0x29). Nothing else:
// vertices are not joined, texture coordinates not flipped, node transforms not baked in.
const unsigned int importSteps = aiProcess_CalcTangentSpace | aiProcess_Triangulate | aiProcess_GenNormals;

// The importer's file access, kept to regular files: the model and every file it names, such as
// a material library, would be opened whatever they are, and opening a FIFO waits for a writer.
// A file refused here is one the importer cannot find.
class RegularFileSystem : public Assimp::DefaultIOSystem {
public:
    bool Exists(const char* path) const override { return isRegularFile(path) && DefaultIOSystem::Exists(path); }

    Assimp::IOStream* Open(const char* path, const char* mode = "rb") override
    {
        return isRegularFile(path) ? DefaultIOSystem::Open(path, mode) : nullptr;
    }
};

// The importer's steps compare distances between positions in float: beyond about 1e19 their
// squares overflow, every vertex then counts as near every other and the steps take quadratic
// time. No model of the planet comes near that, and a position that is not finite draws nothing.
constexpr float largestCoordinate = 1.0e18f;

bool positionsInRange(const aiScene& scene)
{
    for (unsigned int m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh& mesh = *scene.mMeshes[m];
        for (unsigned int v = 0; v < mesh.mNumVertices; ++v) {
            const aiVector3D& position = mesh.mVertices[v];
            // Written so that NaN fails as well.
            if (!(std::fabs(position.x) <= largestCoordinate && std::fabs(position.y) <= largestCoordinate &&
                    std::fabs(position.z) <= largestCoordinate)) {
                return false;
            }
        }
    }
    return true;
}

bool indicesInRange(const aiScene& scene)
{
    for (unsigned int m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh& mesh = *scene.mMeshes[m];
        for (unsigned int f = 0; f < mesh.mNumFaces; ++f) {
            const aiFace& face = mesh.mFaces[f];
            for (unsigned int i = 0; i < face.mNumIndices; ++i) {
                if (face.mIndices[i] >= mesh.mNumVertices) {
                    return false;
                }
            }
        }
    }
    return true;
}

void appendVectors(std::vector<float>& values, const aiVector3D* vectors, unsigned int count)
{
    for (unsigned int v = 0; v < count; ++v) {
        values.push_back(vectors[v].x);
        values.push_back(vectors[v].y);
        values.push_back(vectors[v].z);
    }
}

// Assimp documents its tangents as pointing along increasing u and its bitangents along increasing
// v, and 5.2 computes them so; 5.4 computes every bitangent along decreasing v, which would light
// the relief upside down north to south. Each vector is compared with the direction that the
// vertex's own faces give and turned round where it points against it; one that agrees is kept
// bit for bit.
void orientAlongTexCoords(const aiMesh& mesh, std::vector<float>& tangents, std::vector<float>& bitangents)
{
    std::vector<aiVector3D> alongU(mesh.mNumVertices);
    std::vector<aiVector3D> alongV(mesh.mNumVertices);
    for (unsigned int f = 0; f < mesh.mNumFaces; ++f) {
        const unsigned int* corner = mesh.mFaces[f].mIndices;
        const aiVector3D e1 = mesh.mVertices[corner[1]] - mesh.mVertices[corner[0]];
        const aiVector3D e2 = mesh.mVertices[corner[2]] - mesh.mVertices[corner[0]];
        const aiVector3D d1 = mesh.mTextureCoords[0][corner[1]] - mesh.mTextureCoords[0][corner[0]];
        const aiVector3D d2 = mesh.mTextureCoords[0][corner[2]] - mesh.mTextureCoords[0][corner[0]];
        // e1 = d1.x U + d1.y V and e2 = d2.x U + d2.y V, solved for the directions U and V; a face
        // whose texture coordinates enclose no area has none.
        const float determinant = d1.x * d2.y - d2.x * d1.y;
        if (determinant == 0.0f) {
            continue;
        }
        const float sign = determinant > 0.0f ? 1.0f : -1.0f;
        const aiVector3D u = (e1 * d2.y - e2 * d1.y) * sign;
        const aiVector3D v = (e2 * d1.x - e1 * d2.x) * sign;
        for (int c = 0; c < 3; ++c) {
            alongU[corner[c]] += u;
            alongV[corner[c]] += v;
        }
    }
    const auto orient = [](std::vector<float>& vectors, const std::vector<aiVector3D>& directions) {
        for (size_t i = 0; i < directions.size(); ++i) {
            float* vector = &vectors[3 * i];
            if (vector[0] * directions[i].x + vector[1] * directions[i].y + vector[2] * directions[i].z < 0.0f) {
                vector[0] = -vector[0];
                vector[1] = -vector[1];
                vector[2] = -vector[2];
            }
        }
    };
    orient(tangents, alongU);
    orient(bitangents, alongV);
}

} // namespace

MeshData readMesh(const char* path)
{
    Assimp::Importer importer;
    // The importer owns its file access and deletes it.
    importer.SetIOHandler(new RegularFileSystem);
    // The file is read without any step first: the steps index vertices by the faces' indices
    // without checking them, and an index past the last vertex would make them write out of bounds.
    if (importer.ReadFile(path, 0) == nullptr) {
        throw std::string(importer.GetErrorString());
    }
    if (importer.GetScene()->mNumMeshes == 0) {
        throw std::string("No meshes found in file ") + path;
    }
    if (!indicesInRange(*importer.GetScene())) {
        throw std::string("Vertex index out of range in file ") + path;
    }
    if (!positionsInRange(*importer.GetScene())) {
        throw std::string("Vertex position out of range in file ") + path;
    }
    const aiScene* scene = importer.ApplyPostProcessing(importSteps);
    if (scene == nullptr) {
        throw std::string(importer.GetErrorString());
    }

    // Positions are taken as the mesh stores them; node transformations and further meshes are ignored.
    const aiMesh& mesh = *scene->mMeshes[0];
    MeshData data;
    appendVectors(data.positions, mesh.mVertices, mesh.mNumVertices);
    if (data.positions.empty()) {
        throw std::string("No vertices found in file ") + path;
    }

    bool trianglesOnly = true;
    for (unsigned int f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        data.indices.insert(data.indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
        trianglesOnly = trianglesOnly && face.mNumIndices == 3;
    }
    if (data.indices.empty()) {
        throw std::string("No indices found in file ") + path;
    }

    if (mesh.mTextureCoords[0] == nullptr) {
        throw std::string("No texture coords found in file ") + path;
    }
    // The v coordinate stays as stored: the texture loader flips the pictures instead.
    for (unsigned int v = 0; v < mesh.mNumVertices; ++v) {
        data.texCoords.push_back(mesh.mTextureCoords[0][v].x);
        data.texCoords.push_back(mesh.mTextureCoords[0][v].y);
    }

    // Points and lines get no generated normals and no tangents.
    if (mesh.mNormals == nullptr) {
        throw std::string("No normals found in file ") + path;
    }
    if (mesh.mTangents == nullptr || mesh.mBitangents == nullptr) {
        throw std::string("No tangents found in file ") + path;
    }
    // Each draw submits three indices per face, so anything but triangles would be misread.
    if (!trianglesOnly) {
        throw std::string("Mesh is not made of triangles: ") + path;
    }
    appendVectors(data.normals, mesh.mNormals, mesh.mNumVertices);
    appendVectors(data.tangents, mesh.mTangents, mesh.mNumVertices);
    appendVectors(data.bitangents, mesh.mBitangents, mesh.mNumVertices);
    orientAlongTexCoords(mesh, data.tangents, data.bitangents);
    return data;
}

MeshBuffers importMesh(const char* path)
{
    const MeshData data = readMesh(path);
    MeshBuffers buffers;
    buffers.indexCount = static_cast<GLsizei>(data.indices.size());

    glGenVertexArrays(1, &buffers.vertexArray);
    glBindVertexArray(buffers.vertexArray);
    buffers.positionBuffer = uploadAttribute(0, 3, data.positions.data(), data.positions.size());
    buffers.normalBuffer = uploadAttribute(1, 3, data.normals.data(), data.normals.size());
    buffers.texCoordBuffer = uploadAttribute(2, 2, data.texCoords.data(), data.texCoords.size());
    buffers.tangentBuffer = uploadAttribute(3, 3, data.tangents.data(), data.tangents.size());
    buffers.bitangentBuffer = uploadAttribute(4, 3, data.bitangents.data(), data.bitangents.size());
    buffers.indexBuffer = uploadIndices(data.indices.data(), data.indices.size());
    glBindVertexArray(0);
    return buffers;
}
