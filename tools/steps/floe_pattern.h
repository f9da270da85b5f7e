// Random patterns on the globe for the sea ice: floes and smooth noise, laid out in kilometres in
// space rather than on the map's grid, so that they look the same at every latitude.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>

// A floe of a pattern: how deep (km) a point lies within it, from its nearest edge, and a draw in
// [0, 1) of its own.
struct Floe {
    double depth;
    double draw;
};

// Floes: the cells of points scattered one in each cube of `spacing` km, cut by the globe's
// surface, so that floes of many sizes and shapes meet along straight edges. `pattern` picks one
// of many such patterns. The cubes round the last point asked about are kept, as the next texel
// mostly lies among them.
class FloePattern {
public:
    FloePattern(double spacing, std::uint32_t pattern);

    // The floe that holds `point` (km from the globe's centre).
    Floe at(const glm::dvec3& point);

private:
    double spacing;
    std::uint32_t pattern;
    glm::dvec3 cube;
    glm::dvec3 centres[27];
    double draws[27];
};

// Noise in [-1, 1] that varies smoothly over about `spacing` km: random values at the corners of
// cubes of that size, blended. Like the floes, it keeps the corners of the last cube.
class SmoothNoise {
public:
    SmoothNoise(double spacing, std::uint32_t pattern);

    // The noise at `point` (km from the globe's centre).
    double at(const glm::dvec3& point);

private:
    double spacing;
    std::uint32_t pattern;
    glm::dvec3 cube;
    double corners[8];
};
