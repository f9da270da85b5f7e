// The day map's water as photographs from orbit show it.
#include "steps/water_colours.h"

#include <algorithm>

namespace {

// The tiles' open ocean, 2/5/20, becomes 7/17/60: the navy of the open sea in photographs. The
// lift is for dark water: water bright with sediment keeps its own hue, or a brown river or plume
// turns grey-lavender.
constexpr float seaGain = 1.5f;
constexpr float seaLift[3] = {4.0f / 255, 10.0f / 255, 30.0f / 255};
constexpr float liftedUpTo = 30.0f / 255;
constexpr float unliftedFrom = 60.0f / 255;
// The tiles' deep ocean is one flat colour, 2/5/20. Their shelf seas, drawn from photographs, are
// darker than it in places (the Sahul shelf, the Arafura Sea, the Baltic), with a hard edge where
// they meet it at the shelf break: in photographs a shelf sea is no darker than the ocean beyond
// it. Water darker than the open ocean is brightened, in its own hue, to keep a quarter of the
// difference in brightness, by at most three times.
constexpr float openSeaBrightness = 27.0f / 255;
constexpr float keptBelowOpenSea = 0.25f;
constexpr float largestShelfGain = 3.0f;

} // namespace

void seaAsPhotographed(float* rgb)
{
    const float brightness = rgb[0] + rgb[1] + rgb[2];
    if (brightness < openSeaBrightness) {
        const float wanted = openSeaBrightness - keptBelowOpenSea * (openSeaBrightness - brightness);
        const float gain = std::min(largestShelfGain, wanted / std::max(brightness, 1e-6f));
        for (int c = 0; c < 3; ++c) {
            rgb[c] *= gain;
        }
    }
    const float lift = 1.0f - smoothStep(liftedUpTo, unliftedFrom, std::max({rgb[0], rgb[1], rgb[2]}));
    for (int c = 0; c < 3; ++c) {
        rgb[c] = std::min(1.0f, seaGain * rgb[c] + lift * seaLift[c]);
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
