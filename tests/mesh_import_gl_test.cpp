// Importing model files into the Earth's vertex array and buffers, read back from a real context.
#include "scene/earth.h"
#include "support/fixtures.h"
#include "support/gl_test_context.h"
#include "support/special_files.h"

#include <assimp/Importer.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>


namespace {

// One primitive of a glTF file with its buffer in a .bin file beside it. An empty list leaves
// its attribute out.
struct GltfMesh {
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> texCoords;
    std::vector<GLuint> indices;
    int mode = 4; // 4: triangles, 1: lines
    // Spliced as it stands into the file's node list, which holds this single node. A transform
    // beside the mesh is added by replacing the whole text.
    std::string node = "{\"mesh\": 0}";
};

// Writes the pair of files and returns the result of writing the glTF one. The buffer goes to the
// full name plus ".bin", so "quad.gltf" is joined by "quad.gltf.bin", and the JSON's uri has to
// spell the same name. Attributes and indices are packed one after another into that single
// buffer.
std::string writeGltf(const TempDir& dir, const std::string& name, const GltfMesh& mesh)
{
    std::string bytes;
    std::string views;
    std::string accessors;
    std::string attributes;
    // Numbers the buffer views and the accessors at once: each call of add makes one of both, so
    // accessor n reads view n.
    int index = 0;
    // Appends one block of data with its view and accessor, and returns their number. The offset
    // is the length of the bytes so far, so the view has to be written before the block is
    // appended. For the quad below the positions take 48 bytes at 0, the texture coordinates 32 at
    // 48 and the indices 24 at 80, 104 bytes in all. Elements of four bytes keep each offset a
    // multiple of four, as glTF asks of them.
    const auto add = [&](const void* data, size_t size, size_t count, const char* type, int componentType) {
        const std::string separator = index == 0 ? "" : ", ";
        views += separator + "{\"buffer\": 0, \"byteOffset\": " + std::to_string(bytes.size()) +
            ", \"byteLength\": " + std::to_string(size) + "}";
        accessors += separator + "{\"bufferView\": " + std::to_string(index) + ", \"componentType\": " +
            std::to_string(componentType) + ", \"count\": " + std::to_string(count) + ", \"type\": \"" + type + "\"}";
        bytes.append(static_cast<const char*>(data), size);
        return index++;
    };
    const auto addFloats = [&](const char* attribute, const std::vector<float>& values, int components,
                               const char* type) {
        // Leaving early adds neither a view nor an attribute, so the importer sees a mesh without
        // it rather than one with a view of zero bytes, which glTF forbids.
        if (values.empty()) {
            return;
        }
        // The count is in vertices, not floats: 12 position floats at 3 components are 4. The
        // list's length must be a multiple of the components, as the division drops a remainder.
        // 5126 is glTF's component type for 32-bit floats.
        const int accessor = add(values.data(), values.size() * sizeof(float), values.size() / components, type, 5126);
        attributes += std::string(attributes.empty() ? "" : ", ") + "\"" + attribute + "\": " + std::to_string(accessor);
    };
    addFloats("POSITION", mesh.positions, 3, "VEC3");
    addFloats("NORMAL", mesh.normals, 3, "VEC3");
    addFloats("TEXCOORD_0", mesh.texCoords, 2, "VEC2");
    // Added without a check for an empty list, so a mesh must have indices. 5125 is glTF's
    // component type for 32-bit unsigned integers, matching GLuint.
    const int indices = add(mesh.indices.data(), mesh.indices.size() * sizeof(GLuint), mesh.indices.size(), "SCALAR", 5125);

    dir.write(name + ".bin", bytes);
    return dir.write(name,
        "{\"asset\": {\"version\": \"2.0\"}, \"scene\": 0, \"scenes\": [{\"nodes\": [0]}],\n"
        "\"nodes\": [" + mesh.node + "],\n"
        "\"meshes\": [{\"primitives\": [{\"attributes\": {" + attributes + "}, \"indices\": " +
            std::to_string(indices) + ", \"mode\": " + std::to_string(mesh.mode) + "}]}],\n"
        "\"buffers\": [{\"byteLength\": " + std::to_string(bytes.size()) + ", \"uri\": \"" + name + ".bin\"}],\n"
        "\"bufferViews\": [" + views + "],\n\"accessors\": [" + accessors + "]}\n");
}

// Reads a whole buffer back as values of T, which must be the type it was filled with, since GL
// keeps just bytes. The copy-read target leaves the array buffer binding and the vertex array's
// element buffer as they were; the first test below checks the array buffer binding after several
// such reads.
template <typename T>
std::vector<T> bufferContents(GLuint buffer)
{
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    GLint size = 0;
    // GL gives the size in bytes: 72 for the 18 floats of two separate triangles' positions.
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
    std::vector<T> values(static_cast<size_t>(size) / sizeof(T));
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, size, values.data());
    return values;
}

// The members are made in the order they are declared and destroyed in reverse. The context must
// stay first, so that it is there before and after everything else in the fixture, and the
// directory must come before the pictures, which are written into it.
class MeshImportGl : public testing::Test {
protected:
    // Makes an Earth from a model with the same pictures and sizes each time, so that the model
    // file alone differs between builds. The Earth belongs to the caller.
    Earth build(const std::string& model)
    {
        return Earth(model.c_str(), cStrings(pictures), 64, 64, nullptr);
    }

    GlTestContext context;
    TempDir dir;
    std::vector<std::string> pictures = writePlanetPictures(dir);
};

} // namespace

TEST_F(MeshImportGl, FiveAttributesAndTheFacesInOrderAreRecordedInTheVertexArray)
{
    GltfMesh quad;
    quad.positions = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    quad.texCoords = {0, 0, 1, 0, 1, 1, 0, 1};
    // The corners start at 3 and do not count upwards, so faces put in another order, or turned to
    // start at another corner, would show in the comparison below.
    quad.indices = {3, 1, 0, 1, 2, 3};
    const Earth earth = build(writeGltf(dir, "quad.gltf", quad));

    // The importer numbers the vertices as it likes; the faces keep their order and their corners.
    EXPECT_EQ(earth.indexCount, 6);
    const std::vector<GLuint> indices = bufferContents<GLuint>(earth.indexBuffer);
    const std::vector<float> positions = bufferContents<float>(earth.positionBuffer);
    ASSERT_EQ(indices.size(), quad.indices.size());
    ASSERT_EQ(positions.size(), quad.positions.size());
    // Compares the positions reached through the indices, not the indices themselves, so a
    // renumbering passes. Corner 0 has to lead to the quad's vertex 3, at (0, 1, 0), whatever
    // number that vertex now has.
    for (size_t corner = 0; corner < indices.size(); ++corner) {
        // Has to stop the test, not just record a failure: the index is used to read the positions
        // next, and they hold four vertices.
        ASSERT_LT(indices[corner], 4u);
        for (size_t axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(positions[3 * indices[corner] + axis], quad.positions[3 * quad.indices[corner] + axis])
                << "corner " << corner;
        }
    }

    // Starts at -1 so that a query that writes nothing cannot pass for an unbound vertex array.
    GLint bound = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    // The array buffer binding belongs to the context and not to the vertex array, so it outlasts
    // the unbinding. The constructor leaves the bitangents' buffer in it.
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), earth.bitangentBuffer);

    // The element buffer binding and the attribute settings are state of the vertex array, so it
    // has to be bound before they can be queried.
    glBindVertexArray(earth.vertexArray);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), earth.indexBuffer);
    // The place in this list and in the one of component counts is the attribute's location, so
    // both must keep the same order.
    const GLuint buffers[5] = {
        earth.positionBuffer, earth.normalBuffer, earth.texCoordBuffer, earth.tangentBuffer, earth.bitangentBuffer};
    const GLint components[5] = {3, 3, 2, 3, 3};
    for (GLuint location = 0; location < 5; ++location) {
        GLint value = -1;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &value);
        EXPECT_EQ(value, GL_TRUE) << "location " << location;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &value);
        EXPECT_EQ(static_cast<GLuint>(value), buffers[location]) << "location " << location;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &value);
        EXPECT_EQ(value, components[location]) << "location " << location;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &value);
        EXPECT_EQ(value, GL_FLOAT) << "location " << location;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &value);
        EXPECT_EQ(value, GL_FALSE) << "location " << location;
        // A stride of 0 tells GL that the values are tightly packed, which fits one separate
        // buffer for each attribute.
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &value);
        EXPECT_EQ(value, 0) << "location " << location;
        EXPECT_EQ(bufferContents<float>(buffers[location]).size(), 4u * components[location]) << "location " << location;
    }
    glBindVertexArray(0);
}

TEST_F(MeshImportGl, AnObjOfNTrianglesGivesThreeNIndices)
{
    // Three faces share four vertices, so an index count taken from the vertices would not give 9.
    const Earth earth = build(dir.write("three.obj",
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvt 1 1\n"
        "f 1/1 2/2 3/3\nf 2/2 4/4 3/3\nf 1/1 2/2 4/4\n"));
    EXPECT_EQ(earth.indexCount, 9);
    // The OBJ reader makes one vertex per face corner.
    EXPECT_EQ(bufferContents<GLuint>(earth.indexBuffer), (std::vector<GLuint>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Nine corners of three floats. The second face, 2 4 3, gives (1, 0, 0), (1, 1, 0), (0, 1, 0),
    // repeating positions that the first face already has.
    EXPECT_EQ(bufferContents<float>(earth.positionBuffer),
        (std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0}));
}

TEST_F(MeshImportGl, OnlyTheFirstMeshIsUploadedAndNodeTransformsAreIgnored)
{
    // OBJ numbers its vertices through the whole file, so the second object's start at 4 while it
    // reuses the texture coordinates 1 to 3. Its two faces would bring 6 indices, or 9 together
    // with the first object's, instead of 3.
    const Earth twoMeshes = build(dir.write("two.obj",
        "vt 0 0\nvt 1 0\nvt 0 1\n"
        "o first\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/1 2/2 3/3\n"
        "o second\nv 5 5 5\nv 6 5 5\nv 5 6 5\nf 4/1 5/2 6/3\nf 6/3 5/2 4/1\n"));
    EXPECT_EQ(twoMeshes.indexCount, 3);
    EXPECT_EQ(bufferContents<float>(twoMeshes.positionBuffer), (std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(bufferContents<float>(twoMeshes.texCoordBuffer).size(), 6u);

    GltfMesh moved;
    moved.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    moved.texCoords = {0, 0, 1, 0, 0, 1};
    moved.indices = {0, 1, 2};
    // Applied to the mesh, this would take the vertex (1, 0, 0) to (5, 4, 5); the positions are
    // expected as the file stores them.
    moved.node = "{\"mesh\": 0, \"scale\": [2, 2, 2], \"translation\": [3, 4, 5]}";
    const Earth scaled = build(writeGltf(dir, "moved.gltf", moved));
    EXPECT_EQ(bufferContents<float>(scaled.positionBuffer), moved.positions);
}

TEST_F(MeshImportGl, TexCoordsAndGivenNormalsArriveAsStoredAndMissingNormalsAreFlat)
{
    // The first texture coordinate has a third component, which must not reach the buffer of two
    // floats a vertex. The given normals differ from the face's own (0, 0, 1), so generated ones
    // in their place would be noticed.
    const Earth given = build(dir.write("given.obj",
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.25 0.75 0\nvt 1 0\nvt 0 1\nvn 1 0 0\nvn 0 1 0\nvn 0 0.6 0.8\n"
        "f 1/1/1 2/2/2 3/3/3\n"));
    EXPECT_EQ(bufferContents<float>(given.texCoordBuffer), (std::vector<float>{0.25f, 0.75f, 1, 0, 0, 1}));
    EXPECT_EQ(bufferContents<float>(given.normalBuffer), (std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0.6f, 0.8f}));

    // Unknown statements are skipped by the OBJ reader.
    const Earth flat = build(dir.write("flat.obj", std::string("# a comment\nthis line means nothing\n") + triangleObj +
        "zz 1 2 3\n"));
    EXPECT_EQ(flat.indexCount, 3);
    EXPECT_EQ(bufferContents<float>(flat.normalBuffer), (std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1}));
}

// Generated normals face the side from which the corners run counter-clockwise; tangents run along
// increasing u and bitangents along increasing v, however the map lies on the face.
TEST_F(MeshImportGl, GeneratedNormalsFaceFrontAndTheTangentFrameFollowsTheMap)
{
    const std::string corners = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    // The triangle's positions stay the same; the map or the winding changes. Upside down, v falls
    // from 1 to 0 along y, so the bitangent is (0, -1, 0). Mirrored, u falls along x and the
    // tangent is (-1, 0, 0). Wound 1 3 2, the face looks down z, but u and v still grow along x
    // and y, so the tangent and bitangent stay.
    const struct {
        const char* name;
        std::string model;
        std::vector<float> normal;
        std::vector<float> tangent;
        std::vector<float> bitangent;
    } cases[] = {
        {"the map as the face lies", triangleObj, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"the map upside down", corners + "vt 0 1\nvt 1 1\nvt 0 0\nf 1/1 2/2 3/3\n", {0, 0, 1}, {1, 0, 0}, {0, -1, 0}},
        {"the map mirrored", corners + "vt 1 0\nvt 0 0\nvt 1 1\nf 1/1 2/2 3/3\n", {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {"wound clockwise", corners + "vt 0 0\nvt 1 0\nvt 0 1\nf 1/1 3/3 2/2\n", {0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    // A lone triangle has one frame for the whole face, repeated at its three vertices.
    const auto threeTimes = [](const std::vector<float>& v) {
        return std::vector<float>{v[0], v[1], v[2], v[0], v[1], v[2], v[0], v[1], v[2]};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Earth earth = build(dir.write("frame.obj", c.model));
        EXPECT_EQ(bufferContents<float>(earth.normalBuffer), threeTimes(c.normal));
        EXPECT_EQ(bufferContents<float>(earth.tangentBuffer), threeTimes(c.tangent));
        EXPECT_EQ(bufferContents<float>(earth.bitangentBuffer), threeTimes(c.bitangent));
    }
}

TEST_F(MeshImportGl, FailuresGiveTheirMessageAndLeaveNoVertexArrayOrBuffer)
{
    const std::string triangle = triangleObj;
    const std::string missing = (dir.path / "missing.obj").string();
    // A directory with a model's ending, so that the name itself gives no reason to refuse it.
    std::filesystem::create_directory(dir.path / "folder.obj");
    const std::string folder = (dir.path / "folder.obj").string();
    // Swaps the fixture's first line for another vertex and keeps everything after the first line
    // break, so the file differs from a good model in that position alone. The assertion below
    // makes sure, before the first use, that the line replaced is a vertex.
    const auto withFirstVertex = [&](const std::string& name, const std::string& vertex) {
        return dir.write(name, "v " + vertex + "\n" + triangle.substr(triangle.find('\n') + 1));
    };
    ASSERT_EQ(triangle.rfind("v ", 0), 0u) << "the fixture starts with its first vertex";

    GltfMesh lines;
    lines.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    lines.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    lines.texCoords = {0, 0, 1, 0, 0, 1};
    lines.indices = {0, 1, 1, 2};
    lines.mode = 1;
    GltfMesh pastTheEnd;
    pastTheEnd.positions = lines.positions;
    pastTheEnd.texCoords = lines.texCoords;
    pastTheEnd.indices = {0, 1, 7};

    // Messages of our own are followed by the path. The importer's own text is passed on unchanged,
    // as a plain importer gives it for the same file.
    struct Case {
        const char* name;
        std::string path;
        std::string ours; // empty: the importer's own text
    };
    const std::string importers;
    // Runs on through the three vertex rows, so a case adds just its face line. The s and t
    // columns give texture coordinates, which keeps their absence from being the reason for the
    // failure.
    const std::string plyHeader = "ply\nformat ascii 1.0\nelement vertex 3\n"
                                  "property float x\nproperty float y\nproperty float z\n"
                                  "property float s\nproperty float t\n"
                                  "element face 1\nproperty list uchar int vertex_indices\nend_header\n"
                                  "0 0 0 0 0\n1 0 0 1 0\n0 1 0 0 1\n";
    // Filling this list writes the files, so they are all there before the loop runs. Three cases
    // each get one check further: without texture coordinates, then lines with them but without
    // normals, then lines with both, which fail for want of tangents.
    const Case cases[] = {
        {"zero bytes", dir.write("empty.obj", ""), importers},
        {"garbage only", dir.write("garbage.obj", "hello there\nthis is\nnot a model at all\n"),
            "No meshes found in file "},
        {"cut off in its vertex list", dir.write("cut.obj", triangle.substr(0, 20)), "No indices found in file "},
        {"no texture coordinates", dir.write("nouv.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"),
            "No texture coords found in file "},
        {"lines only", dir.write("lines.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nl 1/1 2/2\nl 2/2 3/1\n"),
            "No normals found in file "},
        {"lines with normals", writeGltf(dir, "lines.gltf", lines), "No tangents found in file "},
        {"a triangle and a line", dir.write("mixed.obj", triangle + "l 1/1 2/2\n"), "Mesh is not made of triangles: "},
        {"a face of two corners", dir.write("two.obj", "v 0 0 0\nv 1 0 0\nvt 0 0\nvt 1 0\nf 1/1 2/2\n"),
            "Mesh is not made of triangles: "},
        {"OBJ index past the vertices", dir.write("past.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/1 9/1\n"),
            importers},
        {"glTF index past the vertices", writeGltf(dir, "past.gltf", pastTheEnd), importers},
        {"a position that is not a number", withFirstVertex("nan.obj", "nan 0 0"),
            "Vertex position out of range in file "},
        {"an infinite position", withFirstVertex("inf.obj", "0 -inf 0"), "Vertex position out of range in file "},
        // Assimp's steps would take quadratic time over a larger model of such positions.
        {"a position of 1e38", withFirstVertex("huge.obj", "0 0 1e38"), "Vertex position out of range in file "},
        // Assimp's post-processing would write out of bounds for this one.
        {"PLY index past the vertices", dir.write("past.ply", plyHeader + "3 0 1 7\n"),
            "Vertex index out of range in file "},
    };

    // Builds from a path that must fail and returns the message. The names probed before and after
    // have to be neighbours: a buffer or vertex array name generated in between would push the
    // second probe's further on. This counts on names being handed out in sequence.
    const auto failureLeavingNothing = [&](const std::string& name, const std::string& path) {
        const ObjectNames before = newObjectNames();
        const std::string message = failureOf([&] { build(path); });
        const ObjectNames after = newObjectNames();
        EXPECT_EQ(after.buffer, before.buffer + 1) << name << ": a buffer was made";
        EXPECT_EQ(after.vertexArray, before.vertexArray + 1) << name << ": a vertex array was made";
        return message;
    };
    for (const Case& c : cases) {
        std::string expected = c.ours + c.path;
        if (c.ours.empty()) {
            Assimp::Importer plain;
            // Read with no post-processing steps, so the failure comes from reading the file
            // itself. A file that this importer accepts would have no text to compare with, so the
            // test stops there.
            ASSERT_EQ(plain.ReadFile(c.path, 0), nullptr) << c.name;
            // Copied into the string here because the text belongs to the importer, which is gone
            // at the end of this block.
            expected = plain.GetErrorString();
            EXPECT_NE(expected, "") << c.name;
        }
        EXPECT_EQ(failureLeavingNothing(c.name, c.path), expected) << c.name;
    }

    // A file that cannot be opened, or is not a regular file, is one the importer cannot find: its
    // text names the path and reads the same for each.
    const auto withoutPath = [](std::string message, const std::string& path) {
        // Cuts out the first occurrence of the path, so that messages about different files can be
        // compared; a message without the path comes back whole.
        const size_t at = message.find(path);
        return at == std::string::npos ? message : message.erase(at, path.size());
    };
    const std::string missingMessage = failureLeavingNothing("missing file", missing);
    EXPECT_NE(missingMessage.find(missing), std::string::npos) << missingMessage;
    // The message must say something besides the path, or the comparisons below would match on
    // nothing.
    EXPECT_NE(withoutPath(missingMessage, missing), "") << missingMessage;
    std::vector<std::string> unopened = specialFiles(dir, "pipe.obj");
    unopened.push_back(folder);
    for (const std::string& path : unopened) {
        const std::string message = failureLeavingNothing(path, path);
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_EQ(withoutPath(message, path), withoutPath(missingMessage, missing)) << message;
    }
}
