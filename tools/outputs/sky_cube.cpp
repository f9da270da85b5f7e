// The star sky as six cube-map faces: the Milky Way photograph under the catalogue's stars.
#include "outputs/sky_cube.h"

#include "basics/cube_face.h"
#include "basics/globe_frame.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

// Sums light into six float faces and only then maps it to the range 0 to 1. The glow is added
// texel by texel, then each star as one or two gaussian spots through addStar and splat. toneMap
// comes last and runs once, because its curve is not additive: light added later would not
// saturate together with the rest. A face spans -1 to 1 at distance 1, so a texel at its centre
// covers about 2 / size radians.
SkyCube::SkyCube(const std::vector<Star>& stars, const MilkyWay& milkyWay, int size)
    : size(size), texelAngle(2.0 / size)
{
    for (Raster& face : faces) {
        face = Raster(size, size, 3);
    }
    addMilkyWay(milkyWay);
    for (const Star& star : stars) {
        addStar(celestialDirection(star.rightAscension, star.declination), star.magnitude, star.colour);
    }
    toneMap();
}

void SkyCube::addMilkyWay(const MilkyWay& milkyWay)
{
    for (int face = 0; face < cubeFaceCount; ++face) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const glm::dvec3 glow = milkyWay.glow(glm::normalize(cubeFaceDirection(face, (x + 0.5) / size, (y + 0.5) / size)));
                for (int c = 0; c < 3; ++c) {
                    faces[static_cast<std::size_t>(face)].at(x, y, c) += static_cast<float>(glow[c]);
                }
            }
        }
    }
}

// The factor 0.5 in the exponent takes the square root of the flux: magnitude 1 gives an amplitude
// of 2.5 and magnitude 6 gives 0.25, where the flux itself would fall a hundredfold.
void SkyCube::addStar(const glm::dvec3& direction, double magnitude, const glm::dvec3& colour)
{
    // Brightness is compressed (a power below 1 of the flux) so that faint stars stay visible next to
    // the brightest; bright stars spread wider instead of only saturating.
    const double amplitude = 2.5 * std::pow(10.0, -0.4 * 0.5 * (magnitude - 1.0));
    const glm::dvec3 tint = glm::mix(glm::dvec3(1.0), colour, 0.85);
    // Dividing by the luminance lets the tint change a star's hue but not its brightness.
    const glm::dvec3 unitLuminance = tint / glm::dot(tint, glm::dvec3(0.2126, 0.7152, 0.0722));
    // The peak is divided by the factor the spot's area grows by, so its total light stays
    // proportional to the amplitude: 2.5 gives a factor of about 1.58.
    const double widening = std::max(1.0, std::sqrt(amplitude));
    const double sigma = 0.6 * texelAngle * std::sqrt(widening);
    splat(direction, unitLuminance * (amplitude / widening), sigma);
    if (magnitude < 2.0) {
        splat(direction, unitLuminance * (0.04 * amplitude), 4.0 * sigma);
    }
}

void SkyCube::splat(const glm::dvec3& direction, const glm::dvec3& colour, double sigma)
{
    const double reach = 3.5 * sigma;
    // A chord is 2 sin(angle / 2), so texels out of reach are dropped without an asin; at 3.5
    // sigma the weight is down to about 0.002.
    const double reachChord = 2.0 * std::sin(reach / 2.0);
    for (int face = 0; face < cubeFaceCount; ++face) {
        double sc = 0.0;
        double tc = 0.0;
        // The face ends at 1, but centres up to 1.5 are kept so that a star just past an edge
        // still spills onto it.
        if (!projectOntoFace(face, direction, sc, tc) || std::abs(sc) > 1.5 || std::abs(tc) > 1.5) {
            continue;
        }
        const double centreX = (sc + 1.0) / 2.0 * size;
        const double centreY = (tc + 1.0) / 2.0 * size;
        // Projection onto the flat face stretches angles by up to 1 + sc * sc + tc * tc, three
        // times at a corner; the 1.5 texels are a margin.
        const double radius = reach * (size / 2.0) * (1.0 + sc * sc + tc * tc) + 1.5;
        const int x0 = std::max(0, static_cast<int>(std::floor(centreX - radius)));
        const int x1 = std::min(size - 1, static_cast<int>(std::ceil(centreX + radius)));
        const int y0 = std::max(0, static_cast<int>(std::floor(centreY - radius)));
        const int y1 = std::min(size - 1, static_cast<int>(std::ceil(centreY + radius)));
        Raster& target = faces[static_cast<std::size_t>(face)];
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const glm::dvec3 p = glm::normalize(cubeFaceDirection(face, (x + 0.5) / size, (y + 0.5) / size));
                const double chord = glm::length(p - direction);
                if (chord > reachChord) {
                    continue;
                }
                const double angle = 2.0 * std::asin(chord / 2.0);
                const double weight = std::exp(-angle * angle / (2.0 * sigma * sigma));
                for (int c = 0; c < 3; ++c) {
                    target.at(x, y, c) += static_cast<float>(weight * colour[c]);
                }
            }
        }
    }
}

void SkyCube::toneMap()
{
    // Soft saturation: faint values pass unchanged, bright cores approach white without a hard edge.
    for (Raster& face : faces) {
        for (float& value : face.samples) {
            // A value of 0.05 becomes about 0.049, and 1 becomes about 0.63.
            value = 1.0f - std::exp(-value);
        }
    }
}
