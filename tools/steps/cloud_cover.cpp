// The cloud map: cover from the Visible Earth cloud tiles, faded out towards the poles.
#include "steps/cloud_cover.h"

#include <cmath>

namespace {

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
            cover.at(x, y) *= fade;
        }
    }
    return cover;
}
