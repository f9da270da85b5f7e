// The star sky as six cube-map faces: the Milky Way photograph under the catalogue's stars.
#pragma once

#include "basics/raster.h"
#include "readers/milky_way.h"
#include "readers/star_catalogue.h"

#include <array>

// Every texel is computed from its own direction and every star is a gaussian footprint measured in
// angle, drawn on each face it reaches, so the faces meet without seams or stretched stars.
class SkyCube {
public:
    SkyCube(const std::vector<Star>& stars, const MilkyWay& milkyWay, int size);

    // RGB faces in upload order (+X, -X, +Y, -Y, +Z, -Z), top row first.
    std::array<Raster, 6> faces;

private:
    void addMilkyWay(const MilkyWay& milkyWay);
    void addStar(const glm::dvec3& direction, double magnitude, const glm::dvec3& colour);
    void splat(const glm::dvec3& direction, const glm::dvec3& colour, double sigma);
    void toneMap();

    int size;
    double texelAngle; // radians across one texel at a face's centre
};
