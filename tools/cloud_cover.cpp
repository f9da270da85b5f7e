// The cloud map from the weather-satellite composite.
#include "cloud_cover.h"

#include "globe_frame.h"
#include "value_noise.h"

#include <algorithm>
#include <cmath>

namespace {

// Grey levels up to `clearSky` are ground and sea seen through clear air; above it cover rises
// softly (no slope at the start, so thin haze has soft edges) and then almost linearly to solid.
constexpr float clearSky = 0.42f;
constexpr float solidCloud = 0.98f;

float coverOfGrey(float grey)
{
    const float t = std::clamp((grey - clearSky) / (solidCloud - clearSky), 0.0f, 1.0f);
    return t * t * (2.0f - t);
}

// The composite's caps above about 74 degrees are flat white: cold ice read as cloud. Real cover
// fades out before them instead of continuing as a uniform veil.
float polarFade(float latitude)
{
    return 1.0f - smoothStep(64.0f, 76.0f, std::abs(latitude));
}

// The composite's first and last columns were taken apart in time and do not match. Near the edge
// each column is mixed with its mirror image across the wrap, half and half at the edge itself, so
// the two sides meet in one value and part smoothly.
void crossFadeWrap(Raster& cover)
{
    const int band = cover.width / 64;
    for (int y = 0; y < cover.height; ++y) {
        for (int k = 0; k < band; ++k) {
            const float mirror = 0.5f * (1.0f - smoothStep(0.0f, 1.0f, (k + 0.5f) / band));
            const float west = cover.at(k, y);
            const float east = cover.at(cover.width - 1 - k, y);
            cover.at(k, y) = west + mirror * (east - west);
            cover.at(cover.width - 1 - k, y) = east + mirror * (west - east);
        }
    }
}

} // namespace

Raster cloudCoverAtSourceSize(const Raster& composite)
{
    Raster cover(composite.width, composite.height, 1);
    for (int y = 0; y < composite.height; ++y) {
        const float latitude = 90.0f - (y + 0.5f) * 180.0f / composite.height;
        for (int x = 0; x < composite.width; ++x) {
            cover.at(x, y) = coverOfGrey(composite.at(x, y)) * polarFade(latitude);
        }
    }
    crossFadeWrap(cover);
    return cover;
}

Raster cloudCover(const Raster& composite, int width)
{
    Raster cover = resizeMap(cloudCoverAtSourceSize(composite), width, width / 2);
    // Structure from about 40 km down to two texels, computed on the sphere so that it has neither
    // seam nor polar pinch. It breaks up the edges most, where cover is partial, and leaves clear sky
    // clear; solid cloud keeps a faint texture.
    constexpr double lattice = 6371.0 / 40.0; // lattice cells per planet radius
    for (int y = 0; y < cover.height; ++y) {
        const double latitude = 90.0 - (y + 0.5) * 180.0 / cover.height;
        for (int x = 0; x < cover.width; ++x) {
            float& c = cover.at(x, y);
            if (c <= 0.0f) {
                continue;
            }
            const double longitude = (x + 0.5) * 360.0 / cover.width - 180.0;
            const double detail = fractalNoise(globeDirection(longitude, latitude) * lattice, 3) - 0.5;
            const double weight = 2.4 * c * (1.0 - c) + 0.12 * c;
            c = std::clamp(static_cast<float>(c + detail * weight), 0.0f, 1.0f);
        }
    }
    return cover;
}
