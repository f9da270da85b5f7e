// The world frame shared by the planet and the sky.
#include "basics/globe_frame.h"

#include <cmath>

namespace {

constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;

} // namespace

glm::dvec3 globeDirection(double longitude, double latitude)
{
    const double lon = longitude * radiansPerDegree;
    const double lat = latitude * radiansPerDegree;
    return {std::cos(lat) * std::cos(lon), std::sin(lat), -std::cos(lat) * std::sin(lon)};
}

glm::dvec3 celestialDirection(double rightAscensionHours, double declination)
{
    return globeDirection(rightAscensionHours * 15.0, declination);
}
