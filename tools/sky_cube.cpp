// The star sky as six cube-map faces: catalogue stars, a faint field and the Milky Way's glow.
#include "sky_cube.h"

#include "cube_face.h"
#include "globe_frame.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

// Paints the sky into six square faces of floating-point light. The constructor adds the Milky
// Way's glow, a random field of faint stars and the catalogue's stars, then tone maps the sum. The
// painting steps only add to the faces, but toneMap is not linear and has to run once, after them.
// Both kinds of star pass through addStar, which turns a magnitude into brightness and width, and
// splat, which draws the spot on each face it reaches.
constexpr double pi = 3.14159265358979323846;

// Galactic north pole and centre (J2000).
const glm::dvec3 galacticPole = celestialDirection(192.85948 / 15.0, 27.12825);
const glm::dvec3 galacticCentre = celestialDirection(266.40510 / 15.0, -28.936175);

// The top 53 bits scaled by 2^-53 give a double in [0, 1), never 1 itself. The standard fixes the
// engine's sequence but not that of its distributions, so the draws do not depend on the library.
double uniform(std::mt19937_64& random)
{
    return static_cast<double>(random() >> 11) * (1.0 / 9007199254740992.0);
}

// The value depends on the lattice point alone, so neighbouring cells agree at the corners they
// share. Negative coordinates wrap to large unsigned numbers, which is well defined.
double hashLattice(std::int64_t x, std::int64_t y, std::int64_t z)
{
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full
                      ^ static_cast<std::uint64_t>(z) * 0x165667B19E3779F9ull;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

// Smooth value noise in [0, 1] on a unit lattice.
double valueNoise(const glm::dvec3& p)
{
    const glm::dvec3 cell = glm::floor(p);
    const glm::dvec3 f = p - cell;
    // This weight has zero slope at 0 and 1, so the noise shows no creases at cell borders.
    const glm::dvec3 w = f * f * (3.0 - 2.0 * f);
    const auto ix = static_cast<std::int64_t>(cell.x);
    const auto iy = static_cast<std::int64_t>(cell.y);
    const auto iz = static_cast<std::int64_t>(cell.z);
    double result = 0.0;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of `corner` choose the corner: 5 is binary 101, so dx = 1, dy = 0, dz = 1. The
        // eight weights add up to 1.
        const int dx = corner & 1;
        const int dy = (corner >> 1) & 1;
        const int dz = (corner >> 2) & 1;
        const double weight = (dx ? w.x : 1.0 - w.x) * (dy ? w.y : 1.0 - w.y) * (dz ? w.z : 1.0 - w.z);
        result += weight * hashLattice(ix + dx, iy + dy, iz + dz);
    }
    return result;
}

double fractalNoise(const glm::dvec3& p, int octaves)
{
    double sum = 0.0;
    double amplitude = 0.5;
    double frequency = 1.0;
    for (int i = 0; i < octaves; ++i) {
        // The shift per octave keeps the octaves' lattices from lining up at the origin.
        sum += amplitude * valueNoise(p * frequency + double(i) * 17.31);
        amplitude *= 0.5;
        frequency *= 2.03;
    }
    // The amplitudes add up to 1 - 0.5^octaves, 0.96875 for five, so the division restores the
    // range 0 to 1. It takes at least one octave, as none would divide 0 by 0.
    return sum / (1.0 - std::pow(0.5, octaves));
}

double galacticLatitude(const glm::dvec3& direction)
{
    // Rounding can push the dot product just past 1, where asin gives NaN. The result is in
    // radians, 0 in the galactic plane.
    return std::asin(std::clamp(glm::dot(direction, galacticPole), -1.0, 1.0));
}

} // namespace

SkyCube::SkyCube(const std::vector<Star>& stars, int size)
    : size(size), texelAngle(2.0 / size)
{
    for (Raster& face : faces) {
        face = Raster(size, size, 3);
    }
    addMilkyWay();
    addFaintField();
    for (const Star& star : stars) {
        addStar(celestialDirection(star.rightAscension, star.declination), star.magnitude, star.colour);
    }
    toneMap();
}

void SkyCube::addMilkyWay()
{
    const glm::dvec3 tint(1.0, 0.94, 0.84);
    for (int face = 0; face < cubeFaceCount; ++face) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const glm::dvec3 d = glm::normalize(cubeFaceDirection(face, (x + 0.5) / size, (y + 0.5) / size));
                const double b = galacticLatitude(d);
                const double band = std::exp(-std::pow(b / 0.21, 2.0));
                // This leaves out everything beyond about 0.55 radians (32 degrees) from the plane
                // and saves the costly noise there.
                if (band < 1e-3) {
                    continue;
                }
                // Brighter towards the galactic centre, patchy everywhere, with a dark dust lane in the plane.
                const double toCentre = std::acos(std::clamp(glm::dot(d, galacticCentre), -1.0, 1.0));
                const double bulge = 0.35 + 0.65 * std::exp(-std::pow(toCentre / 0.9, 2.0));
                const double clouds = fractalNoise(d * 7.0, 5);
                // In the plane itself dust takes up to 60 % of the light where its noise exceeds
                // 0.65, and none where it is below 0.35.
                const double dust = 1.0 - 0.6 * std::exp(-std::pow(b / 0.045, 2.0)) * smoothStep(0.35f, 0.65f, static_cast<float>(fractalNoise(d * 11.0 + 5.0, 4)));
                const double glow = 0.12 * band * bulge * std::pow(clouds, 1.6) * 2.2 * dust;
                for (int c = 0; c < 3; ++c) {
                    faces[static_cast<std::size_t>(face)].at(x, y, c) += static_cast<float>(glow * tint[c]);
                }
            }
        }
    }
}

void SkyCube::addFaintField()
{
    // Stars of magnitude 6.5 to 9.5, their number growing about threefold per magnitude, crowding
    // towards the galactic plane. A fixed seed keeps the field the same in every build.
    std::mt19937_64 random(0x5645'4C54'4F52'4131ull);
    const glm::dvec3 warm(1.0, 0.86, 0.70);
    const glm::dvec3 cool(0.80, 0.87, 1.0);
    int placed = 0;
    while (placed < 60000) {
        // Equal steps of height on a sphere cover equal areas, so a uniform z and a uniform angle
        // spread the directions evenly.
        const double z = 2.0 * uniform(random) - 1.0;
        const double angle = 2.0 * pi * uniform(random);
        const double r = std::sqrt(1.0 - z * z);
        const glm::dvec3 d(r * std::cos(angle), z, r * std::sin(angle));
        // All draws come before the rejection, so each try uses five numbers and a change to the
        // crowding leaves later tries' draws as they were.
        const double accept = uniform(random);
        const double magnitudeDraw = uniform(random);
        const double tintDraw = uniform(random);
        // Ranges from 1 in the plane to about 1/7 at the galactic poles; rejected tries do not
        // count towards the total.
        const double crowding = (1.0 + 6.0 * std::exp(-std::pow(galacticLatitude(d) / 0.2, 2.0))) / 7.0;
        if (accept > crowding) {
            continue;
        }
        // Inverse of the cumulative count 10^(0.45 m) between 6.5 and 9.5.
        const double low = std::pow(10.0, 0.45 * 6.5);
        const double high = std::pow(10.0, 0.45 * 9.5);
        // A draw of 0 gives 6.5, 0.5 about 8.9 and 1 would give 9.5, so most stars are faint.
        const double magnitude = std::log10(low + magnitudeDraw * (high - low)) / 0.45;
        addStar(d, magnitude, glm::mix(cool, warm, tintDraw));
        ++placed;
    }
}

void SkyCube::addStar(const glm::dvec3& direction, double magnitude, const glm::dvec3& colour)
{
    // Brightness is compressed (a power below 1 of the flux) so that faint stars stay visible next to
    // the brightest; bright stars spread wider instead of only saturating.
    const double amplitude = 2.5 * std::pow(10.0, -0.4 * 0.5 * (magnitude - 1.0));
    const glm::dvec3 tint = glm::mix(glm::dvec3(1.0), colour, 0.85);
    // Dividing by the luminance lets the tint change the hue but not the brightness.
    const glm::dvec3 unitLuminance = tint / glm::dot(tint, glm::dvec3(0.2126, 0.7152, 0.0722));
    // The peak is divided by `widening` while the spot's area grows by it, so the total light
    // still follows the amplitude. Stars fainter than about magnitude 3 keep the narrowest spot.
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
    const double reachChord = 2.0 * std::sin(reach / 2.0);
    for (int face = 0; face < cubeFaceCount; ++face) {
        double sc = 0.0;
        double tc = 0.0;
        // A centre up to 1.5 lies beyond the face's edge at 1; it is kept so that a spot on an
        // edge continues on the neighbouring face.
        if (!projectOntoFace(face, direction, sc, tc) || std::abs(sc) > 1.5 || std::abs(tc) > 1.5) {
            continue;
        }
        const double centreX = (sc + 1.0) / 2.0 * size;
        const double centreY = (tc + 1.0) / 2.0 * size;
        // The flat face stretches angles away from its middle, up to threefold at a corner, so the
        // search box grows with them.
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
                // For tiny angles the chord keeps digits that an arc cosine of a dot product near
                // 1 would lose. It needs `direction` to have unit length.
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
            value = 1.0f - std::exp(-value);
        }
    }
}
