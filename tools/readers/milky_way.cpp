// The Milky Way from Axel Mellinger's all-sky photograph.
#include "readers/milky_way.h"

#include "basics/globe_frame.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

// The photograph's empty sky is not quite black; that level is taken off so the sky between the
// bands stays dark, and the rest is dimmed to the faint glow the band shows to the eye.
constexpr double blackLevel = 2.0 / 255.0;
constexpr double gain = 0.8;

} // namespace

MilkyWay::MilkyWay(const std::string& photograph, const std::vector<Star>& stars)
    : photo(loadRaster(photograph, 3))
{
    // The photograph shows a star a few pixels wide, wider the brighter it is.
    for (const Star& star : stars) {
        const glm::dvec2 centre = pixelOf(celestialDirection(star.rightAscension, star.declination), photo.width, photo.height);
        takeOut(centre, std::clamp(1.5 + 0.6 * (4.0 - star.magnitude), 1.5, 5.0));
    }
}

glm::dvec2 MilkyWay::pixelOf(const glm::dvec3& direction, int width, int height)
{
    const double rightAscension = std::atan2(-direction.z, direction.x); // radians, from +X towards -Z
    const double declination = std::asin(std::clamp(direction.y, -1.0, 1.0));
    const double across = std::fmod(0.25 - rightAscension / (2.0 * pi) + 2.0, 1.0);
    return {across * width, (0.5 - declination / pi) * height};
}

glm::dvec3 MilkyWay::glow(const glm::dvec3& direction) const
{
    const glm::dvec2 p = pixelOf(direction, photo.width, photo.height);
    glm::dvec3 colour;
    for (int c = 0; c < 3; ++c) {
        colour[c] = gain * std::max(0.0, sampleCubic(photo, p.x, p.y, c) - blackLevel);
    }
    return colour;
}

void MilkyWay::takeOut(const glm::dvec2& centre, double radius)
{
    // Each channel of the disc becomes the median of a ring just outside it.
    const double ringOuter = radius + 2.5;
    const int reach = static_cast<int>(std::ceil(ringOuter));
    const int cx = static_cast<int>(std::floor(centre.x));
    const int cy = static_cast<int>(std::floor(centre.y));
    std::array<std::vector<float>, 3> ring;
    std::vector<std::array<int, 2>> disc;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const int y = cy + dy;
            if (y < 0 || y >= photo.height) {
                continue;
            }
            const int x = ((cx + dx) % photo.width + photo.width) % photo.width;
            const double distance = std::hypot(cx + dx + 0.5 - centre.x, y + 0.5 - centre.y);
            if (distance <= radius) {
                disc.push_back({x, y});
            } else if (distance <= ringOuter) {
                for (int c = 0; c < 3; ++c) {
                    ring[static_cast<std::size_t>(c)].push_back(photo.at(x, y, c));
                }
            }
        }
    }
    if (ring[0].empty()) {
        return;
    }
    for (int c = 0; c < 3; ++c) {
        std::vector<float>& values = ring[static_cast<std::size_t>(c)];
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
        const float median = values[values.size() / 2];
        for (const auto& pixel : disc) {
            photo.at(pixel[0], pixel[1], c) = median;
        }
    }
}
