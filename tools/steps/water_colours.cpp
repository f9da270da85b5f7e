// The day map's water as photographs from orbit show it.
#include "steps/water_colours.h"

#include <algorithm>

namespace {

// The tiles' open ocean, 2/5/20, becomes 7/17/60: the navy of the open sea in photographs.
constexpr float seaGain = 1.5f;
constexpr float seaLift[3] = {4.0f / 255, 10.0f / 255, 30.0f / 255};

} // namespace

void seaAsPhotographed(float* rgb, float nearLand)
{
    const float openSea[3] = {2.0f / 255, 5.0f / 255, 20.0f / 255};
    const float landColour = nearLand * (1.0f - smoothStep(0.0f, 8.0f / 255, rgb[2] - rgb[0]));
    for (int c = 0; c < 3; ++c) {
        rgb[c] += landColour * (openSea[c] - rgb[c]);
        rgb[c] = std::min(1.0f, seaGain * rgb[c] + seaLift[c]);
    }
}

void paintLakes(Raster& day, const Raster& water, const Raster& lakes)
{
    for (std::size_t i = 0; i < lakes.samples.size(); ++i) {
        if (lakes.samples[i] <= 0.0f) {
            continue;
        }
        for (std::size_t c = 0; c < 3; ++c) {
            float& colour = day.samples[i * 3 + c];
            colour += water.samples[i] * (deepFreshWater[c] - colour);
        }
    }
}
