// The planet's sphere: radius 1 at the origin, poles on the Y axis, texture coordinates that match
// the equirectangular maps.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <vector>

// Rings of latitude at equal steps from pole to pole, each with as many vertices as make its
// triangles with the next ring close to equilateral, alternate rings offset by half a step: every
// triangle is about the same size, unlike a UV sphere's crowded poles, so a given smoothness of the
// silhouette needs about half the triangles. The vertices lie a little outside the unit sphere, so
// that the faces straddle it: the silhouette strays no further outside the true circle at a vertex
// than inside it along an edge.
//
// u = 0 at longitude -180 growing eastwards by 1 a turn (each ring's first vertex is repeated one turn
// on, so u runs a little past 1 on offset rings); v = 0 at the south pole, because the texture loader
// flips pictures so that t = 0 is the picture's bottom row. Faces wind counter-clockwise seen from
// outside. The pole caps are single triangles per step whose pole corner sits at the step's middle u,
// so no triangle is degenerate and every corner gets a proper tangent.
class SphereMesh {
public:
    // rings: the number of latitude steps from pole to pole, at least 2.
    explicit SphereMesh(int rings);

    // Wavefront OBJ text: positions, texture coordinates, normals (the positions' directions) and faces.
    std::string objText() const;

    std::vector<glm::dvec3> positions;
    std::vector<glm::dvec2> texCoords;
    std::vector<std::array<int, 3>> triangles;
    // The distance of every vertex from the centre, a little above 1.
    double vertexRadius = 1.0;
};
