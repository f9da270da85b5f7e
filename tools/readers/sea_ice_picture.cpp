// The sea ice of xplanet's Blue Marble picture: how much of each of its pixels is under ice.
#include "readers/sea_ice_picture.h"

#include <algorithm>
#include <cmath>

namespace {

// The picture's open sea, in grey levels: its red, and its blue over its green. Its ice is white.
constexpr float seaRed = 4.0f;
constexpr float seaBlueOverGreen = 60.0f;
// Red below this much over the open sea's is the navy's own spread, not ice (about 6 %).
constexpr float faintest = 16.0f;
// How far (grey levels) a colour's blue over green may lie from the mix's and still be read on it:
// land, shallows and sediment are green or brown, where the mix of navy and white is blue.
constexpr float offTheMix[2] = {15.0f, 30.0f};
// Nearer the equator than this (degrees) the sea never freezes: the picture's pale pixels there are
// sand and salt at desert coasts.
constexpr float warmestIce = 45.0f;

} // namespace

Raster seaIceConcentration(const Raster& picture)
{
    Raster concentration(picture.width, picture.height, 1);
    for (int y = 0; y < picture.height; ++y) {
        if (std::abs(90.0f - (y + 0.5f) * 180.0f / picture.height) < warmestIce) {
            continue;
        }
        for (int x = 0; x < picture.width; ++x) {
            const float red = 255.0f * picture.at(x, y, 0);
            const float share = std::clamp((red - seaRed - faintest) / (255.0f - seaRed - faintest), 0.0f, 1.0f);
            // The mix of navy and white at the red's own share of white, and how far the pixel's
            // blue over green lies from the mix's.
            const float white = std::clamp((red - seaRed) / (255.0f - seaRed), 0.0f, 1.0f);
            const float blueOverGreen = 255.0f * (picture.at(x, y, 2) - picture.at(x, y, 1));
            const float off = std::abs(blueOverGreen - (1.0f - white) * seaBlueOverGreen);
            concentration.at(x, y) = share * (1.0f - smoothStep(offTheMix[0], offTheMix[1], off));
        }
    }
    return concentration;
}
