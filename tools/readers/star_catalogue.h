// The bright stars of the sky: positions and magnitudes from the Yale Bright Star Catalogue, colours
// from the spectral types of OpenUniverse's star list.
#pragma once

#include <glm/vec3.hpp>

#include <string>
#include <vector>

struct Star {
    double rightAscension; // hours
    double declination;    // degrees
    double magnitude;
    glm::dvec3 colour;     // linear RGB, brightest channel 1
};

// RGB colour of a spectral type such as "B8" or "K2"; unknown types are white.
glm::dvec3 spectralColour(const std::string& type);

// Reads the catalogue and gives each star the colour of its spectral type where the type list has the
// star. The type list's declinations are corrupt, so stars are matched by right ascension and
// magnitude only; `matched` receives how many types found their star.
std::vector<Star> readStars(const std::string& catalogue, const std::string& typeList, int& matched);
