// The planet's sphere of near-equilateral triangles.
#include "outputs/sphere_mesh.h"

#include "basics/globe_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

SphereMesh::SphereMesh(int rings)
{
    // Ring r (1 to rings - 1) holds counts[r] steps and counts[r] + 1 vertices from firsts[r] on; the
    // last vertex repeats the first one a turn further east.
    std::vector<int> counts(static_cast<size_t>(rings + 1), 0);
    std::vector<int> firsts(static_cast<size_t>(rings + 1), 0);
    std::vector<double> offsets(static_cast<size_t>(rings + 1), 0.0);
    for (int ring = 1; ring < rings; ++ring) {
        const double v = static_cast<double>(ring) / rings;
        const double latitude = -90.0 + 180.0 * v;
        // Rings pi / rings apart: steps 2 / sqrt(3) times that along the ring make equilateral triangles.
        const int count = std::max(3, static_cast<int>(std::lround(std::sqrt(3.0) * rings * std::cos(latitude * 3.14159265358979323846 / 180.0))));
        const double offset = ring % 2 == 1 ? 0.5 : 0.0;
        counts[static_cast<size_t>(ring)] = count;
        firsts[static_cast<size_t>(ring)] = static_cast<int>(positions.size());
        offsets[static_cast<size_t>(ring)] = offset;
        for (int step = 0; step <= count; ++step) {
            const double u = (step + offset) / count;
            positions.push_back(globeDirection(-180.0 + 360.0 * u, latitude));
            texCoords.emplace_back(u, v);
        }
    }
    const auto u = [&](int ring, int step) { return (step + offsets[static_cast<size_t>(ring)]) / counts[static_cast<size_t>(ring)]; };
    const auto vertex = [&](int ring, int step) { return firsts[static_cast<size_t>(ring)] + step; };

    // Between two rings, each next triangle takes the nearer of the two rings' next vertices eastwards.
    for (int south = 1; south + 1 < rings; ++south) {
        const int north = south + 1;
        int s = 0;
        int n = 0;
        while (s < counts[static_cast<size_t>(south)] || n < counts[static_cast<size_t>(north)]) {
            const bool alongSouth = n == counts[static_cast<size_t>(north)] ||
                (s < counts[static_cast<size_t>(south)] && u(south, s + 1) < u(north, n + 1));
            if (alongSouth) {
                triangles.push_back({vertex(south, s), vertex(south, s + 1), vertex(north, n)});
                ++s;
            } else {
                triangles.push_back({vertex(south, s), vertex(north, n + 1), vertex(north, n)});
                ++n;
            }
        }
    }

    const int last = rings - 1;
    for (int step = 0; step < counts[1]; ++step) {
        const int pole = static_cast<int>(positions.size());
        positions.emplace_back(0.0, -1.0, 0.0);
        texCoords.emplace_back((u(1, step) + u(1, step + 1)) * 0.5, 0.0);
        triangles.push_back({pole, vertex(1, step + 1), vertex(1, step)});
    }
    for (int step = 0; step < counts[static_cast<size_t>(last)]; ++step) {
        const int pole = static_cast<int>(positions.size());
        positions.emplace_back(0.0, 1.0, 0.0);
        texCoords.emplace_back((u(last, step) + u(last, step + 1)) * 0.5, 1.0);
        triangles.push_back({vertex(last, step), vertex(last, step + 1), pole});
    }

    // An equilateral face of the nominal step has its corners on the sphere and its centre sunk by
    // depth; pushed out by 2 / (2 - depth), corners and centres lie equally far outside and inside.
    const double step = 3.14159265358979323846 / rings * 2.0 / std::sqrt(3.0);
    const double depth = 1.0 - std::sqrt(1.0 - step * step / 3.0);
    vertexRadius = 2.0 / (2.0 - depth);
    for (glm::dvec3& p : positions) {
        p *= vertexRadius;
    }
}

std::string SphereMesh::objText() const
{
    std::string text = "# Veltora planet sphere: radius 1, poles on Y, u east from longitude -180, v north from the south pole\n";
    char line[128];
    for (const glm::dvec3& p : positions) {
        std::snprintf(line, sizeof line, "v %.7f %.7f %.7f\n", p.x, p.y, p.z);
        text += line;
    }
    for (const glm::dvec2& t : texCoords) {
        std::snprintf(line, sizeof line, "vt %.7f %.7f\n", t.x, t.y);
        text += line;
    }
    for (const glm::dvec3& p : positions) {
        const glm::dvec3 n = p / vertexRadius;
        std::snprintf(line, sizeof line, "vn %.7f %.7f %.7f\n", n.x, n.y, n.z);
        text += line;
    }
    for (const std::array<int, 3>& triangle : triangles) {
        const int a = triangle[0] + 1;
        const int b = triangle[1] + 1;
        const int c = triangle[2] + 1;
        std::snprintf(line, sizeof line, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, b, b, b, c, c, c);
        text += line;
    }
    return text;
}
