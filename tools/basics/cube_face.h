// OpenGL's cube-map addressing: which face and texel a direction selects, and back.
#pragma once

#include <glm/vec3.hpp>

// Faces in upload order: +X, -X, +Y, -Y, +Z, -Z (GL_TEXTURE_CUBE_MAP_POSITIVE_X + face).
constexpr int cubeFaceCount = 6;

// A point on a face: s grows to the right, t downwards from the face's first uploaded row, both in [0, 1].
struct CubeFacePoint {
    int face;
    double s;
    double t;
};

// The (unnormalised) direction that OpenGL maps to point (s, t) of a face.
glm::dvec3 cubeFaceDirection(int face, double s, double t);

// The face and point that OpenGL samples for a direction: the major axis picks the face, then
// s = (sc / |ma| + 1) / 2 and t = (tc / |ma| + 1) / 2 with sc and tc from OpenGL's major-axis table.
CubeFacePoint cubeFacePoint(const glm::dvec3& direction);

// Face coordinates (sc / |ma|, tc / |ma|) of a direction on a given face, valid when the direction's
// component along that face's axis is positive; used to splat footprints that cross face edges.
bool projectOntoFace(int face, const glm::dvec3& direction, double& sc, double& tc);
