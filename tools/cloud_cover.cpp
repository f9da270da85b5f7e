// The cloud map: cover from the Visible Earth cloud tiles, faded out towards the poles.
#include "cloud_cover.h"

#include <algorithm>
#include <cmath>

namespace {

// The tiles' cover, taken straight, is thinner than the cloud the viewer has always shown: their
// median, upper quartile and top tenth reach 34, 96 and 143 of 255 where the earlier cloud map
// (from OpenUniverse's composite) reached 58, 164 and 236. Scaled by 1.6 they read as that did
// (54, 154 and 229), the thickest tenth opaque and all the rest translucent.
constexpr float coverGain = 1.6f;

float polarFade(float latitude)
{
    return 1.0f - smoothStep(64.0f, 76.0f, std::abs(latitude));
}

} // namespace

Raster cloudCover(Raster cover)
{
    for (int y = 0; y < cover.height; ++y) {
        const float fade = polarFade(90.0f - (y + 0.5f) * 180.0f / cover.height);
        for (int x = 0; x < cover.width; ++x) {
            cover.at(x, y) = std::min(1.0f, coverGain * cover.at(x, y)) * fade;
        }
    }
    return cover;
}
