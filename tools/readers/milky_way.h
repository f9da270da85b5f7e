// The Milky Way from Axel Mellinger's all-sky photograph, registered on the sky, with the catalogue's
// stars taken out so that the sky draws each of them once, sharply.
#pragma once

#include "basics/raster.h"
#include "readers/star_catalogue.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

class MilkyWay {
public:
    // Reads the photograph and replaces each catalogue star in it with the sky around it.
    MilkyWay(const std::string& photograph, const std::vector<Star>& stars);

    // The photograph's colour in a unit direction of the sky, with its black level taken off.
    glm::dvec3 glow(const glm::dvec3& direction) const;

    // Where a unit direction lies in a picture of the photograph's layout, in pixels (centres at
    // i + 0.5): right ascension falls from 6 h at the left edge, declination from +90 at the top.
    static glm::dvec2 pixelOf(const glm::dvec3& direction, int width, int height);

private:
    void takeOut(const glm::dvec2& centre, double radius);

    Raster photo;
};
