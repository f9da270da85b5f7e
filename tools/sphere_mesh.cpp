// The planet's UV sphere.
#include "sphere_mesh.h"

#include "globe_frame.h"

#include <cstdio>

// Builds the sphere as lists of vertices and triangles and writes them as OBJ text. The
// constructor lays the rings from south to north, joins neighbouring rings, then appends two pole
// vertices per segment with their cap triangles. The rings have to come first, because ringVertex
// counts their vertices from index 0. positions and texCoords grow in step, so that objText can
// use one index for both. It takes at least 2 rings and 1 segment.
SphereMesh::SphereMesh(int segments, int rings)
{
    // Rings 1 to rings - 1 carry segments + 1 vertices each; the last column repeats the first one's
    // position exactly, with u = 1.
    for (int ring = 1; ring < rings; ++ring) {
        const double v = static_cast<double>(ring) / rings;
        for (int column = 0; column <= segments; ++column) {
            const double u = static_cast<double>(column) / segments;
            // The remainder takes the last column back to -180, so rounding cannot open a gap at
            // the seam.
            const double longitude = -180.0 + 360.0 * (column % segments) / segments;
            positions.push_back(globeDirection(longitude, -90.0 + 180.0 * v));
            texCoords.emplace_back(u, v);
        }
    }
    const int row = segments + 1;
    // With 4 segments a row holds 5 vertices, so ring 2, column 3 is vertex 8.
    const auto ringVertex = [&](int ring, int column) { return (ring - 1) * row + column; };

    for (int ring = 1; ring + 1 < rings; ++ring)
        for (int column = 0; column < segments; ++column) {
            const int southWest = ringVertex(ring, column);
            const int southEast = ringVertex(ring, column + 1);
            const int northWest = ringVertex(ring + 1, column);
            const int northEast = ringVertex(ring + 1, column + 1);
            triangles.push_back({southWest, southEast, northEast});
            triangles.push_back({southWest, northEast, northWest});
        }

    for (int column = 0; column < segments; ++column) {
        // With 4 segments the first cap's pole corner gets u = 0.125.
        const double u = (column + 0.5) / segments;
        const int south = static_cast<int>(positions.size());
        positions.emplace_back(0.0, -1.0, 0.0);
        texCoords.emplace_back(u, 0.0);
        // The ring's corners run westwards here and eastwards in the north cap, so that both caps
        // face outwards.
        triangles.push_back({south, ringVertex(1, column + 1), ringVertex(1, column)});
        const int north = static_cast<int>(positions.size());
        positions.emplace_back(0.0, 1.0, 0.0);
        texCoords.emplace_back(u, 1.0);
        triangles.push_back({ringVertex(rings - 1, column), ringVertex(rings - 1, column + 1), north});
    }
}

std::string SphereMesh::objText() const
{
    std::string text = "# Veltora planet sphere: radius 1, poles on Y, u east from longitude -180, v north from the south pole\n";
    char line[128];
    for (const glm::dvec3& p : positions) {
        std::snprintf(line, sizeof line, "v %.6f %.6f %.6f\n", p.x, p.y, p.z);
        text += line;
    }
    for (const glm::dvec2& t : texCoords) {
        std::snprintf(line, sizeof line, "vt %.6f %.6f\n", t.x, t.y);
        text += line;
    }
    for (const glm::dvec3& p : positions) {
        std::snprintf(line, sizeof line, "vn %.6f %.6f %.6f\n", p.x, p.y, p.z);
        text += line;
    }
    for (const std::array<int, 3>& triangle : triangles) {
        // OBJ counts from 1, the lists from 0.
        const int a = triangle[0] + 1;
        const int b = triangle[1] + 1;
        const int c = triangle[2] + 1;
        std::snprintf(line, sizeof line, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, b, b, b, c, c, c);
        text += line;
    }
    return text;
}
