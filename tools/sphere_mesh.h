// The planet's UV sphere: radius 1 at the origin, poles on the Y axis, texture coordinates that match
// the equirectangular maps.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <vector>

// u = 0 at longitude -180 growing eastwards to 1 at +180 (the seam column is duplicated); v = 0 at the
// south pole, because the texture loader flips pictures so that t = 0 is the picture's bottom row.
// Faces wind counter-clockwise seen from outside. The pole caps are single triangles per segment whose
// pole corner sits at the segment's middle u, so no triangle is degenerate and every corner gets a
// proper tangent.
class SphereMesh {
public:
    SphereMesh(int segments, int rings);

    // Wavefront OBJ text: positions, texture coordinates, normals (equal to the positions) and faces.
    std::string objText() const;

    std::vector<glm::dvec3> positions;
    std::vector<glm::dvec2> texCoords;
    std::vector<std::array<int, 3>> triangles;
};
