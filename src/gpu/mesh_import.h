// Importing the planet's model file with Assimp into buffers under one vertex array.
#pragma once

#include <GL/glew.h>

#include <vector>

// What the import made: one vertex array recording five attribute buffers (locations 0 to 4:
// position, normal, texture coordinate, tangent, bitangent) and the element buffer, and the
// element count of one draw of the whole mesh.
struct MeshBuffers {
    GLsizei indexCount = 0;
    GLuint vertexArray = 0;
    GLuint positionBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint texCoordBuffer = 0;
    GLuint normalBuffer = 0;
    GLuint tangentBuffer = 0;
    GLuint bitangentBuffer = 0;
};

// The first mesh of a model file as the draws take it: one entry per vertex in each attribute
// (three floats, two for texture coordinates) in the mesh's vertex order, three indices a triangle.
struct MeshData {
    std::vector<GLfloat> positions;
    std::vector<GLfloat> normals;
    std::vector<GLfloat> texCoords;
    std::vector<GLfloat> tangents;
    std::vector<GLfloat> bitangents;
    std::vector<GLuint> indices;
};

// Reads the first mesh of a model file, its values as stored, except that a tangent or bitangent
// the importer computed against increasing u or v is turned round. Throws the importer's own
// text, or a message naming what the mesh lacks followed by the path. Makes no OpenGL call.
MeshData readMesh(const char* path);

// Uploads the first mesh of a model file as readMesh gives it. Every check comes before the first
// OpenGL call, so a failure leaves no OpenGL object behind. Leaves vertex array 0 bound.
MeshBuffers importMesh(const char* path);
