// Smooth deterministic noise on a 3D lattice, for texture that must look the same in every build.
#pragma once

#include <glm/vec3.hpp>

// Value noise in [0, 1] on a unit lattice, smooth between the lattice points.
double valueNoise(const glm::dvec3& p);

// Sum of `octaves` value-noise layers, each about twice as fine and half as strong; in [0, 1].
double fractalNoise(const glm::dvec3& p, int octaves);
