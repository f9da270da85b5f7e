// The world frame shared by the planet and the sky: +Y points north, longitude (or right ascension) 0
// lies on +X and grows towards -Z, so a turn about +Y by a growing angle carries the surface eastwards.
#pragma once

#include <glm/vec3.hpp>

// Unit direction of a longitude and latitude in degrees.
glm::dvec3 globeDirection(double longitude, double latitude);

// Unit direction of a star: right ascension in hours, declination in degrees. The celestial sphere is
// the globe's frame, celestial north on +Y, so the sky is seen unmirrored from inside.
glm::dvec3 celestialDirection(double rightAscensionHours, double declination);
